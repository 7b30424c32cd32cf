#pragma once
// The two number conversions every part of the calculator shares: reading a field's text as a
// whole number, and writing an amount of hundredths as the window shows it. Texts are UTF-16
// code units, as in the window's and the page's strings, so a position means the same in all.

#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

// Reads text as a 32-bit whole number: leading U+0020 blanks, one optional sign, then decimal
// digits or a hexadecimal marker ("$", "x", "X", "0x", "0X") and hexadecimal digits, and nothing
// after them. Any other text, or a value outside 32 bits, gives defaultValue.
int textToInt(std::u16string_view text, int defaultValue);

// n hundredths as an exact decimal: no thousands separator, no sign for positive amounts, the
// fraction (with its trailing zero dropped) only when it is not zero.
std::u16string priceText(std::int64_t hundredths, std::u16string_view decimalSeparator);

// A whole number in plain decimal digits, with a minus sign when negative.
std::u16string numberText(std::int64_t n);

} // namespace calc
