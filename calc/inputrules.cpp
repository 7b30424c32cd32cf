/*
 * Turns whatever a count field holds after a change into a whole number from 1 to an upper bound
 * and puts the caret back in a fitting place. The rules reach a field only through NumberField,
 * and a write that alters the text runs them again from inside. They therefore reread the text
 * after a write instead of relying on what they read before it.
 */
#include "inputrules.h"

#include "numbers.h"

#include <algorithm>
#include <cstdint>

namespace calc {

FilteredText filterDigits(std::u16string_view text, int caret)
{
    FilteredText result;
    result.text.reserve(text.size());
    for (const char16_t c : text) {
        if (c >= u'0' && c <= u'9')
            result.text += c;
    }
    std::size_t zeros = 0;
    // Stops with one character left, so "000" becomes "0", while "007" becomes "7" and a caret of
    // 3 moves to 1.
    while (result.text.size() - zeros > 1 && result.text[zeros] == u'0')
        ++zeros;
    result.text.erase(0, zeros);
    const std::int64_t removed = static_cast<std::int64_t>(text.size() - result.text.size());
    result.caret = static_cast<int>(
        std::clamp<std::int64_t>(caret - removed, 0, static_cast<std::int64_t>(result.text.size())));
    return result;
}

int readCount(std::u16string_view text)
{
    return textToInt(text, 0);
}

void digitsOnly(NumberField &field)
{
    const FilteredText filtered = filterDigits(field.text(), field.caret());
    field.write(filtered.text);
    if (field.text().empty())
        field.write(u"0");
    // Last, after every nested run: the caret goes back where the removed characters leave it.
    field.placeCaret(filtered.caret);
}

void applyCountRules(NumberField &field, int upper)
{
    upper = std::max(upper, 1);
    digitsOnly(field);
    // A digit run beyond 32 bits reads as 0, so it passes this test and ends as "1" below, not as
    // the upper bound.
    if (readCount(field.text()) > upper)
        field.write(numberText(upper));
    if (readCount(field.text()) <= 0)
        field.write(u"1");
}

namespace {

// A field as a text and a caret, whose writes run the rules again as a real field's do.
class SimulatedField final : public NumberField {
public:
    SimulatedField(std::u16string_view text, int caret, int upper)
        : m_text(text), m_caret(caret), m_upper(upper) {}

    std::u16string text() const override { return m_text; }
    int caret() const override { return m_caret; }
    void write(std::u16string_view text) override
    {
        // This test ends the nesting: once the rules write back the text they found, no further
        // run starts.
        if (text == m_text)
            return;
        m_text = text;
        m_caret = 0;
        run();
    }
    void placeCaret(int position) override
    {
        m_caret = std::clamp(position, 0, static_cast<int>(m_text.size()));
    }

    void run()
    {
        ++m_depth;
        m_deepest = std::max(m_deepest, m_depth);
        applyCountRules(*this, m_upper);
        --m_depth;
    }

    RepairedField result() const { return {m_text, m_caret, m_deepest}; }

private:
    std::u16string m_text;
    int m_caret;
    int m_upper;
    int m_depth = 0, m_deepest = 0;
};

} // namespace

// An empty text is written as "0" and then, in a nested run, as "1", which gives a depth of 3.
RepairedField repairField(std::u16string_view text, int caret, int upper)
{
    SimulatedField field(text, caret, upper);
    field.run();
    return field.result();
}

std::optional<std::u16string> spinnerStep(std::u16string_view fieldText, int direction, int minimum, int maximum)
{
    // Summed in 64 bits, so a step up from the largest int cannot overflow.
    const std::int64_t next = std::int64_t{readCount(fieldText)} + direction;
    if (next < minimum || next > maximum)
        return std::nullopt;
    return numberText(next);
}

} // namespace calc
