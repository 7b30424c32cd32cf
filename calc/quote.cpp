#include "quote.h"

#include "numbers.h"

namespace calc {

std::vector<int> ladderQuantities(int sheets, int quantity)
{
    std::vector<int> quantities{quantity};
    if (sheets < 1)
        return quantities;
    int bracket = VolumeBracket(TotalSheets(quantity, sheets));
    // Step through the brackets' lower bounds; a quantity that skips a bracket counts once.
    for (const int bound : {300, 500, 1000, 2000, 3000, 5000, 10000}) {
        const int next = (bound + sheets - 1) / sheets;
        if (next <= quantities.back() || next > MaxQuantity)
            continue;
        const int nextBracket = VolumeBracket(TotalSheets(next, sheets));
        if (nextBracket > bracket) {
            quantities.push_back(next);
            bracket = nextBracket;
        }
    }
    return quantities;
}

std::optional<Quote> makeQuote(const Journal &journal, const JournalChoice &choice, const QString &sheetsText,
                               const QString &quantityText, const QString &decimalSeparator, const QDate &date)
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
    quote.summary = orderSummary(choice, sheetsText, quantityText);
    quote.costLine = orderCostLine(quote.runText);
    quote.details = orderDetails(choice);

    using A = DefaultArithmetic;
    quote.pricePerSheetHundredths = roundToHundredths<A>(A::fromDouble(prices->pricePerSheet));
    quote.sheetCostHundredths = roundToHundredths<A>(A::fromDouble(prices->sheetCost));
    quote.coverPrice = prices->coverPrice;
    quote.orderChargeShareHundredths = roundToHundredths<A>(OrderSetupCost<A>(journal.quantity));

    for (const int quantity : ladderQuantities(journal.sheets, journal.quantity)) {
        Journal step = journal;
        step.quantity = quantity;
        const auto stepPrices = calculatePrices(step);
        quote.volumeLadder.push_back({quantity, VolumeBracket(TotalSheets(quantity, journal.sheets)),
                                      stepPrices->unitHundredths, stepPrices->runHundredths,
                                      quantity == journal.quantity});
    }
    return quote;
}

} // namespace calc
