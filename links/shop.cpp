#include "shop.h"

#include "shopsettings.h"

namespace links {

QString siteAddress()
{
    return QString::fromUtf16(settings::site);
}

QString siteHost()
{
    return QUrl(siteAddress()).host();
}

QString orderEmail()
{
    return QString::fromUtf16(settings::orderEmail);
}

QUrl pageAddress(Page page)
{
    const auto withQuery = [](const char16_t *path, const char16_t *key, const char16_t *number) {
        return QString::fromUtf16(path) + u'?' + QString::fromUtf16(key) + u':' + QString::fromUtf16(number);
    };
    QString target;
    switch (page) {
    case Page::PriceList:
        target = QStringLiteral(u"/inside/verkanta/journal_price.xls");
        break;
    case Page::Verkanta:
        target = withQuery(u"/zhurnaly_blanki_i_udostovereniya_na_zakaz/", u"ua", settings::pageVerkanta);
        break;
    case Page::Journals:
        target = withQuery(u"/zhurnaly_po_kontrolyu_i_uchetu/", u"uid", settings::pageJournals);
        break;
    case Page::Forms:
        target = withQuery(u"/blanki/", u"uid", settings::pageForms);
        break;
    case Page::Certificates:
        target = withQuery(u"/udostovereniya/", u"uid", settings::pageCertificates);
        break;
    case Page::Literature:
        target = withQuery(u"/normativnaya_literatura/", u"uid", settings::pageLiterature);
        break;
    }
    return QUrl(siteAddress() + target, QUrl::StrictMode);
}

QUrl orderMail(const QString &subject, const QString &summary, const QString &costLine)
{
    const QString body = summary + QLatin1StringView("\r\n") + costLine
        + QLatin1StringView("\r\n\r\n")
        + QStringLiteral(u"НЕ ЗАБУДЬТЕ ПРИКРЕПИТЬ РЕКВИЗИТЫ, УКАЗАТЬ КОНТАКТЫ, ОСТАВИТЬ КОММЕНТАРИЙ И "
                         u"ПРИСЛАТЬ ТЕХНИЧЕСКОЕ ЗАДАНИЕ");
    const QByteArray encoded = "mailto:" + orderEmail().toUtf8() + "?subject=" + QUrl::toPercentEncoding(subject)
        + "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

} // namespace links
