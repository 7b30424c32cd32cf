#include "numbers.h"

#include <charconv>
#include <cstdlib>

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

void appendNumber(QString &out, std::uint64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out += QLatin1StringView(buffer, result.ptr - buffer);
}

} // namespace

int textToInt(QStringView text, int defaultValue)
{
    qsizetype i = 0;
    const qsizetype size = text.size();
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
            const int digit = hexDigitValue(text[i].unicode());
            if (digit < 0)
                return defaultValue;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > 0xffffffffu)
                return defaultValue;
        }
        // 32 bits taken as two's complement, then negated; both wrap as the 32-bit value does.
        const std::uint32_t bits = static_cast<std::uint32_t>(value);
        return static_cast<int>(negative ? 0u - bits : bits);
    }

    constexpr std::uint64_t largestMagnitude = 2147483648u;
    for (; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return defaultValue;
        value = value * 10 + static_cast<std::uint64_t>(c - u'0');
        if (value > largestMagnitude)
            return defaultValue;
    }
    if (negative)
        return static_cast<int>(-static_cast<std::int64_t>(value));
    if (value == largestMagnitude)
        return defaultValue;
    return static_cast<int>(value);
}

QString priceText(std::int64_t hundredths, QStringView decimalSeparator)
{
    QString out;
    if (hundredths < 0)
        out += u'-';
    const std::uint64_t magnitude = hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths)
                                                   : static_cast<std::uint64_t>(hundredths);
    appendNumber(out, magnitude / 100);
    const unsigned fraction = static_cast<unsigned>(magnitude % 100);
    if (fraction != 0) {
        out += decimalSeparator;
        out += QChar(u'0' + fraction / 10);
        if (fraction % 10 != 0)
            out += QChar(u'0' + fraction % 10);
    }
    return out;
}

} // namespace calc
