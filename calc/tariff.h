#pragma once
// The prices as one value: every price, bracket bound and charge the calculation, its
// breakdown and the quote's table of runs read, from the tariff file alone.

namespace calc {

inline constexpr int MaxBrackets = 16;

struct Tariff {
    // Volume brackets by their lowest total of sheets in the run: the first 1, strictly
    // increasing. A total below the first falls in the last bracket.
    int brackets;
    int lowerBounds[MaxBrackets];
    // Roubles per sheet by format, page paper and bracket.
    double sheetPrices[3][2][MaxBrackets];
    // Roubles per journal by format and cover.
    double coverPrices[3][2];
    // Roubles per order, spread over its journals.
    int orderCharge;
};

// The tariff every face prices with, ShopTariff, is made from the shop's tariff file when the
// program is built (shoptariff.h, from data/tariff.csv unless the build names another).

} // namespace calc
