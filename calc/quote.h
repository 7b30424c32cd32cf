#pragma once
// A quote: everything one calculation produced, gathered for a printed page or a document.
// Every figure in it comes from the pricing functions; nothing is worked out a second way.

#include "Unit2.h"
#include "calendar.h"
#include "pricing.h"
#include "tariff.h"

#include <cstdint>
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
inline constexpr int UsualQuantities[] = {50, 100, 250, 500, 1000, 2000, 5000, 10000};

// The quote was priced for exactly these choices and field texts: its result still stands.
bool pricedFor(const Quote &quote, const JournalChoice &choice, std::u16string_view sheetsText,
               std::u16string_view quantityText);

// The name a saved or printed quote goes by, without an extension: the journal and the given
// moment, so that each offer of a day has a name of its own ("Расчет А4 96 л 250 шт 2026-12-17 14-32").
std::u16string quoteFileName(const Quote &quote, const Date &date, int hour, int minute);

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
    bool headerRow = false;            // the first row heads the columns
    std::vector<int> rightAligned;     // columns of figures
};
// The page's title, as the document and the print job are named.
std::u16string_view quoteTitle();
std::vector<QuoteBlock> quoteBlocks(const Quote &quote, std::u16string_view shopHost, std::u16string_view orderEmail);

} // namespace calc
