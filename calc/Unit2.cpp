#include "Unit2.h"

#include "helptexts.h"
#include "numbers.h"

#include <array>

namespace calc {

namespace {

const QLatin1StringView crlf("\r\n");

QStringView pick(std::initializer_list<QStringView> pieces, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= pieces.size())
        return {};
    return pieces.begin()[index];
}

} // namespace

QString WordEnding(QStringView numberText, QChar kind)
{
    struct Endings {
        QStringView teen, one, few, many;
    };
    static constexpr std::array<Endings, 3> byKind = {{
        {u"ов", u"", u"а", u"ов"}, // лист
        {u"", u"а", u"и", u""},    // штук
        {u"ей", u"ь", u"я", u"ей"}, // рубл
    }};
    if (numberText.isEmpty() || kind < u'1' || kind > u'3')
        return {};
    const Endings &endings = byKind[static_cast<std::size_t>(kind.unicode() - u'1')];

    const int tail = textToInt(numberText.right(2), 0);
    if (tail >= 11 && tail <= 19)
        return endings.teen.toString();
    switch (numberText.back().unicode()) {
    case u'1':
        return endings.one.toString();
    case u'2':
    case u'3':
    case u'4':
        return endings.few.toString();
    case u'0':
    case u'5':
    case u'6':
    case u'7':
    case u'8':
    case u'9':
        return endings.many.toString();
    default:
        return {};
    }
}

QString orderSummary(const JournalChoice &choice, QStringView sheetsText, QStringView quantityText)
{
    QString text = QStringLiteral(u"Журнал ");
    text += pick({u"А5 формата, ", u"А4 формата, ", u"А3 формата, "}, choice.format);
    text += pick({u"книжного расположения, ", u"альбомного расположения, "}, choice.orientation);
    text += sheetsText;
    text += u" лист";
    text += WordEnding(sheetsText, u'1');
    text += pick({u", газетная бумага, ", u", офсетная бумага, "}, choice.paper);
    text += pick({u"обложка - хром-эрзац - ", u"обложка - картон - "}, choice.cover);
    text += quantityText;
    text += u" штук";
    text += WordEnding(quantityText, u'2');
    return text;
}

QString orderCostLine(QStringView totalText)
{
    QString text = QStringLiteral(u"Ориентировочная стоимость заказа - ");
    text += totalText;
    text += u" рубл";
    text += WordEnding(totalText, u'3');
    return text;
}

QString orderDetails(const JournalChoice &choice)
{
    QString text;
    const QString format = help::formatText(choice.format);
    if (!format.isNull())
        text += format + QLatin1StringView(". ");
    text += help::orientationText(choice.orientation) + crlf;
    text += u"СТРАНИЦЫ: ";
    text += help::paperText(choice.paper) + crlf;
    text += u"ОБЛОЖКА: ";
    text += help::coverText(choice.cover);
    return text;
}

QString OrderTextStep(const JournalChoice &choice, QStringView sheetsText, QStringView quantityText,
                      QStringView totalText)
{
    OrderSummary = orderSummary(choice, sheetsText, quantityText);
    OrderCostLine = orderCostLine(totalText);
    const QString memo = OrderSummary + crlf + crlf + OrderCostLine + crlf + crlf + orderDetails(choice);
    OrderSubject = QStringLiteral(u"ЖУРНАЛЫ НА ЗАКАЗ");
    return memo;
}

} // namespace calc
