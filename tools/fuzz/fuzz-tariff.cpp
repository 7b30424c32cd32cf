// libFuzzer target for the tariff file's reader: any bytes are either refused, with a line and a
// cell within the file and words saying why, or read into a tariff the calculation can use (its
// brackets from 1 up, every price above 0 and within what a sheet or a cover can cost), whose
// journals all price above 0. A failure aborts.
#include "fuzzsupport.h"
#include "pricing.h"
#include "tariffcsv.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <variant>

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const auto read = calc::readTariff(bytes);
    if (const auto *error = std::get_if<calc::TariffError>(&read)) {
        const auto lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
        require(error->line >= 0 && error->line <= lines && error->cell >= 0 && !error->what.empty());
        return 0;
    }
    const calc::Tariff tariff = calc::tariffOf(std::get<calc::TariffFile>(read));
    require(tariff.brackets >= 1 && tariff.brackets <= calc::MaxBrackets && tariff.lowerBounds[0] == 1);
    for (int bracket = 1; bracket < tariff.brackets; ++bracket)
        require(tariff.lowerBounds[bracket] > tariff.lowerBounds[bracket - 1]);
    for (int format = 0; format < 3; ++format) {
        for (int paper = 0; paper < 2; ++paper) {
            for (int bracket = 0; bracket < tariff.brackets; ++bracket) {
                const double price = tariff.sheetPrices[format][paper][bracket];
                require(price > 0 && price <= calc::MostPerSheet);
            }
        }
        for (const double cover : tariff.coverPrices[format])
            require(cover > 0 && cover <= calc::MostPerCover);
    }
    require(tariff.orderCharge >= 0);
    for (const calc::Journal journal : {calc::Journal{calc::FormatA5, calc::Newsprint, calc::ChromeErsatz, 1, 1},
                                        calc::Journal{calc::FormatA3, calc::Offset, calc::Cardboard, 300, 10000},
                                        calc::Journal{}}) {
        const auto prices = calc::calculatePrices(tariff, journal);
        require(prices && prices->unitHundredths > 0 && prices->runHundredths >= prices->unitHundredths);
    }
    return 0;
}
