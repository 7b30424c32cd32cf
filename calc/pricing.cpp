#include "pricing.h"

namespace calc {

namespace {

// Roubles per sheet by format, page paper and volume bracket.
constexpr double sheetPrices[3][2][8] = {
    {{1.43, 1.04, 0.91, 0.78, 0.65, 0.52, 0.44, 0.39}, {2.86, 2.34, 1.82, 1.69, 1.56, 1.30, 1.04, 0.91}},
    {{2.60, 2.21, 1.95, 1.82, 1.56, 1.30, 1.04, 0.91}, {5.20, 4.42, 3.77, 3.38, 3.12, 2.60, 1.95, 1.69}},
    {{5.07, 4.42, 3.77, 3.12, 2.99, 2.60, 2.08, 1.82}, {10.14, 8.97, 7.80, 6.50, 6.24, 5.20, 3.90, 3.64}},
};

constexpr int coverPrices[3][2] = {{6, 20}, {10, 30}, {15, 50}};

} // namespace

int TotalSheets(int quantity, int sheets)
{
    return quantity * sheets;
}

int VolumeBracket(int totalSheets)
{
    constexpr int lowerBounds[] = {1, 300, 500, 1000, 2000, 3000, 5000, 10000};
    for (int bracket = 7; bracket >= 1; --bracket) {
        if (totalSheets >= lowerBounds[bracket - 1] && totalSheets < lowerBounds[bracket])
            return bracket;
    }
    return 8;
}

double SheetPriceTable(int format, int paper, int bracket)
{
    if (format < 0 || format > 2 || paper < 0 || paper > 1 || bracket < 1 || bracket > 8)
        return 0.0;
    return sheetPrices[format][paper][bracket - 1];
}

int CoverPriceTable(int format, int cover)
{
    if (format < 0 || format > 2 || cover < 0 || cover > 1)
        return 0;
    return coverPrices[format][cover];
}

template <class Arithmetic>
std::optional<Prices> calculateWith(const Journal &journal)
{
    if (journal.sheets < MinSheets || journal.sheets > MaxSheets || journal.quantity < MinQuantity
        || journal.quantity > MaxQuantity)
        return std::nullopt;
    Prices p;
    const int bracket = VolumeBracket(TotalSheets(journal.quantity, journal.sheets));
    p.pricePerSheet = SheetPriceTable(journal.format, journal.paper, bracket);
    // Each double step is exact before its one rounding, just as through an extended register.
    p.sheetCost = static_cast<double>(journal.sheets) * p.pricePerSheet;
    p.coverPrice = CoverPriceTable(journal.format, journal.cover);
    const double withCover = p.sheetCost + static_cast<double>(p.coverPrice);
    p.unitPrice = Arithmetic::toDouble(
        Arithmetic::add(Arithmetic::fromDouble(withCover), OrderSetupCost<Arithmetic>(journal.quantity)));
    const auto unit = Arithmetic::fromDouble(p.unitPrice);
    p.unitHundredths = roundToHundredths<Arithmetic>(unit);
    // The run is priced from the unrounded unit price, never from its rounded text.
    p.runHundredths = roundToHundredths<Arithmetic>(Arithmetic::mul(Arithmetic::fromInt(journal.quantity), unit));
    return p;
}

template std::optional<Prices> calculateWith<PortableArithmetic>(const Journal &);
#if JC_HAVE_NATIVE_EXTENDED
template std::optional<Prices> calculateWith<NativeArithmetic>(const Journal &);
#endif

std::optional<Prices> calculatePrices(const Journal &journal)
{
    return calculateWith<DefaultArithmetic>(journal);
}

std::optional<Prices> calculatePricesPortable(const Journal &journal)
{
    return calculateWith<PortableArithmetic>(journal);
}

} // namespace calc
