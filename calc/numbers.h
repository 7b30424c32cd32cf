#pragma once
// The two number conversions every part of the calculator shares: reading a field's text as a
// whole number, and writing an amount of hundredths as the window shows it.

#include <QString>
#include <QStringView>

#include <cstdint>

namespace calc {

// Reads text as a 32-bit whole number: leading U+0020 blanks, one optional sign, then decimal
// digits or a hexadecimal marker ("$", "x", "X", "0x", "0X") and hexadecimal digits, and nothing
// after them. Any other text, or a value outside 32 bits, gives defaultValue.
int textToInt(QStringView text, int defaultValue);

// n hundredths as an exact decimal: no thousands separator, no sign for positive amounts, the
// fraction (with its trailing zero dropped) only when it is not zero.
QString priceText(std::int64_t hundredths, QStringView decimalSeparator);

} // namespace calc
