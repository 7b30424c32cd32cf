/*
 * Does arithmetic on non-negative numbers with a 64-bit significand, using integers only, so
 * results do not depend on the platform's long double. A non-zero value is significand *
 * 2^(exponent - 63) with the top bit set, and the operations rely on that form. Sums, products and
 * quotients hand the bits below the kept 64, with a sticky flag for anything lower still, to
 * rounded(), which rounds to nearest, ties to even. Conversions out round once more by the same
 * rule.
 */
#include "extended.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <utility>

namespace calc {

namespace {

struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};

Wide multiplyFull(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xffffffffu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Three values below 2^32 are summed, so this cannot overflow; its upper half is the carry
    // into the high word.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (p00 & 0xffffffffu) | (middle << 32)};
}

// Shifts right by n bits (n >= 1), folding every bit that falls off into sticky.
Wide shiftRight(Wide v, int n, bool &sticky)
{
    if (n >= 128) {
        sticky = sticky || v.high != 0 || v.low != 0;
        return {0, 0};
    }
    if (n >= 64) {
        const int k = n - 64;
        sticky = sticky || v.low != 0 || (k != 0 && (v.high & ((std::uint64_t{1} << k) - 1)) != 0);
        return {0, v.high >> k};
    }
    sticky = sticky || (v.low & ((std::uint64_t{1} << n) - 1)) != 0;
    // n = 0 is excluded because it would shift by 64 here, which is undefined.
    return {v.high >> n, (v.low >> n) | (v.high << (64 - n))};
}

} // namespace

SoftExtended SoftExtended::rounded(std::uint64_t high, std::uint64_t low, bool sticky, int exponent)
{
    // high carries the 64 kept bits (top bit set), low the bits below them.
    const bool roundBit = (low >> 63) != 0;
    sticky = sticky || (low << 1) != 0;
    // The round bit alone is an exact tie, which goes up only from an odd significand; with any
    // lower bit set it is more than half and goes up regardless.
    if (roundBit && (sticky || (high & 1) != 0)) {
        ++high;
        // All ones wrapped to zero: the value is now 2^64, written as the top bit with the
        // exponent one higher.
        if (high == 0) {
            high = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return {high, exponent};
}

SoftExtended SoftExtended::fromUnsigned(std::uint64_t n)
{
    if (n == 0)
        return {};
    const int zeros = std::countl_zero(n);
    // For 5 there are 61 leading zeros, so the exponent is 2: 5 = 1.25 * 2^2.
    return {n << zeros, 63 - zeros};
}

SoftExtended SoftExtended::fromDouble(double x)
{
    assert(x >= 0 && std::isfinite(x));
    if (x == 0)
        return {};
    int e = 0;
    const double f = std::frexp(x, &e); // x = f * 2^e, 0.5 <= f < 1
    // A double has 53 significant bits, so scaling by 2^64 gives a whole number and loses nothing.
    // The exponent drops by one because the significand counts from 1 to 2, not from 0.5 to 1.
    return {static_cast<std::uint64_t>(std::ldexp(f, 64)), e - 1};
}

SoftExtended SoftExtended::quotient(std::uint64_t n, std::uint64_t d)
{
    // These bounds leave room for the doublings of r and d below.
    assert(d != 0 && n < (std::uint64_t{1} << 62) && d < (std::uint64_t{1} << 62));
    if (n == 0)
        return {};
    // Scale so that d <= r < 2d; the quotient's first bit is then a one.
    std::uint64_t r = n;
    int exponent = 0;
    // For 1/3, r grows from 1 to 4 and the exponent falls to -2: 1/3 = 1.33 * 2^-2.
    while (r < d) {
        r <<= 1;
        --exponent;
    }
    while (r >= 2 * d) {
        d <<= 1;
        ++exponent;
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < 64; ++i) {
        bits <<= 1;
        if (r >= d) {
            bits |= 1;
            r -= d;
        }
        r <<= 1;
    }
    // One more quotient bit decides the rounding; the remainder is the sticky part.
    const bool roundBit = r >= d;
    if (roundBit)
        r -= d;
    return rounded(bits, roundBit ? std::uint64_t{1} << 63 : 0, r != 0, exponent);
}

SoftExtended operator+(SoftExtended a, SoftExtended b)
{
    if (b.isZero())
        return a;
    if (a.isZero())
        return b;
    // The larger exponent goes first, so only the smaller number is shifted and loses bits.
    if (a.m_exponent < b.m_exponent)
        std::swap(a, b);
    bool sticky = false;
    Wide small{b.m_significand, 0};
    const int distance = a.m_exponent - b.m_exponent;
    if (distance > 0)
        small = shiftRight(small, distance, sticky);
    Wide sum{a.m_significand + small.high, small.low};
    int exponent = a.m_exponent;
    // Unsigned overflow shows as a sum smaller than its operand. The lost carry is put back as the
    // top bit after the shift has made room for it.
    if (sum.high < a.m_significand) { // carry out of the top bit
        sum = shiftRight(sum, 1, sticky);
        sum.high |= std::uint64_t{1} << 63;
        ++exponent;
    }
    return SoftExtended::rounded(sum.high, sum.low, sticky, exponent);
}

SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    if (a.isZero() || b.isZero())
        return {};
    Wide p = multiplyFull(a.m_significand, b.m_significand);
    int exponent = a.m_exponent + b.m_exponent + 1;
    // Two significands with their top bits set multiply to at least 2^126, so one shift at most is
    // needed. For 1 * 1 the exponent starts at 1 and returns to 0.
    if ((p.high >> 63) == 0) {
        p = {(p.high << 1) | (p.low >> 63), p.low << 1};
        --exponent;
    }
    return SoftExtended::rounded(p.high, p.low, false, exponent);
}

double SoftExtended::toDouble() const
{
    if (isZero())
        return 0.0;
    // Of the 64 bits a double keeps 53; the 11 dropped ones decide the rounding.
    std::uint64_t kept = m_significand >> 11;
    const std::uint64_t rest = m_significand & 0x7ffu;
    constexpr std::uint64_t half = 0x400u;
    if (rest > half || (rest == half && (kept & 1) != 0))
        ++kept; // may reach 2^53, still exact in a double
    return std::ldexp(static_cast<double>(kept), m_exponent - 52);
}

std::int64_t SoftExtended::roundToInteger() const
{
    assert(m_exponent < 62);
    if (isZero() || m_exponent < -1)
        return 0;
    const int fractionBits = 63 - m_exponent; // 1 to 64
    // Shifting by 64 is undefined, so this case is settled apart: exactly 0.5 is a tie and goes to
    // the even 0, anything above it to 1.
    if (fractionBits == 64) // 0.5 <= value < 1
        return m_significand == (std::uint64_t{1} << 63) ? 0 : 1;
    std::uint64_t whole = m_significand >> fractionBits;
    const std::uint64_t fraction = m_significand & ((std::uint64_t{1} << fractionBits) - 1);
    const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
    // Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    if (fraction > half || (fraction == half && (whole & 1) != 0))
        ++whole;
    return static_cast<std::int64_t>(whole);
}

#if JC_HAVE_NATIVE_EXTENDED
std::int64_t NativeArithmetic::roundToInteger(long double x)
{
    // The default rounding mode is to nearest, ties to even.
    return static_cast<std::int64_t>(std::nearbyint(x));
}
#endif

} // namespace calc
