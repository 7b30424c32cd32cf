#pragma once
// The price of one journal and of the run.

#include "extended.h"
#include "tariff.h"

#include <cstdint>
#include <optional>

namespace calc {

enum Format { FormatA5 = 0, FormatA4 = 1, FormatA3 = 2 };
enum Orientation { Portrait = 0, Landscape = 1 };
enum PagePaper { Newsprint = 0, Offset = 1 };
enum Cover { ChromeErsatz = 0, Cardboard = 1 };

inline constexpr int MinSheets = 1, MaxSheets = 300;
inline constexpr int MinQuantity = 1, MaxQuantity = 10000;

struct Journal {
    int format = FormatA4;
    int paper = Newsprint;
    int cover = ChromeErsatz;
    int sheets = 24;
    int quantity = 100;
};

struct Prices {
    double pricePerSheet = 0; // for the run's volume bracket
    double sheetCost = 0;     // sheets * pricePerSheet, one journal
    double coverPrice = 0;    // one journal
    double unitPrice = 0;     // one journal, before rounding
    std::int64_t unitHundredths = 0;
    std::int64_t runHundredths = 0;
};

// Each step with the build's tariff (ShopTariff), or with another one given first, as the tools
// that compare two tariffs price.
int TotalSheets(int quantity, int sheets);
// 1 to the tariff's number of brackets; the last also takes everything that fits no other.
int VolumeBracket(int totalSheets);
int VolumeBracket(const Tariff &tariff, int totalSheets);
// Roubles per sheet; 0 for a format or paper outside the table.
double SheetPriceTable(int format, int paper, int bracket);
double SheetPriceTable(const Tariff &tariff, int format, int paper, int bracket);
// Roubles per journal; 0 for a combination outside the table.
double CoverPriceTable(int format, int cover);
double CoverPriceTable(const Tariff &tariff, int format, int cover);
// Roubles per order, spread over its journals.
int OrderCharge();
// The share of the order charge one journal carries.
template <class Arithmetic>
typename Arithmetic::Extended OrderSetupCost(const Tariff &tariff, int quantity)
{
    return Arithmetic::quotient(tariff.orderCharge, quantity);
}
template <class Arithmetic>
typename Arithmetic::Extended OrderSetupCost(int quantity)
{
    return OrderSetupCost<Arithmetic>(ShopTariff, quantity);
}

// Hundredths nearest to x, ties to even, with 100 * x formed in extended precision.
template <class Arithmetic>
std::int64_t roundToHundredths(typename Arithmetic::Extended x)
{
    return Arithmetic::roundToInteger(Arithmetic::mul(Arithmetic::fromInt(100), x));
}

// Prices a journal whose sheets and quantity lie within their bounds; nothing otherwise.
// Instantiated for PortableArithmetic and, where there is one, NativeArithmetic.
template <class Arithmetic>
std::optional<Prices> calculateWith(const Journal &journal);
template <class Arithmetic>
std::optional<Prices> calculateWith(const Tariff &tariff, const Journal &journal);

std::optional<Prices> calculatePrices(const Journal &journal);
std::optional<Prices> calculatePrices(const Tariff &tariff, const Journal &journal);
std::optional<Prices> calculatePricesPortable(const Journal &journal);

} // namespace calc
