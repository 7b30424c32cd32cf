#pragma once
// Two ways of doing the calculation's extended-precision steps (a 64-bit significand, every
// result rounded to nearest, ties to even):
//  - NativeExtended: the processor's 80-bit long double, where the compiler gives us one;
//  - SoftExtended: the same format in integer arithmetic, for compilers whose long double is
//    just a double (MSVC) or a different format (ARM).
// Both serve only what the calculation needs: finite, non-negative, normal values far from the
// format's exponent limits.

#include <cfloat>
#include <cstdint>
#include <limits>

namespace calc {

class SoftExtended {
public:
    constexpr SoftExtended() = default;

    static SoftExtended fromUnsigned(std::uint64_t n);
    // Exact: every double fits in the 64-bit significand.
    static SoftExtended fromDouble(double x);
    // n / d rounded once to the format; both below 2^62, d not zero.
    static SoftExtended quotient(std::uint64_t n, std::uint64_t d);

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);

    // Nearest double, ties to even.
    double toDouble() const;
    // Nearest whole number, ties to even; the value must stay below 2^62.
    std::int64_t roundToInteger() const;

    bool isZero() const { return m_significand == 0; }
    std::uint64_t significand() const { return m_significand; }
    int exponent() const { return m_exponent; }

    friend bool operator==(const SoftExtended &, const SoftExtended &) = default;

private:
    // value = significand * 2^(exponent - 63); the significand's top bit is set unless it is zero.
    constexpr SoftExtended(std::uint64_t significand, int exponent)
        : m_significand(significand), m_exponent(exponent) {}
    static SoftExtended rounded(std::uint64_t high, std::uint64_t low, bool sticky, int exponent);

    std::uint64_t m_significand = 0;
    int m_exponent = 0;
};

// The arithmetic the calculation is written against. Each policy offers the same six operations.
struct PortableArithmetic {
    using Extended = SoftExtended;
    static Extended fromInt(int n) { return SoftExtended::fromUnsigned(static_cast<std::uint64_t>(n)); }
    static Extended fromDouble(double x) { return SoftExtended::fromDouble(x); }
    static Extended quotient(int n, int d)
    {
        return SoftExtended::quotient(static_cast<std::uint64_t>(n), static_cast<std::uint64_t>(d));
    }
    static Extended add(Extended a, Extended b) { return a + b; }
    static Extended mul(Extended a, Extended b) { return a * b; }
    static double toDouble(Extended x) { return x.toDouble(); }
    static std::int64_t roundToInteger(Extended x) { return x.roundToInteger(); }
};

// x87 long double with its 64-bit precision, wherever the compiler's long double is that format:
// GCC and Clang on x86, MinGW-w64 included, whose start-up sets the x87 to full precision.
// MSVC's long double is a double, so it takes the portable path.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define JC_HAVE_NATIVE_EXTENDED 1
struct NativeArithmetic {
    static_assert(std::numeric_limits<long double>::digits == 64, "long double is not 80-bit");
    using Extended = long double;
    static Extended fromInt(int n) { return static_cast<long double>(n); }
    static Extended fromDouble(double x) { return static_cast<long double>(x); }
    static Extended quotient(int n, int d) { return static_cast<long double>(n) / d; }
    static Extended add(Extended a, Extended b) { return a + b; }
    static Extended mul(Extended a, Extended b) { return a * b; }
    static double toDouble(Extended x) { return static_cast<double>(x); }
    static std::int64_t roundToInteger(Extended x);
};
using DefaultArithmetic = NativeArithmetic;
#else
#define JC_HAVE_NATIVE_EXTENDED 0
using DefaultArithmetic = PortableArithmetic;
#endif

} // namespace calc
