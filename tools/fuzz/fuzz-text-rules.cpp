// libFuzzer target for the text rules: reading a number, noun endings and the digit filter.
// Any input is fair: the bytes are read both as UTF-8 and as raw UTF-16 code units, lone
// surrogates included. Checks what must hold for every text; a failure aborts.
#include "Unit2.h"
#include "inputrules.h"
#include "numbers.h"

#include <QString>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

void checkNumber(const QString &text)
{
    const int a = calc::textToInt(text, 7), b = calc::textToInt(text, -9);
    const bool readable = !(a == 7 && b == -9);
    if (readable)
        require(a == b); // a readable text does not depend on the default

    // Blanks, an optional sign and decimal digits: compare with the standard library.
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    std::string plain;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            plain += '-';
        ++i;
    }
    const qsizetype digitsStart = i;
    while (i < text.size() && isDigit(text[i]))
        plain += static_cast<char>(text[i++].unicode());
    if (i == text.size() && i > digitsStart) {
        int expected = 0;
        const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), expected);
        if (error == std::errc() && end == plain.data() + plain.size())
            require(readable && a == expected);
        else
            require(!readable);
    }
}

void checkEnding(const QString &text, QChar kind)
{
    const QString ending = calc::WordEnding(text, kind);
    const auto isOneOf = [&](std::initializer_list<const char16_t *> endings) {
        for (const char16_t *e : endings) {
            if (ending == QStringView(e))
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
        require(ending.isEmpty());
    // Past a teen tail (which a hexadecimal tail such as "$F" can be), only a last digit gives
    // an ending.
    const int tail = calc::textToInt(QStringView(text).right(2), 0);
    if (text.isEmpty() || (!isDigit(text.back()) && (tail < 11 || tail > 19)))
        require(ending.isEmpty());
}

void checkFilter(const QString &text, int caret)
{
    const calc::FilteredText filtered = calc::filterDigits(text, caret);
    QString digits;
    for (const QChar c : text) {
        if (isDigit(c))
            digits += c;
    }
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    require(filtered.text == digits);
    require(filtered.caret >= 0 && filtered.caret <= filtered.text.size());
    require(calc::filterDigits(filtered.text, filtered.caret).text == filtered.text); // settled
    // What the fields do next: a count, never negative.
    require(calc::readCount(filtered.text) >= 0);
}

void checkAll(const QString &text, std::uint8_t control)
{
    checkNumber(text);
    checkEnding(text, QChar(u'0' + control % 5));
    checkEnding(text.right(3), QChar(u'1' + control % 3));
    checkFilter(text, static_cast<int>(control) - 8);
    checkFilter(text, static_cast<int>(text.size()) * (control % 3) / 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t control = data[0];
    ++data;
    --size;
    checkAll(QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), control);
    QString units(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units[static_cast<qsizetype>(i / 2)] = QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    checkAll(units, control);
    return 0;
}
