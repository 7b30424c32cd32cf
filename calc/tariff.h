#pragma once
// The shop's prices as one value: every price, bracket bound and charge the calculation, its
// breakdown and the quote's table of runs read. Nothing of them stands anywhere else.

namespace calc {

inline constexpr int MaxBrackets = 16;

struct Tariff {
    // Volume brackets by their lowest total of sheets in the run: the first 1, strictly
    // increasing. A total below the first falls in the last bracket.
    int brackets;
    int lowerBounds[MaxBrackets];
    // Roubles per sheet by format, page paper and bracket.
    double sheetPrices[3][2][MaxBrackets];
    // Whole roubles per journal by format and cover.
    int coverPrices[3][2];
    // Roubles per order, spread over its journals.
    int orderCharge;
};

inline constexpr Tariff DefaultTariff = {
    8,
    {1, 300, 500, 1000, 2000, 3000, 5000, 10000},
    {
        {{1.43, 1.04, 0.91, 0.78, 0.65, 0.52, 0.44, 0.39}, {2.86, 2.34, 1.82, 1.69, 1.56, 1.30, 1.04, 0.91}},
        {{2.60, 2.21, 1.95, 1.82, 1.56, 1.30, 1.04, 0.91}, {5.20, 4.42, 3.77, 3.38, 3.12, 2.60, 1.95, 1.69}},
        {{5.07, 4.42, 3.77, 3.12, 2.99, 2.60, 2.08, 1.82}, {10.14, 8.97, 7.80, 6.50, 6.24, 5.20, 3.90, 3.64}},
    },
    {{6, 20}, {10, 30}, {15, 50}},
    1000,
};

// The tariff every face prices with.
inline constexpr const Tariff &ShopTariff = DefaultTariff;

} // namespace calc
