// libFuzzer target for the text rules: reading a number, noun endings, the digit filter, a
// field's whole repair under any upper bound, and the spinner's step under any bounds. Any input
// is fair: the bytes are read both as UTF-8 and as raw UTF-16 code units, lone surrogates
// included. Checks what must hold for every text; a failure aborts.
//
// Input: a control byte; with its bit 0x40, four bytes of an upper bound and four of a spinner's
// lower bound follow; then the text.
#include "Unit2.h"
#include "fuzzsupport.h"
#include "inputrules.h"
#include "numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using fuzz::isDigit;
using fuzz::require;

std::u16string_view lastUnits(std::u16string_view text, std::size_t n)
{
    return text.substr(text.size() < n ? 0 : text.size() - n);
}

void checkNumber(std::u16string_view text)
{
    const int a = calc::textToInt(text, 7), b = calc::textToInt(text, -9);
    const bool readable = !(a == 7 && b == -9);
    if (readable)
        require(a == b); // a readable text does not depend on the default

    // Blanks, an optional sign and decimal digits: compare with the standard library.
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    std::string plain;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            plain += '-';
        ++i;
    }
    const std::size_t digitsStart = i;
    while (i < text.size() && isDigit(text[i]))
        plain += static_cast<char>(text[i++]);
    if (i == text.size() && i > digitsStart) {
        int expected = 0;
        const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), expected);
        if (error == std::errc() && end == plain.data() + plain.size())
            require(readable && a == expected);
        else
            require(!readable);
    }
}

void checkEnding(std::u16string_view text, char16_t kind)
{
    const std::u16string_view ending = calc::WordEnding(text, kind);
    const auto isOneOf = [&](std::initializer_list<std::u16string_view> endings) {
        for (const std::u16string_view e : endings) {
            if (ending == e)
                return true;
        }
        return false;
    };
    if (kind == u'1')
        require(isOneOf({u"", u"а", u"ов"}));
    else if (kind == u'2')
        require(isOneOf({u"", u"а", u"и"}));
    else if (kind == u'3')
        require(isOneOf({u"", u"ь", u"я", u"ей"}));
    else
        require(ending.empty());
    // Past a teen tail (which a hexadecimal tail such as "$F" can be), only a last digit gives
    // an ending.
    const int tail = calc::textToInt(lastUnits(text, 2), 0);
    if (text.empty() || (!isDigit(text.back()) && (tail < 11 || tail > 19)))
        require(ending.empty());
}

void checkFilter(std::u16string_view text, int caret)
{
    const calc::FilteredText filtered = calc::filterDigits(text, caret);
    std::u16string digits;
    for (const char16_t c : text) {
        if (isDigit(c))
            digits += c;
    }
    while (digits.size() > 1 && digits.front() == u'0')
        digits.erase(0, 1);
    require(filtered.text == digits);
    require(filtered.caret >= 0 && static_cast<std::size_t>(filtered.caret) <= filtered.text.size());
    require(calc::filterDigits(filtered.text, filtered.caret).text == filtered.text); // settled
    // What the fields do next: a count, never negative.
    require(calc::readCount(filtered.text) >= 0);
}

// A field's repair ends on a count within its bounds, written plainly, with the caret inside; an
// upper bound below 1 counts as 1.
void checkRepair(std::u16string_view text, int caret, int upper)
{
    const calc::RepairedField repaired = calc::repairField(text, caret, upper);
    const int count = calc::readCount(repaired.text);
    require(count >= 1 && count <= std::max(upper, 1));
    require(repaired.text == calc::numberText(count));
    require(repaired.caret >= 0 && static_cast<std::size_t>(repaired.caret) <= repaired.text.size());
    require(repaired.depth >= 1 && repaired.depth <= 4);
    // A repaired field is left as it is.
    const calc::RepairedField again = calc::repairField(repaired.text, repaired.caret, upper);
    require(again.text == repaired.text && again.caret == repaired.caret && again.depth == 1);
}

// A step is the shown count plus the direction, written plainly, when that lies within the bounds.
void checkStep(std::u16string_view text, int direction, int minimum, int maximum)
{
    const auto next = calc::spinnerStep(text, direction, minimum, maximum);
    const std::int64_t target = std::int64_t{calc::readCount(text)} + direction;
    require(next.has_value() == (target >= minimum && target <= maximum));
    if (next)
        require(*next == calc::numberText(target) && calc::readCount(*next) == target);
}

struct Bounds {
    int upper;   // of the field's repair
    int minimum; // of the spinner, whose maximum is upper
};

void checkAll(std::u16string_view text, std::uint8_t control, const Bounds &bounds)
{
    checkNumber(text);
    checkEnding(text, static_cast<char16_t>(u'0' + control % 5));
    checkEnding(lastUnits(text, 3), static_cast<char16_t>(u'1' + control % 3));
    checkFilter(text, static_cast<int>(control) - 8);
    checkFilter(text, static_cast<int>(text.size()) * (control % 3) / 2);
    checkRepair(text, static_cast<int>(control) - 8, bounds.upper);
    for (const int direction : {1, -1, static_cast<int>(control) - 128})
        checkStep(text, direction, bounds.minimum, bounds.upper);
}

int takeInt(const std::uint8_t *&data, std::size_t &size)
{
    std::uint32_t bits = 0;
    const std::size_t n = std::min<std::size_t>(size, 4);
    std::memcpy(&bits, data, n);
    data += n;
    size -= n;
    return static_cast<int>(bits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t control = data[0];
    ++data;
    --size;
    Bounds bounds{control % 2 ? calc::MaxSheets : calc::MaxQuantity, calc::MinSheets};
    if (control & 0x40) {
        bounds.upper = takeInt(data, size);
        bounds.minimum = takeInt(data, size);
    }
    checkAll(fuzz::fromUtf8(data, size), control, bounds);
    checkAll(fuzz::fromUnits({reinterpret_cast<const char *>(data), size}), control, bounds);
    return 0;
}
