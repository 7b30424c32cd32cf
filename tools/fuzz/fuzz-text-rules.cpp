// libFuzzer target for the text rules: reading a number, noun endings, the digit filter and a
// field's whole repair. Any input is fair: the bytes are read both as UTF-8 and as raw UTF-16
// code units, lone surrogates included. Checks what must hold for every text; a failure aborts.
#include "Unit2.h"
#include "inputrules.h"
#include "numbers.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// UTF-8 to UTF-16; a byte that starts no valid sequence becomes U+FFFD.
std::u16string fromUtf8(const std::uint8_t *data, std::size_t size)
{
    std::u16string out;
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t lead = data[i];
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= size;
        for (int k = 1; valid && k < length; ++k) {
            valid = (data[i + static_cast<std::size_t>(k)] >> 6) == 2;
            code = (code << 6) | (data[i + static_cast<std::size_t>(k)] & 0x3F);
        }
        if (!valid || code > 0x10FFFF) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += static_cast<std::size_t>(length);
    }
    return out;
}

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

// A field's repair ends on a count within its bounds, written plainly, with the caret inside.
void checkRepair(std::u16string_view text, int caret, int upper)
{
    const calc::RepairedField repaired = calc::repairField(text, caret, upper);
    const int count = calc::readCount(repaired.text);
    require(count >= 1 && count <= upper);
    require(repaired.text == calc::numberText(count));
    require(repaired.caret >= 0 && static_cast<std::size_t>(repaired.caret) <= repaired.text.size());
    require(repaired.depth >= 1 && repaired.depth <= 4);
    // A repaired field is left as it is.
    const calc::RepairedField again = calc::repairField(repaired.text, repaired.caret, upper);
    require(again.text == repaired.text && again.caret == repaired.caret && again.depth == 1);
}

void checkAll(std::u16string_view text, std::uint8_t control)
{
    checkNumber(text);
    checkEnding(text, static_cast<char16_t>(u'0' + control % 5));
    checkEnding(lastUnits(text, 3), static_cast<char16_t>(u'1' + control % 3));
    checkFilter(text, static_cast<int>(control) - 8);
    checkFilter(text, static_cast<int>(text.size()) * (control % 3) / 2);
    checkRepair(text, static_cast<int>(control) - 8, control % 2 ? calc::MaxSheets : calc::MaxQuantity);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t control = data[0];
    ++data;
    --size;
    checkAll(fromUtf8(data, size), control);
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    checkAll(units, control);
    return 0;
}
