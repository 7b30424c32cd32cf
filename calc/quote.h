#pragma once
// A quote: everything one calculation produced, gathered for a printed page or a document.
// Every figure in it comes from the pricing functions; nothing is worked out a second way.

#include "Unit2.h"
#include "pricing.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace calc {

struct VolumeStep {
    int quantity = 0;
    int bracket = 0;
    std::int64_t unitHundredths = 0;
    std::int64_t runHundredths = 0;
    bool current = false; // the quantity of the calculation itself
};

struct Quote {
    QDate date;
    Journal journal;
    JournalChoice choice;
    QString decimalSeparator;
    QString sheetsText;   // as the fields showed them
    QString quantityText;
    QString unitText;     // as the price fields show them
    QString runText;
    QString summary;      // the order texts of the calculation
    QString costLine;
    QString details;      // CR LF between its lines

    // One journal's price, part by part, each rounded to kopecks.
    std::int64_t pricePerSheetHundredths = 0;
    std::int64_t sheetCostHundredths = 0;
    int coverPrice = 0;
    std::int64_t orderChargeShareHundredths = 0;

    // The calculation's quantity, then each larger one at which the price per sheet drops.
    std::vector<VolumeStep> volumeLadder;
};

// The quantities from `quantity` up to the largest allowed at which the run enters a cheaper
// volume bracket, each the smallest quantity that reaches it; the first is `quantity` itself.
std::vector<int> ladderQuantities(int sheets, int quantity);

// Nothing when the journal cannot be priced.
std::optional<Quote> makeQuote(const Journal &journal, const JournalChoice &choice, const QString &sheetsText,
                               const QString &quantityText, const QString &decimalSeparator, const QDate &date);

} // namespace calc
