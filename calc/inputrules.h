#pragma once
// The input rules of the two number fields: what a field's text and caret become after a
// change. The rules drive a field through NumberField, so a window's real field and a page's
// field run the very same steps, with the same nested re-runs.

#include <optional>
#include <string>
#include <string_view>

namespace calc {

struct FilteredText {
    std::u16string text;
    int caret = 0; // within the text
};

// Keeps the decimal digits 0-9 only, drops leading zeros (a text of zeros keeps one "0") and
// moves the caret one place left for every character removed, wherever it stood.
FilteredText filterDigits(std::u16string_view text, int caret);

// A field's text read as a count: a run of digits too large for 32 bits counts as 0.
int readCount(std::u16string_view text);

// What the rules need of a field.
class NumberField {
public:
    virtual std::u16string text() const = 0;
    // The start of the selection, or the caret; in UTF-16 code units.
    virtual int caret() const = 0;
    // A write of a text other than the field's runs the field's change rules at once, nested,
    // before it returns, and leaves the caret at the start; a write of the same text does nothing.
    virtual void write(std::u16string_view text) = 0;
    // Puts the caret within the text, nothing selected.
    virtual void placeCaret(int position) = 0;

protected:
    ~NumberField() = default;
};

// Digits only, no leading zero, never empty, the caret kept where the removed characters leave it.
void digitsOnly(NumberField &field);
// The change rules of a count field: digitsOnly, then the count pulled into 1..upper. An upper
// bound below the lower one counts as the lower one, 1: the field then always shows "1" (taken
// as it stands, 0 or less would write "0" and "1" in turn for ever).
void applyCountRules(NumberField &field, int upper);

// The rules run on a text the user has just changed, with every nested run a field would make.
struct RepairedField {
    std::u16string text;
    int caret = 0;
    int depth = 0; // how deeply the runs nested, 1 when the first run wrote nothing
};
RepairedField repairField(std::u16string_view text, int caret, int upper);

// One step of the spinner from the number the field shows: the text to write, or nothing at a
// bound (no wrap-around), and nothing at all when maximum is below minimum. The direction is
// added as it is; a spinner passes 1 or -1.
std::optional<std::u16string> spinnerStep(std::u16string_view fieldText, int direction, int minimum, int maximum);

} // namespace calc
