/*
 * Puts an order into Russian sentences, with nouns made to agree with numbers that arrive as text.
 * OrderTextStep() drives the rest: it builds the summary and the cost line, stores both with the
 * subject in variables shared by the whole program, and returns a memo joined from them and the
 * details. Each call overwrites the texts of the one before.
 */
#include "Unit2.h"

#include "helptexts.h"
#include "numbers.h"

#include <array>
#include <initializer_list>

namespace calc {

namespace {

constexpr std::u16string_view crlf = u"\r\n";

std::u16string_view pick(std::initializer_list<std::u16string_view> pieces, int index)
{
    // An index outside the list, such as -1 for no selection, yields an empty piece, so the
    // sentence simply lacks that phrase.
    if (index < 0 || static_cast<std::size_t>(index) >= pieces.size())
        return {};
    return pieces.begin()[index];
}

} // namespace

std::u16string_view WordEnding(std::u16string_view numberText, char16_t kind)
{
    struct Endings {
        std::u16string_view teen, one, few, many;
    };
    static constexpr std::array<Endings, 3> byKind = {{
        {u"ов", u"", u"а", u"ов"}, // лист
        {u"", u"а", u"и", u""},    // штук
        {u"ей", u"ь", u"я", u"ей"}, // рубл
    }};
    if (numberText.empty() || kind < u'1' || kind > u'3')
        return {};
    const Endings &endings = byKind[static_cast<std::size_t>(kind - u'1')];

    // Two digits are enough to decide: "112" gives 12, while a single digit is taken whole.
    const int tail = textToInt(numberText.substr(numberText.size() < 2 ? 0 : numberText.size() - 2), 0);
    // The teens are tested before the last digit because they break its rule: 12 takes "ов" for
    // kind '1', but 22 takes "а".
    if (tail >= 11 && tail <= 19)
        return endings.teen;
    switch (numberText.back()) {
    case u'1':
        return endings.one;
    case u'2':
    case u'3':
    case u'4':
        return endings.few;
    case u'0':
    case u'5':
    case u'6':
    case u'7':
    case u'8':
    case u'9':
        return endings.many;
    default:
        return {};
    }
}

std::u16string orderSummary(const JournalChoice &choice, std::u16string_view sheetsText,
                            std::u16string_view quantityText)
{
    std::u16string text = u"Журнал ";
    // The pieces carry their own commas and spaces, so a missing one leaves no stray punctuation
    // behind.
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

std::u16string orderCostLine(std::u16string_view totalText)
{
    std::u16string text = u"Ориентировочная стоимость заказа - ";
    text += totalText;
    text += u" рубл";
    text += WordEnding(totalText, u'3');
    return text;
}

std::u16string orderDetails(const JournalChoice &choice)
{
    std::u16string text;
    const std::u16string_view format = help::formatText(choice.format);
    // The full stop belongs to the format text; without this test an empty one would leave ". " at
    // the start.
    if (!format.empty()) {
        text += format;
        text += u". ";
    }
    text += help::orientationText(choice.orientation);
    text += crlf;
    text += u"СТРАНИЦЫ: ";
    text += help::paperText(choice.paper);
    text += crlf;
    text += u"ОБЛОЖКА: ";
    text += help::coverText(choice.cover);
    return text;
}

std::u16string OrderTextStep(const JournalChoice &choice, std::u16string_view sheetsText,
                             std::u16string_view quantityText, std::u16string_view totalText)
{
    OrderSummary = orderSummary(choice, sheetsText, quantityText);
    OrderCostLine = orderCostLine(totalText);
    // The memo starts from the stored summary, so both stored texts must be set before this point.
    std::u16string memo = OrderSummary;
    for (const std::u16string_view piece : {crlf, crlf, std::u16string_view(OrderCostLine), crlf, crlf})
        memo += piece;
    memo += orderDetails(choice);
    OrderSubject = u"ЖУРНАЛЫ НА ЗАКАЗ";
    return memo;
}

} // namespace calc
