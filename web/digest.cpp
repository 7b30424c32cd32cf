// A module for the exactness test only, never part of the page: the core's prices of every
// journal of one format, paper and cover, as a digest the native build makes too.
#include "price-digest.h"

#include <cstdint>

namespace {
std::uint64_t last = 0;
}

// The module's exports are the functions marked so.
#define JC_EXPORT __attribute__((used))

extern "C" {

// The digest's low 32 bits; jc_digest_high() gives the rest.
JC_EXPORT std::uint32_t jc_digest(int format, int paper, int cover)
{
    last = pricedigest::digest(format, paper, cover);
    return static_cast<std::uint32_t>(last);
}

JC_EXPORT std::uint32_t jc_digest_high()
{
    return static_cast<std::uint32_t>(last >> 32);
}

} // extern "C"
