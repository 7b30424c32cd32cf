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
    struct Target {
        Page page;
        const char16_t *path;
        const char16_t *key; // the query is key:number, or nothing
        const char16_t *number;
    };
    static constexpr Target targets[] = {
        {Page::PriceList, u"/inside/verkanta/journal_price.xls", nullptr, nullptr},
        {Page::Verkanta, u"/zhurnaly_blanki_i_udostovereniya_na_zakaz/", u"ua", settings::pageVerkanta},
        {Page::Journals, u"/zhurnaly_po_kontrolyu_i_uchetu/", u"uid", settings::pageJournals},
        {Page::Forms, u"/blanki/", u"uid", settings::pageForms},
        {Page::Certificates, u"/udostovereniya/", u"uid", settings::pageCertificates},
        {Page::Literature, u"/normativnaya_literatura/", u"uid", settings::pageLiterature},
    };
    for (const Target &target : targets) {
        if (target.page != page)
            continue;
        QString address = siteAddress() + QString::fromUtf16(target.path);
        if (target.key)
            address += u'?' + QString::fromUtf16(target.key) + u':' + QString::fromUtf16(target.number);
        return QUrl(address, QUrl::StrictMode);
    }
    return {};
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
