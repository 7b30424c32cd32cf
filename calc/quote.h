#pragma once
// A quote: everything one calculation produced, gathered for a printed page or a document.
// Every figure in it comes from the pricing functions; nothing is worked out a second way.

#include "Unit2.h"
#include "calendar.h"
#include "pricing.h"
#include "tariff.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

struct VolumeStep {
    int quantity = 0;
    int bracket = 0;
    std::int64_t unitHundredths = 0;
    std::int64_t runHundredths = 0;
    bool current = false; // the quantity of the calculation itself
    int cheaperThan = 0;  // the largest smaller run of the table that costs more in all; 0 if none
};

struct Quote {
    Date date;
    Journal journal;
    JournalChoice choice;
    std::u16string decimalSeparator;
    std::u16string sheetsText;   // as the fields showed them
    std::u16string quantityText;
    std::u16string unitText;     // as the price fields show them
    std::u16string runText;
    std::int64_t unitHundredths = 0;
    std::int64_t runHundredths = 0;
    std::u16string summary;      // the order texts of the calculation
    std::u16string costLine;
    std::u16string details;      // CR LF between its lines

    // One journal's price, part by part, each rounded to kopecks.
    std::int64_t pricePerSheetHundredths = 0;
    std::int64_t sheetCostHundredths = 0;
    std::int64_t coverHundredths = 0;
    std::int64_t orderChargeShareHundredths = 0;

    // The runs a customer asks about, smallest first (see runQuantities).
    std::vector<VolumeStep> volumeLadder;
};

// The quantities from `quantity` up to the largest allowed at which the run enters a cheaper
// volume bracket, each the smallest quantity that reaches it; the first is `quantity` itself.
std::vector<int> ladderQuantities(int sheets, int quantity);

// The runs a customer asks about, smallest first, each once: the usual ones within the bounds,
// `quantity` itself, and every run from the smaller of `quantity` and 50 up at which the price
// per sheet drops (ladderQuantities), where a larger run may cost less in all.
std::vector<int> runQuantities(int sheets, int quantity);
// Smallest first, each once.
void sortRuns(std::vector<int> &runs);
inline constexpr int UsualQuantities[] = {50, 100, 250, 500, 1000, 2000, 5000, 10000};

// The quote was priced for exactly these choices and field texts: its result still stands.
bool pricedFor(const Quote &quote, const JournalChoice &choice, std::u16string_view sheetsText,
               std::u16string_view quantityText);

// A moment on the user's clock, to the second: what names a saved or printed offer.
struct Moment {
    Date date;
    int hour = 0, minute = 0, second = 0;
};
bool isClockMoment(const Moment &moment);
// "2026-12-17 14-32-05", as a file's name carries it.
std::u16string momentText(const Moment &moment);

// The journal's choices but the copies, in the short words of a file's name:
// "А4 книжн 96 л газетная хром-эрзац".
std::u16string choiceWords(const JournalChoice &choice, int sheets);

// The name a saved or printed quote goes by, without an extension: every choice that changes
// the offer and the moment, so that variants made together tell apart
// ("Расчет А4 книжн 96 л газетная хром-эрзац 250 шт 2026-12-17 14-32-05").
std::u16string quoteFileName(const Quote &quote, const Moment &moment);

// The names given to offers in one run, so that no two share one: a name given before comes
// back as "… (2)", "… (3)" and so on.
class OfferNames {
public:
    std::u16string distinct(std::u16string name);

private:
    std::vector<std::u16string> m_given;
};

// Nothing when the journal cannot be priced.
std::optional<Quote> makeQuote(const Journal &journal, const JournalChoice &choice, std::u16string_view sheetsText,
                               std::u16string_view quantityText, std::u16string_view decimalSeparator,
                               const Date &date);

