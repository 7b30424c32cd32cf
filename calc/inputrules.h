#pragma once
// The pure half of the input rules for the two number fields: what a field's text and caret
// become, independent of any widget.

#include <QString>
#include <QStringView>

namespace calc {

struct FilteredText {
    QString text;
    int caret = 0; // within the text
};

// Keeps the decimal digits 0-9 only, drops leading zeros (a text of zeros keeps one "0") and
// moves the caret one place left for every character removed, wherever it stood.
FilteredText filterDigits(QStringView text, int caret);

// A field's text read as a count: a run of digits too large for 32 bits counts as 0.
int readCount(QStringView text);

} // namespace calc
