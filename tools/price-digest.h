#pragma once
// One number for a whole range of prices: FNV-1a over every journal's unit and run price in
// hundredths, in the window's order of journals. The native build and the page's module each
// make it, and must make the same.

#include "pricing.h"

#include <cstdint>

namespace pricedigest {

inline std::uint64_t digest(int format, int paper, int cover)
{
    std::uint64_t digest = 14695981039346656037u;
    const auto mix = [&](std::int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            digest ^= (static_cast<std::uint64_t>(value) >> (8 * byte)) & 0xFF;
            digest *= 1099511628211u;
        }
    };
    for (int sheets = calc::MinSheets; sheets <= calc::MaxSheets; ++sheets) {
        for (int quantity = calc::MinQuantity; quantity <= calc::MaxQuantity; ++quantity) {
            const auto prices = calc::calculatePrices({format, paper, cover, sheets, quantity});
            mix(prices ? prices->unitHundredths : -1);
            mix(prices ? prices->runHundredths : -1);
        }
    }
    return digest;
}

} // namespace pricedigest
