#pragma once
// An order in words: the summary, the cost line, the details, and the order texts that the
// e-mail order reads back.

#include "pricing.h"

#include <QString>
#include <QStringView>

namespace calc {

// The ending that makes a noun agree with a number written as text: kind '1' for " лист",
// '2' for " штук", '3' for " рубл". Empty for another kind, a text not ending in a digit, or
// an empty text.
QString WordEnding(QStringView numberText, QChar kind);

// The selected items of the four radio groups.
struct JournalChoice {
    int format = FormatA4;
    int orientation = Portrait;
    int paper = Newsprint;
    int cover = ChromeErsatz;
};

// The order texts of the last calculation, kept for the whole run; empty until the first one.
inline QString OrderSubject;
inline QString OrderSummary;
inline QString OrderCostLine;

QString orderSummary(const JournalChoice &choice, QStringView sheetsText, QStringView quantityText);
QString orderCostLine(QStringView totalText);
QString orderDetails(const JournalChoice &choice);

// The order-text step of a calculation: stores the three order texts and returns the memo text.
// The numbers enter the texts exactly as the fields show them.
QString OrderTextStep(const JournalChoice &choice, QStringView sheetsText, QStringView quantityText,
                      QStringView totalText);

} // namespace calc
