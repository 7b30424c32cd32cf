/*
 * Supplies the calculator's fixed Russian wording, either as views of string literals or as
 * strings put together on the call. The four description functions hand an item index to one
 * bounds-checked lookup over constant tables. Texts that take in a caller's words, such as a host
 * name or a control's name, are built in a new string that the caller owns. Nothing here keeps
 * state, so the calls may come in any order.
 */
#include "helptexts.h"

#include <array>

namespace calc::help {

namespace {

// The returned view points into a string literal, so it stays valid for the whole run. An index
// outside the table, such as -1 or 3 for the three formats, gives an empty view instead of a read
// past the array.
template <std::size_t N>
std::u16string_view pick(const std::array<std::u16string_view, N> &texts, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return {};
    return texts[static_cast<std::size_t>(index)];
}

// The position is the item's number: A5 is 0, A4 is 1, A3 is 2, as in the Format enum. The
// compiler does not check that the two agree, so reorder them together.
constexpr std::array<std::u16string_view, 3> formats = {
    u"Формат А5 - 148 × 210 мм",
    u"Формат А4 - 210 × 297 мм",
    u"Формат А3 - 297 × 420 мм",
};

// Portrait (0) comes first, then landscape (1).
constexpr std::array<std::u16string_view, 2> orientations = {
    u"Книжная ориентация журнала - вертикальное расположение, то есть ширина журнала меньше его высоты",
    u"Альбомная ориентация журнала - горизонтальное расположение, то есть ширина журнала больше его высоты",
};

// Adjacent literals join into one entry and the comma ends it. Without the comma between the two
// papers the array would still compile, with both texts in entry 0 and entry 1 empty.
constexpr std::array<std::u16string_view, 2> papers = {
    u"Газетная бумага - (плотность 48,8 г/м2) - неклеенная малозольная бумага относительно малой "
    u"плотности, низкой белизны, с высоким содержанием древесной массы; предназначенная для печатания "
    u"газет или аналогичной полиграфической продукции, рассчитанной на одноразовое применение и не "
    u"предполагающей длительного срока службы - ",
    u"Офсетная бумага - (плотность 65 г/м2) - клеенный среднезольный вид бумаги, предназначенный для "
    u"печати иллюстрационно-текстовых изданий или изобразительной продукции офсетным способом. "
    u"Производство бумаги офсетной осуществляется в соответствии с ГОСТ-9094-89",
};

constexpr std::array<std::u16string_view, 2> covers = {
    u"Хром-эрзац - тонкий плотный картон, плотностью 235 г/м2",
    u"Очень плотный и крепкий картон - идеально подходит для журналов объемом свыше 100 листов",
};

} // namespace

std::u16string_view formatText(int format) { return pick(formats, format); }
std::u16string_view orientationText(int orientation) { return pick(orientations, orientation); }
std::u16string_view paperText(int paper) { return pick(papers, paper); }
std::u16string_view coverText(int cover) { return pick(covers, cover); }

std::u16string_view programTitle()
{
    return u"Калькулятор заказных журналов, бланков и удостоверений";
}

std::u16string_view estimateNote()
{
    return u"Расчет стоимости является оценочным и примерным, решение об окончательной стоимости "
           u"принимает менеджер";
}

std::u16string_view sheetCountHint()
{
    // The bounds are typed into the text, not taken from MinSheets and MaxSheets, so a change of
    // those must be repeated here.
    return u"Максимальное количество листов журнала - 300, минимальное - 1";
}

// With "300" and the sheet hint this gives "Исправлено: 300. Максимальное количество листов
// журнала - 300, минимальное - 1".
std::u16string repairAnnouncement(std::u16string_view fieldText, std::u16string_view hint)
{
    std::u16string said(u"Исправлено: ");
    said += fieldText;
    said += u". ";
    said += hint;
    return said;
}

std::u16string_view nothingToOrderText()
{
    return u"Заказывать пока нечего: сначала рассчитайте журнал кнопкой «Рассчитать»";
}

std::u16string_view readyText()
{
    return u"Калькулятор готов";
}

std::u16string_view staleOrderHint()
{
    return u"заказ последнего расчета, не данных в форме";
}

std::u16string frameEnteredText(std::u16string_view controlName)
{
    std::u16string said(programTitle());
    // A control without a name leaves the title alone, with no dangling colon.
    if (!controlName.empty()) {
        said += u": ";
        said += controlName;
    }
    return said;
}

std::u16string_view frameLeftText()
{
    return u"Вы вышли из калькулятора";
}

std::u16string_view quantityHint()
{
    // The 10000 repeats MaxQuantity by hand.
    return u"Количество журналов одного вида - чем больше журналов, тем меньше цена за единицу. "
           u"Максимальное количество журналов - 10000 шт. - свыше заказ рассчитывается индивидуально";
}

std::u16string generalHelp(std::u16string_view shopHost)
{
    std::u16string siteLine = u"Внизу калькулятора расположены ссылки в интернет на наш сайт ";
    siteLine += shopHost;
    // The array holds views, and its fourth entry looks into siteLine's buffer. The host name is
    // therefore appended before this point, and siteLine must stay unchanged until the lines are
    // joined.
    const std::u16string_view lines[] = {
        programTitle(),
        estimateNote(),
        u"",
        siteLine,
        u"ПРАЙС-ЛИСТ - ссылка на прайс журналов, бланков и удостоверений в формате xls - можно выбрать "
        u"интересующую маркировку, посмотреть цены и указать требуемое количество для заказа",
        u"ЗАКАЗАТЬ - ссылка автоматически создает письмо нам - Вам остается указать Ваши контакты, "
        u"добавить комментарий и отправить письмо",
        u"",
        u"журналы, бланки, удостоверения, нормативная литература - ссылки в наш магазин на "
        u"соответствующие разделы",
        u"",
        u"Данный калькулятор позволяет рассчитывать стоимость заказного журнала:",
        u"Укажите формат журнала - А5, А4 или А3",
        u"Выберите ориентацию журнала - альбомная или книжная",
        u"Укажите количество листов будущего журнала",
        u"Выберите материал страниц журнала",
        u"Выберите материал обложки журнала",
        u"Укажите тираж заказного журнала",
        u"Нажмите кнопку \"рассчитать\" - калькулятор рассчитает стоимость:",
        u"цена (руб) - цена за одну штуку",
        u"стоимость - ориентировочная стоимость тиража заказного журнала",
        u"Чем больше одинаковых журналов, тем меньше цена за штуку",
    };
    std::u16string text;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        // The break goes before every line but the first, so twenty lines get nineteen breaks and
        // the text does not end in one. An empty entry shows as a blank line.
        if (i > 0)
            text += u"\r\n";
        text += lines[i];
    }
    return text;
}

} // namespace calc::help
