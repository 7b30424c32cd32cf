#pragma once
// An order in words: the summary, the cost line, the details, and the order texts that the
// e-mail order reads back.

#include "pricing.h"

#include <string>
#include <string_view>

namespace calc {

// The ending that makes a noun agree with a number written as text: kind '1' for " лист",
// '2' for " штук", '3' for " рубл". Empty for another kind, a text not ending in a digit, or
// an empty text.
std::u16string_view WordEnding(std::u16string_view numberText, char16_t kind);

// The selected items of the four radio groups.
struct JournalChoice {
    int format = FormatA4;
    int orientation = Portrait;
    int paper = Newsprint;
    int cover = ChromeErsatz;
};

// The order texts of the last calculation, kept for the whole run; empty until the first one.
inline std::u16string OrderSubject;
inline std::u16string OrderSummary;
inline std::u16string OrderCostLine;

std::u16string orderSummary(const JournalChoice &choice, std::u16string_view sheetsText,
                            std::u16string_view quantityText);
std::u16string orderCostLine(std::u16string_view totalText);
std::u16string orderDetails(const JournalChoice &choice);

// The order-text step of a calculation: stores the three order texts and returns the memo text.
// The numbers enter the texts exactly as the fields show them.
std::u16string OrderTextStep(const JournalChoice &choice, std::u16string_view sheetsText,
                             std::u16string_view quantityText, std::u16string_view totalText);

} // namespace calc
