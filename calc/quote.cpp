/*
 * Builds the priced offer for a journal and lays it out as a list of text and table blocks.
 * calculateJournal reads the two field texts as numbers and hands them to makeQuote, which prices
 * the journal, keeps the inputs and finished texts in a Quote and prices the same journal at other
 * run sizes. quoteBlocks later turns a Quote into headings, lines and tables between a common head
 * and foot. Amounts travel as whole hundredths and become text through priceText. Prices and
 * tariff wording in an offer both come from ShopTariff.
 */
#include "quote.h"

#include "helptexts.h"
#include "numbers.h"
#include "tariff.h"

#include <algorithm>
#include <utility>

namespace calc {

// Gives the quantity itself, then the smallest larger quantities that reach a higher volume
// bracket, in rising order and none above MaxQuantity. Without a positive sheet count only the
// quantity comes back, which also keeps the division below away from zero.
std::vector<int> ladderQuantities(int sheets, int quantity)
{
    std::vector<int> quantities{quantity};
    if (sheets < 1)
        return quantities;
    int bracket = VolumeBracket(TotalSheets(quantity, sheets));
    // Step through the brackets' lower bounds; a quantity that skips a bracket counts once.
    for (int i = 1; i < ShopTariff.brackets; ++i) {
        const int bound = ShopTariff.lowerBounds[i];
        // Rounded up to whole journals: with 24 sheets each, a bound of 1000 gives 1023 / 24 = 42
        // journals, or 1008 sheets; 41 journals would stop at 984.
        const int next = (bound + sheets - 1) / sheets;
        if (next <= quantities.back() || next > MaxQuantity)
            continue;
        // The bracket is looked up from the real total, not taken from i, because one more thick
        // journal can pass several bounds. At 300 sheets, bounds of 400 and 500 both give 2
        // journals, or 600 sheets, and the second bound is then skipped.
        const int nextBracket = VolumeBracket(TotalSheets(next, sheets));
        if (nextBracket > bracket) {
            quantities.push_back(next);
            bracket = nextBracket;
        }
    }
    return quantities;
}

// The result contains the quantity asked for, which makeQuote marks as the current row.
// UsualQuantities[0] enters through std::min without the range test below, so it has to be at
// least MinQuantity.
std::vector<int> runQuantities(int sheets, int quantity)
{
    // The cheaper brackets' first runs from the smallest run of the table up.
    std::vector<int> quantities = ladderQuantities(sheets, std::min(quantity, UsualQuantities[0]));
    quantities.push_back(quantity);
    for (const int usual : UsualQuantities) {
        if (usual >= MinQuantity && usual <= MaxQuantity)
            quantities.push_back(usual);
    }
    // The sources overlap and are not in order; the search for dearer smaller runs in makeQuote
    // relies on rising quantities without repeats.
    sortRuns(quantities);
    return quantities;
}

void sortRuns(std::vector<int> &runs)
{
    // A handful of runs: sorted by insertion, which weighs far less in the page than a general sort.
    for (std::size_t i = 1; i < runs.size(); ++i) {
        for (std::size_t j = i; j > 0 && runs[j - 1] > runs[j]; --j)
            std::swap(runs[j - 1], runs[j]);
    }
    // std::unique drops only neighbouring repeats, so it has to follow the sort.
    runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
}

// Tells whether a quote was made from these very inputs. The texts are compared character by
// character, so "024" and "24" differ although they price the same. The date and the decimal
// separator play no part.
bool pricedFor(const Quote &quote, const JournalChoice &choice, std::u16string_view sheetsText,
               std::u16string_view quantityText)
{
    return quote.choice.format == choice.format && quote.choice.orientation == choice.orientation
        && quote.choice.paper == choice.paper && quote.choice.cover == choice.cover && quote.sheetsText == sheetsText
        && quote.quantityText == quantityText;
}

// The journal supplies the numbers for pricing, while the two texts go into the quote and its
// order texts as they are, so the caller has to pass texts and numbers that belong together. Gives
// nothing when calculatePrices refuses the journal.
std::optional<Quote> makeQuote(const Journal &journal, const JournalChoice &choice, std::u16string_view sheetsText,
                               std::u16string_view quantityText, std::u16string_view decimalSeparator,
                               const Date &date)
{
    const auto prices = calculatePrices(journal);
    if (!prices)
        return std::nullopt;

    Quote quote;
    quote.date = date;
    quote.journal = journal;
    quote.choice = choice;
    quote.decimalSeparator = decimalSeparator;
    quote.sheetsText = sheetsText;
    quote.quantityText = quantityText;
    quote.unitText = priceText(prices->unitHundredths, decimalSeparator);
    quote.runText = priceText(prices->runHundredths, decimalSeparator);
    quote.unitHundredths = prices->unitHundredths;
    quote.runHundredths = prices->runHundredths;
    quote.summary = orderSummary(choice, sheetsText, quantityText);
    quote.costLine = orderCostLine(quote.runText);
    quote.details = orderDetails(choice);

    using A = DefaultArithmetic;
    // Each part is rounded by itself from its unrounded figure, so the parts need not add up to
    // unitHundredths: 0.334 twice shows as 0.33 and 0.33, while the sum, 0.668, shows as 0.67.
    quote.pricePerSheetHundredths = roundToHundredths<A>(A::fromDouble(prices->pricePerSheet));
    quote.sheetCostHundredths = roundToHundredths<A>(A::fromDouble(prices->sheetCost));
    quote.coverHundredths = roundToHundredths<A>(A::fromDouble(prices->coverPrice));
    quote.orderChargeShareHundredths = roundToHundredths<A>(OrderSetupCost<A>(journal.quantity));

    for (const int quantity : runQuantities(journal.sheets, journal.quantity)) {
        Journal step = journal;
        step.quantity = quantity;
        // The result is read below without a test. The sheets have already passed the check above,
        // so a price is there as long as the run lies within MinQuantity and MaxQuantity.
        const auto stepPrices = calculatePrices(step);
        VolumeStep row{quantity, VolumeBracket(TotalSheets(quantity, journal.sheets)), stepPrices->unitHundredths,
                       stepPrices->runHundredths, quantity == journal.quantity};
        // A larger run can cost less in all, where it reaches a cheaper sheet price.
        for (auto smaller = quote.volumeLadder.rbegin(); smaller != quote.volumeLadder.rend(); ++smaller) {
            // The rows are searched from the largest run down, so the nearest smaller run that
            // costs more wins: after 80 journals for 950 and 90 for 920, a run of 100 for 900
            // names 90.
            if (smaller->runHundredths > row.runHundredths) {
                row.cheaperThan = smaller->quantity;
                break;
            }
        }
        quote.volumeLadder.push_back(row);
    }
    return quote;
}

// Joins captions and amounts into one text, such as "Unit 12,5, Run 1250. Notice"; without a
// notice the full stop before it goes too.
std::u16string resultAnnouncement(std::u16string_view unitCaption, std::u16string_view unitText,
                                  std::u16string_view runCaption, std::u16string_view runText,
                                  std::u16string_view notice)
{
    std::u16string said(unitCaption);
    said += u' ';
    said += unitText;
    said += u", ";
    said += runCaption;
    said += u' ';
    said += runText;
    if (!notice.empty()) {
        said += u". ";
        said += notice;
    }
    return said;
}

std::optional<Calculation> calculateJournal(const JournalChoice &choice, std::u16string_view sheetsText,
                                            std::u16string_view quantityText, std::u16string_view decimalSeparator,
                                            const Date &date)
{
    // A text that textToInt cannot read counts as 1, so an empty field is priced as one sheet or
    // one journal, whereas "0" is read as 0 and gives no calculation. The orientation is left out
    // because it does not affect the price.
    const Journal journal{choice.format, choice.paper, choice.cover, textToInt(sheetsText, 1),
                          textToInt(quantityText, 1)};
    auto quote = makeQuote(journal, choice, sheetsText, quantityText, decimalSeparator, date);
    if (!quote)
        return std::nullopt;
    Calculation calculation;
    calculation.unitText = quote->unitText;
    calculation.runText = quote->runText;
    // The order texts read the cost of the run as its field shows it.
    calculation.memo = OrderTextStep(choice, sheetsText, quantityText, calculation.runText);
    // Moving empties the local quote, so this has to stay after the lines that read its texts.
    calculation.quote = std::move(*quote);
    calculation.tariffNotice = expiredNotice(ShopTariff, date);
    return calculation;
}

// Copies the pieces into a new string before it returns, so temporaries such as the result of
// numberText can be passed directly: they live until the end of the calling expression.
std::u16string join(std::initializer_list<std::u16string_view> pieces)
{
    std::u16string text;
    for (const std::u16string_view piece : pieces)
        text += piece;
    return text;
}

namespace {

// Keeps the last two digits: 7 gives "07" and 123 gives "23". The number must not be negative.
std::u16string twoDigits(int n)
{
    return {static_cast<char16_t>(u'0' + n / 10 % 10), static_cast<char16_t>(u'0' + n % 10)};
}

std::u16string_view trimmed(std::u16string_view text)
{
    constexpr std::u16string_view blanks = u" \t\r\n\v\f";
    // A text of blanks alone leaves here, so the search for the last character below is sure to
    // find one.
    const auto first = text.find_first_not_of(blanks);
    if (first == std::u16string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

std::u16string dateText(const Date &date)
{
    return join({twoDigits(date.day), u".", twoDigits(date.month), u".", numberText(date.year)});
}

// With both parts it reads "Тариф «name», действует с" and the date; with a date alone the
// quotation marks and the comma drop out. A year of 0 marks a date that is not set, and a null
// name counts as empty.
std::u16string tariffTitle(const Tariff &tariff)
{
    const std::u16string_view name = tariff.name ? tariff.name : u"";
    const bool dated = tariff.validFrom.year != 0;
    if (name.empty() && !dated)
        return {};
    std::u16string title = u"Тариф";
    if (!name.empty())
        title += join({u" «", name, u"»", dated ? u"," : u""});
    if (dated)
        title += join({u" действует с ", dateText(tariff.validFrom)});
    return title;
}

std::u16string validUntilLine(const Tariff &tariff)
{
    if (tariff.validUntil.year == 0)
        return {};
    return join({u"Цены действительны до ", dateText(tariff.validUntil)});
}

// The last day still counts as valid: the notice appears only when today is later than validUntil.
// A tariff without an end date never gives one.
std::u16string expiredNotice(const Tariff &tariff, const Date &today)
{
    if (tariff.validUntil.year == 0 || !(tariff.validUntil < today))
        return {};
    return join({u"Цены действовали до ", dateText(tariff.validUntil), u" — уточните их у нас"});
}

std::int64_t includedVatHundredths(std::int64_t runHundredths, int percent)
{
    // run × p / (100 + p), to the nearest kopeck, a half up.
    const std::int64_t whole = 100 + percent;
    // Adding whole before dividing by twice whole rounds in integers: 3 kopecks at 20 % contain
    // half a kopeck, and (120 + 120) / 240 gives 1. The division cuts towards zero, so a half goes
    // up only for amounts that are not negative.
    return (2 * runHundredths * percent + whole) / (2 * whole);
}

// The result is empty when the tariff says nothing about VAT, and quoteBlocks then leaves the line
// out.
std::u16string vatLine(const Tariff &tariff, std::int64_t runHundredths, std::u16string_view decimalSeparator)
{
    switch (tariff.vat) {
    case Vat::Exempt:
        return u"НДС не облагается";
    case Vat::Included:
        return join({u"в т. ч. НДС ", numberText(tariff.vatPercent), u" %: ",
                     priceText(includedVatHundredths(runHundredths, tariff.vatPercent), decimalSeparator), u" руб."});
    case Vat::Unsaid:
        break;
    }
    return {};
}

std::u16string_view quoteTitle()
{
    return u"Расчет стоимости журнала";
}

// The date is tested first, then the time from 0:00:00 to 23:59:59; a leap second, 60, is refused.
bool isClockMoment(const Moment &moment)
{
    return isCalendarDate(moment.date) && moment.hour >= 0 && moment.hour <= 23 && moment.minute >= 0
        && moment.minute <= 59 && moment.second >= 0 && moment.second <= 59;
}

namespace {

// Returns one of the views passed in, so the words must outlive the call, as string literals do.
// An index outside the list, negative ones included, gives an empty word.
std::u16string_view pickWord(std::initializer_list<std::u16string_view> words, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < words.size() ? words.begin()[index] : u"";
}

} // namespace

// The time is written with hyphens because the text ends up in a file name, where Windows does not
// allow a colon. With the largest unit first and fixed widths, texts with four-digit years sort in
// order of time.
std::u16string momentText(const Moment &moment)
{
    return join({numberText(moment.date.year), u"-", twoDigits(moment.date.month), u"-", twoDigits(moment.date.day),
                 u" ", twoDigits(moment.hour), u"-", twoDigits(moment.minute), u"-", twoDigits(moment.second)});
}

// An index outside its list leaves the word empty while the blanks around it stay.
std::u16string choiceWords(const JournalChoice &choice, int sheets)
{
    return join({pickWord({u"А5", u"А4", u"А3"}, choice.format), u" ",
                 pickWord({u"книжн", u"альб"}, choice.orientation), u" ", numberText(sheets), u" л ",
                 pickWord({u"газетная", u"офсетная"}, choice.paper), u" ",
                 pickWord({u"хром-эрзац", u"картон"}, choice.cover)});
}

std::u16string quoteFileName(const Quote &quote, const Moment &moment)
{
    // Only digits, letters, blanks and hyphens: a name every file system takes.
    return join({u"Расчет ", choiceWords(quote.choice, quote.journal.sheets), u" ",
                 numberText(quote.journal.quantity), u" шт ", momentText(moment)});
}

// Gives back the name itself or, if this object has given it out before, the first free one of
// "name (2)", "name (3)" and so on. Names are compared exactly, so a difference in case makes them
// distinct. Numbered names are recorded too: if "X (2)" has been given out, a request for "X (2)"
// gets "X (2) (2)".
std::u16string OfferNames::distinct(std::u16string name)
{
    std::u16string candidate = name;
    for (int copy = 2; std::find(m_given.begin(), m_given.end(), candidate) != m_given.end(); ++copy)
        candidate = join({name, u" (", numberText(copy), u")"});
    m_given.push_back(candidate);
    return candidate;
}

// States the rate alone, so unlike vatLine it needs no amount.
std::u16string vatNote(const Tariff &tariff)
{
    switch (tariff.vat) {
    case Vat::Exempt:
        return u"НДС не облагается";
    case Vat::Included:
        return join({u"Цены включают НДС ", numberText(tariff.vatPercent), u" %"});
    case Vat::Unsaid:
        break;
    }
    return {};
}

std::u16string_view unroundedRunRemark()
{
    return u"Стоимость тиража рассчитана от неокругленной цены одного журнала, поэтому она может на несколько "
           u"копеек отличаться от произведения цены журнала на количество.";
}

// The order of the calls is the order of the offer. Journal and run prices come ready from the
// quote, but the VAT line, the order charge and the head read ShopTariff, so the quote has to be
// made with that same tariff.
std::vector<QuoteBlock> quoteBlocks(const Quote &quote, std::u16string_view shopHost, std::u16string_view orderEmail)
{
    const auto roubles = [&](std::int64_t hundredths) {
        return priceText(hundredths, quote.decimalSeparator) + u" руб.";
    };
    const auto text = textBlock;
    // The column numbers in right count from 0, so {1} aligns the second column.
    const auto table = [](std::vector<std::vector<std::u16string>> rows, bool headerRow, std::vector<int> right) {
        QuoteBlock block;
        block.kind = QuoteBlock::Table;
        block.rows = std::move(rows);
        block.headerRows = headerRow ? 1 : 0;
        block.rightAligned = std::move(right);
        return block;
    };
    const std::u16string unitRoubles = join({quote.unitText, u" руб."});

    std::vector<QuoteBlock> blocks;
    appendOfferHead(blocks, quoteTitle(), quote.date, shopHost);
    // A line a tariff may not have.
    const auto lineIfAny = [&](std::u16string line) {
        if (!line.empty())
            blocks.push_back(text(QuoteBlock::Line, std::move(line)));
    };

    blocks.push_back(text(QuoteBlock::Heading, u"Заказ"));
    blocks.push_back(text(QuoteBlock::Line, quote.summary));
    blocks.push_back(text(QuoteBlock::Line, quote.costLine));
    blocks.push_back(table({{u"Цена одного журнала", unitRoubles},
                            {u"Количество журналов", join({quote.quantityText, u" шт."})},
                            {u"Стоимость тиража", join({quote.runText, u" руб."})}},
                           false, {1}));
    lineIfAny(vatLine(ShopTariff, quote.runHundredths, quote.decimalSeparator));
    blocks.push_back(text(QuoteBlock::Remark, std::u16string(unroundedRunRemark())));

    blocks.push_back(text(QuoteBlock::Heading, u"Из чего складывается цена одного журнала"));
    const int totalSheets = TotalSheets(quote.journal.quantity, quote.journal.sheets);
    const std::u16string_view coverName = quote.choice.cover == Cardboard ? u"картон" : u"хром-эрзац";
    // The word for sheets follows the last digits of the total: 1, 21 and 101 take "листа", while
    // 11 and 111 take "листов".
    blocks.push_back(table(
        {{join({u"Листы: ", quote.sheetsText, u" × ", roubles(quote.pricePerSheetHundredths),
                u" (цена листа при тираже ", numberText(totalSheets),
                totalSheets % 10 == 1 && totalSheets % 100 != 11 ? u" листа)" : u" листов)"}),
          roubles(quote.sheetCostHundredths)},
         {join({u"Обложка: ", coverName}), roubles(quote.coverHundredths)},
         {join({u"Доля стоимости подготовки заказа: ", numberText(OrderCharge()), u" руб. / ", quote.quantityText,
                u" шт."}),
          roubles(quote.orderChargeShareHundredths)},
         {u"Цена одного журнала", unitRoubles}},
        false, {1}));
    blocks.push_back(text(QuoteBlock::Remark, u"Составляющие цены округлены до копеек, поэтому их сумма может "
                                              u"отличаться от цены журнала на копейку."));

    blocks.push_back(text(QuoteBlock::Heading, u"Цена при другом тираже"));
    // A figure to a cell and the words in a column of their own, so the rows paste into a
    // spreadsheet as numbers.
    std::vector<std::vector<std::u16string>> ladder{
        {u"Тираж, шт.", u"Цена журнала, руб.", u"Стоимость тиража, руб.", u"Примечание"}};
    bool falling = true;
    for (std::size_t i = 0; i < quote.volumeLadder.size(); ++i) {
        const VolumeStep &step = quote.volumeLadder[i];
        // Compared as rounded hundredths, so two neighbouring runs that show the same price are
        // enough to choose the second remark below.
        if (i > 0 && step.unitHundredths >= quote.volumeLadder[i - 1].unitHundredths)
            falling = false;
        std::u16string note = step.current ? u"ваш тираж" : u"";
        // Quantities start at 1, so 0 can stand for no dearer smaller run. The semicolon is needed
        // only when the row is also the customer's own run.
        if (step.cheaperThan > 0)
            note += join({note.empty() ? u"" : u"; ", u"дешевле, чем ", numberText(step.cheaperThan), u" шт."});
        ladder.push_back({numberText(step.quantity), priceText(step.unitHundredths, quote.decimalSeparator),
                          priceText(step.runHundredths, quote.decimalSeparator), std::move(note)});
    }
    blocks.push_back(table(std::move(ladder), true, {0, 1, 2}));
    if (quote.volumeLadder.size() > 1) {
        blocks.push_back(text(QuoteBlock::Remark, falling ? u"Чем больше тираж, тем ниже цена одного журнала."
                                                          : u"С ростом тиража цена одного журнала не повышается."));
    }

    blocks.push_back(text(QuoteBlock::Heading, u"Описание журнала"));
    const std::u16string_view details = quote.details;
    for (std::size_t start = 0;;) {
        // At the last line end is npos, and substr cuts the oversized length at the end of the
        // text, so that line is still added before the loop stops. An empty text gives one empty
        // line.
        const std::size_t end = details.find(u"\r\n", start);
        blocks.push_back(text(QuoteBlock::Line, std::u16string(trimmed(details.substr(start, end - start)))));
        if (end == std::u16string_view::npos)
            break;
        start = end + 2;
    }

    appendOfferFoot(blocks, shopHost, orderEmail);
    return blocks;
}

QuoteBlock textBlock(QuoteBlock::Kind kind, std::u16string text)
{
    QuoteBlock block;
    block.kind = kind;
    block.text = std::move(text);
    return block;
}

// The host name becomes the title block, while the title passed in opens the dated line below it.
void appendOfferHead(std::vector<QuoteBlock> &blocks, std::u16string_view title, const Date &date,
                     std::u16string_view shopHost)
{
    blocks.push_back(textBlock(QuoteBlock::Title, std::u16string(shopHost)));
    blocks.push_back(textBlock(QuoteBlock::Line, join({title, u" от ", dateText(date)})));
    // Which prices these are, and until when they hold; lines a tariff may not have.
    if (std::u16string line = tariffTitle(ShopTariff); !line.empty())
        blocks.push_back(textBlock(QuoteBlock::Line, std::move(line)));
    // Judged by the date of the offer. The expiry notice takes the place of the validity line, so
    // the two never appear together, and with no end date neither does.
    std::u16string expired = expiredNotice(ShopTariff, date);
    if (std::u16string line = expired.empty() ? validUntilLine(ShopTariff) : std::move(expired); !line.empty())
        blocks.push_back(textBlock(QuoteBlock::Line, std::move(line)));
}

// Appends at the end of the list, so it has to be called after the last block of the offer's body.
void appendOfferFoot(std::vector<QuoteBlock> &blocks, std::u16string_view shopHost, std::u16string_view orderEmail)
{
    blocks.push_back(textBlock(QuoteBlock::Closing, std::u16string(help::estimateNote())));
    blocks.push_back(textBlock(QuoteBlock::Line,
                               join({u"Сайт: ", shopHost, u"    Заказ по электронной почте: ", orderEmail})));
}

} // namespace calc
