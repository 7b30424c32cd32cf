/*
 * Works out what one journal and a whole run cost under a tariff. The total number of sheets picks
 * a volume bracket and the bracket picks the sheet price; the cover price and a share of the order
 * charge are added to the cost of the sheets. The steps are plain functions over a Tariff, and
 * calculateWith chains them for either arithmetic policy.
 */
#include "pricing.h"

#include "tariff.h"

namespace calc {

int TotalSheets(int quantity, int sheets)
{
    return quantity * sheets;
}

int VolumeBracket(int totalSheets)
{
    return VolumeBracket(ShopTariff, totalSheets);
}

int VolumeBracket(const Tariff &tariff, int totalSheets)
{
    // The lower bounds must rise. With bounds 1, 500 and 1000, 499 sheets fall in bracket 1, 500
    // in bracket 2 and 1000 in bracket 3; 0 sheets match no range and end in 3 as well.
    for (int bracket = tariff.brackets - 1; bracket >= 1; --bracket) {
        if (totalSheets >= tariff.lowerBounds[bracket - 1] && totalSheets < tariff.lowerBounds[bracket])
            return bracket;
    }
    return tariff.brackets;
}

double SheetPriceTable(int format, int paper, int bracket)
{
    return SheetPriceTable(ShopTariff, format, paper, bracket);
}

double SheetPriceTable(const Tariff &tariff, int format, int paper, int bracket)
{
    if (format < 0 || format > 2 || paper < 0 || paper > 1 || bracket < 1 || bracket > tariff.brackets)
        return 0.0;
    return tariff.sheetPrices[format][paper][bracket - 1];
}

double CoverPriceTable(int format, int cover)
{
    return CoverPriceTable(ShopTariff, format, cover);
}

double CoverPriceTable(const Tariff &tariff, int format, int cover)
{
    if (format < 0 || format > 2 || cover < 0 || cover > 1)
        return 0.0;
    return tariff.coverPrices[format][cover];
}

int OrderCharge()
{
    return ShopTariff.orderCharge;
}

template <class Arithmetic>
std::optional<Prices> calculateWith(const Journal &journal)
{
    return calculateWith<Arithmetic>(ShopTariff, journal);
}

template <class Arithmetic>
std::optional<Prices> calculateWith(const Tariff &tariff, const Journal &journal)
{
    // These bounds keep the sheet total at 3,000,000 or less, well within an int. Format, paper
    // and cover are not tested: an index outside the tables adds 0 to the price.
    if (journal.sheets < MinSheets || journal.sheets > MaxSheets || journal.quantity < MinQuantity
        || journal.quantity > MaxQuantity)
        return std::nullopt;
    Prices p;
    const int bracket = VolumeBracket(tariff, TotalSheets(journal.quantity, journal.sheets));
    p.pricePerSheet = SheetPriceTable(tariff, journal.format, journal.paper, bracket);
    // Each double step is exact before its one rounding, just as through an extended register.
    p.sheetCost = static_cast<double>(journal.sheets) * p.pricePerSheet;
    p.coverPrice = CoverPriceTable(tariff, journal.format, journal.cover);
    const double withCover = p.sheetCost + p.coverPrice;
    p.unitPrice = Arithmetic::toDouble(
        Arithmetic::add(Arithmetic::fromDouble(withCover), OrderSetupCost<Arithmetic>(tariff, journal.quantity)));
    // Both results start from the unit price as a double. With 70 for sheets and cover and a
    // charge of 100 over 3 journals, the unit shows 103.33 but the run 310.00, not 309.99.
    const auto unit = Arithmetic::fromDouble(p.unitPrice);
    p.unitHundredths = roundToHundredths<Arithmetic>(unit);
    // The run is priced from the unrounded unit price, never from its rounded text.
    p.runHundredths = roundToHundredths<Arithmetic>(Arithmetic::mul(Arithmetic::fromInt(journal.quantity), unit));
    return p;
}

// The template bodies are in this source file, so other sources can link only to the
// instantiations listed here; a further arithmetic policy needs its own lines.
template std::optional<Prices> calculateWith<PortableArithmetic>(const Journal &);
template std::optional<Prices> calculateWith<PortableArithmetic>(const Tariff &, const Journal &);
#if JC_HAVE_NATIVE_EXTENDED
template std::optional<Prices> calculateWith<NativeArithmetic>(const Journal &);
template std::optional<Prices> calculateWith<NativeArithmetic>(const Tariff &, const Journal &);
#endif

std::optional<Prices> calculatePrices(const Journal &journal)
{
    return calculateWith<DefaultArithmetic>(journal);
}

std::optional<Prices> calculatePrices(const Tariff &tariff, const Journal &journal)
{
    return calculateWith<DefaultArithmetic>(tariff, journal);
}

// Takes the integer path even on a build whose default is the native one.
std::optional<Prices> calculatePricesPortable(const Journal &journal)
{
    return calculateWith<PortableArithmetic>(journal);
}

} // namespace calc