// One press of "Рассчитать": what it shows and what it keeps.
struct Calculation {
    std::u16string unitText; // the price fields' texts
    std::u16string runText;
    std::u16string memo;     // the order's description
    Quote quote;             // for printing and the document; its summary and cost line are the order texts
    std::u16string tariffNotice; // beside the prices, once the tariff's last day has passed (expiredNotice)
};

// What a screen reader hears of a result, the prices after their captions as the faces show
// them, then the tariff's notice if there is one: "цена (руб) 57,44, стоимость 5744".
std::u16string resultAnnouncement(std::u16string_view unitCaption, std::u16string_view unitText,
                                  std::u16string_view runCaption, std::u16string_view runText,
                                  std::u16string_view notice);

// The journal of the four choices and the two fields' texts (a text that is not a number counts
// as 1), priced and put in words; the order texts (OrderSubject, OrderSummary, OrderCostLine)
// are stored for the e-mail order. Nothing, with the order texts left as they were, when the
// journal cannot be priced.
std::optional<Calculation> calculateJournal(const JournalChoice &choice, std::u16string_view sheetsText,
                                            std::u16string_view quantityText, std::u16string_view decimalSeparator,
                                            const Date &date);

// What a quote says of the prices; each empty where the tariff says nothing of it.
// "Тариф «Журналы», действует с 01.01.2027"
std::u16string tariffTitle(const Tariff &tariff);
// "Цены действительны до 31.03.2027"
std::u16string validUntilLine(const Tariff &tariff);
// On a day after the tariff's last: "Цены действовали до 31.03.2027 — уточните их у нас".
std::u16string expiredNotice(const Tariff &tariff, const Date &today);
// The VAT inside a run's cost, in whole kopecks, half up: "в т. ч. НДС 22 %: 1035,8 руб.", or
// "НДС не облагается".
std::u16string vatLine(const Tariff &tariff, std::int64_t runHundredths, std::u16string_view decimalSeparator);
std::int64_t includedVatHundredths(std::int64_t runHundredths, int percent);

// The quote as a page says it, block by block; each face gives the kinds their look.
struct QuoteBlock {
    enum Kind {
        Title,    // the shop's name, large and bold
        Line,     // a plain paragraph
        Heading,  // a section's heading
        Table,    // rows of cells
        Remark,   // small print under a table
        Closing,  // the estimate note at the end, set apart
    };
    Kind kind = Line;
    std::u16string text; // all but tables
    std::vector<std::vector<std::u16string>> rows;
    int headerRows = 0;                // the first rows head the columns
    std::vector<int> rightAligned;     // columns of figures
    // A cell that stretches over the next cells of its row, which stay empty.
    struct Span {
        int row = 0, column = 0, columns = 1;
    };
    std::vector<Span> spans;
};
// The page's title, as the document and the print job are named.
std::u16string_view quoteTitle();
std::vector<QuoteBlock> quoteBlocks(const Quote &quote, std::u16string_view shopHost, std::u16string_view orderEmail);

// The pieces of one text, one after another.
std::u16string join(std::initializer_list<std::u16string_view> pieces);

// What a quote and a comparison share: "dd.mm.yyyy", and a sentence of the tariff's VAT for
// prices that include it ("Цены включают НДС 22 %", "НДС не облагается"; empty when unsaid).
std::u16string dateText(const Date &date);
std::u16string vatNote(const Tariff &tariff);
// The blocks every offer starts with (the shop, the title and the date, the tariff's lines) and
// ends with (the estimate note, the shop's addresses).
void appendOfferHead(std::vector<QuoteBlock> &blocks, std::u16string_view title, const Date &date,
                     std::u16string_view shopHost);
void appendOfferFoot(std::vector<QuoteBlock> &blocks, std::u16string_view shopHost, std::u16string_view orderEmail);
QuoteBlock textBlock(QuoteBlock::Kind kind, std::u16string text);
// The remark under a table of prices: the run's cost is of the unrounded price.
std::u16string_view unroundedRunRemark();

} // namespace calc
