/*
 * Converts between UTF-16 text and whole numbers. Reading takes one pass over blanks, sign, marker
 * and digits, and gives up with the caller's default at the first thing that does not fit. Writing
 * puts out the sign first and then sends the magnitude through one unsigned digit writer, which
 * prices and plain numbers share.
 */
#include "numbers.h"

#include <charconv>

namespace calc {

namespace {

int hexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

void appendNumber(std::u16string &out, std::uint64_t value)
{
    // The largest 64-bit value has 20 digits, so to_chars cannot run out of room. It writes no
    // terminator, hence the end taken from result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr); // ASCII digits widen as they are
}

std::uint64_t magnitude(std::int64_t n)
{
    // Negating as unsigned also covers the smallest int64_t, whose magnitude has no signed form.
    return n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
}

} // namespace

int textToInt(std::u16string_view text, int defaultValue)
{
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < size && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    bool hexadecimal = false;
    if (i < size && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hexadecimal = true;
        ++i;
    } else if (i + 1 < size && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hexadecimal = true;
        i += 2;
    }

    if (i == size)
        return defaultValue; // empty, a sign alone or a marker alone

    std::uint64_t value = 0;
    if (hexadecimal) {
        for (; i < size; ++i) {
            const int digit = hexDigitValue(text[i]);
            if (digit < 0)
                return defaultValue;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            // Tested after every digit, so value never grows enough to overflow 64 bits, however
            // long the text is.
            if (value > 0xffffffffu)
                return defaultValue;
        }
        // 32 bits taken as two's complement, then negated; both wrap as the 32-bit value does.
        const std::uint32_t bits = static_cast<std::uint32_t>(value);
        // "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
        return static_cast<int>(negative ? 0u - bits : bits);
    }

    constexpr std::uint64_t largestMagnitude = 2147483648u;
    for (; i < size; ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9')
            return defaultValue;
        value = value * 10 + static_cast<std::uint64_t>(c - u'0');
        if (value > largestMagnitude)
            return defaultValue;
    }
    if (negative)
        return static_cast<int>(-static_cast<std::int64_t>(value));
    // "-2147483648" has already returned above; the same digits without the minus do not fit an
    // int.
    if (value == largestMagnitude)
        return defaultValue;
    return static_cast<int>(value);
}

std::u16string priceText(std::int64_t hundredths, std::u16string_view decimalSeparator)
{
    std::u16string out;
    if (hundredths < 0)
        out += u'-';
    const std::uint64_t amount = magnitude(hundredths);
    appendNumber(out, amount / 100);
    // With a comma as separator, 1250 gives "12,5", 1205 gives "12,05", 1200 gives "12" and -5
    // gives "-0,05".
    const unsigned fraction = static_cast<unsigned>(amount % 100);
    if (fraction != 0) {
        out += decimalSeparator;
        out += static_cast<char16_t>(u'0' + fraction / 10);
        if (fraction % 10 != 0)
            out += static_cast<char16_t>(u'0' + fraction % 10);
    }
    return out;
}

std::u16string numberText(std::int64_t n)
{
    std::u16string out;
    if (n < 0)
        out += u'-';
    appendNumber(out, magnitude(n));
    return out;
}

} // namespace calc
