#pragma once
// The prices as one value: every price, bracket bound and charge the calculation, its
// breakdown and the quote's table of runs read, from the tariff file alone.

#include "calendar.h"

namespace calc {

inline constexpr int MaxBrackets = 16;

// Whether the prices include VAT, as the quote tells the customer.
enum class Vat { Unsaid, Exempt, Included };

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
    // What the quote says of the prices; an empty name, or a Date of year 0, where the file
    // says nothing.
    const char16_t *name;
    Date validFrom;
    Date validUntil;
    Vat vat;
    int vatPercent; // with Vat::Included
};

// The tariff every face prices with, made from the shop's tariff file when the program is built
// (shoptariff.cpp, from data/tariff.csv unless the build names another). A program built for
// another tariff links its own definition, which the library's then never replaces.
extern const Tariff ShopTariff;

} // namespace calc
