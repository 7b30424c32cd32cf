/*
 * Turns the bytes of a tariff spreadsheet saved as CSV into a checked TariffFile, or into the
 * first error met with its line and cell, and turns a TariffFile into the Tariff that pricing
 * reads. The bytes are decoded to code points, cut into numbered lines and then into rows of
 * cells; readTariff finds each row by its folded name, so the rows may stand in any order. The
 * bracket row is still read before the price rows, because its length says how many prices each of
 * them must hold. Prices stay decimal, as whole units and a count of places, until tariffOf
 * divides them into doubles. In an error, line or cell 0 means that no place can be named.
 */
#include "tariffcsv.h"

#include "pricing.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace calc {

// Divides the units by ten to the number of places: 57,44 is kept as 5744 with 2 places and gives
// 5744 / 100. What readDecimal lets through has at most 15 digits and 4 places, which keeps both
// numbers exact.
double Decimal::value() const
{
    // Both are exact in a double, and IEEE division rounds once: the nearest double.
    std::int64_t scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    return static_cast<double>(units) / static_cast<double>(scale);
}

// Writes the number with a decimal point and all its places, so 150 units with 2 places give
// "1.50", trailing zero included.
std::string Decimal::text() const
{
    std::string digits = std::to_string(units);
    if (places == 0)
        return digits;
    // Zeros in front make sure a digit stands before the point: 5 units with 2 places become
    // "005", then "0.05".
    if (static_cast<int>(digits.size()) <= places)
        digits.insert(0, static_cast<std::size_t>(places + 1) - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(places), 1, '.');
    return digits;
}

namespace {

using Error = TariffError;

// windows-1251's upper half, as Unicode.
constexpr std::array<char32_t, 128> Cp1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C,
    0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A,
    0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9,
    0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415,
    0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431,
    0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D,
    0x044E, 0x044F,
};

// The text as code points: UTF-8 (a BOM dropped) where it is valid UTF-8, windows-1251 otherwise.
std::u32string decode(std::string_view bytes)
{
    // A BOM left in place would become part of the first row's name, which would then match no
    // known row.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::u32string text;
    bool utf8 = true;
    // The encoding is decided for the whole text: one malformed sequence anywhere ends this loop
    // and sends every byte through the windows-1251 table.
    for (std::size_t i = 0; i < bytes.size() && utf8;) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte's top bits give the length of the sequence; 0 marks a byte that cannot
        // start one, such as a stray continuation byte.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > bytes.size()) {
            utf8 = false;
            break;
        }
        // The mask keeps the lead's payload bits, 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. Bytes D0 90 give 0x10, then 0x10 << 6 | 0x10 = 0x410.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                utf8 = false;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code each length may carry, indexed by length. A code below it is an
        // overlong form, which UTF-8 forbids, as it does surrogates and codes above 0x10FFFF.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            utf8 = false;
        text += code;
        i += static_cast<std::size_t>(length);
    }
    if (utf8)
        return text;
    // Drops what was decoded before the bad sequence, so that no character comes out twice.
    text.clear();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text += b < 0x80 ? char32_t{b} : Cp1251[b - 0x80];
    }
    return text;
}

// The way back from decode, for names and messages: they come out as UTF-8 even when the file was
// windows-1251.
std::string utf8(std::u32string_view text)
{
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Besides the space and the tab, takes the no-break space and the narrow no-break space, which
// spreadsheets put between groups of digits. A tab may also be the cell separator, so splitCells
// has to test for that first.
bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x202F;
}

std::u32string trimmed(std::u32string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::u32string(text);
}

// A row's name as it is compared: lower case, Latin letters that look Cyrillic made Cyrillic
// (a spreadsheet's "A5" is the design's "А5"), blanks single.
std::u32string folded(std::u32string_view name)
{
    std::u32string out;
    for (char32_t c : trimmed(name)) {
        // Capitals go first, so the switch below needs lower-case letters alone. Ё lies outside
        // the range А to Я and has its own distance to its small letter.
        if (c >= U'A' && c <= U'Z')
            c += 0x20;
        else if (c >= 0x0410 && c <= 0x042F)
            c += 0x20;
        else if (c == 0x0401)
            c = 0x0451;
        // A Latin "A5" arrives here as "a5" and leaves with the Cyrillic а, equal to the first of
        // FormatNames.
        switch (c) {
        case U'a': c = 0x0430; break;
        case U'c': c = 0x0441; break;
        case U'e': c = 0x0435; break;
        case U'k': c = 0x043A; break;
        case U'm': c = 0x043C; break;
        case U'o': c = 0x043E; break;
        case U'p': c = 0x0440; break;
        case U'x': c = 0x0445; break;
        case U'y': c = 0x0443; break;
        default: break;
        }
        // The name was trimmed, so a blank here stands between words; a run of them, no-break
        // spaces included, leaves a single plain space.
        if (isBlank(c)) {
            if (!out.empty() && out.back() == U' ')
                continue;
            c = U' ';
        }
        out += c;
    }
    return out;
}

// A line of the file that holds data. The line number counts from 1 and includes skipped lines;
// cells has at least one element, so cells[0] may be read without a check.
struct Row {
    int line = 0;
    std::vector<std::u32string> cells; // the first is the row's name
};

// One line's cells; a quoted cell may hold the separator, and "" stands for one quote.
std::optional<std::vector<std::u32string>> splitCells(std::u32string_view line, char32_t separator)
{
    std::vector<std::u32string> cells;
    std::size_t i = 0;
    // One turn for each cell. A line that ends in a separator gets one more, empty cell, which the
    // trimming at the end takes off again.
    for (;;) {
        std::u32string cell;
        // Blanks before a cell are skipped so that an opening quote after them is still seen. The
        // separator is excepted because in a tab-separated line skipping it would swallow empty
        // cells.
        while (i < line.size() && isBlank(line[i]) && line[i] != separator)
            ++i;
        if (i < line.size() && line[i] == U'"') {
            ++i;
            for (;;) {
                // The line ended inside the quotes. The text was already cut at line feeds, so a
                // quoted cell cannot run on to the next line.
                if (i >= line.size())
                    return std::nullopt;
                if (line[i] == U'"') {
                    // Two quotes in a row are one quote of the text, and the cell goes on; a
                    // single one closes it. So "a ""b""" within its outer quotes reads as a "b".
                    if (i + 1 < line.size() && line[i + 1] == U'"') {
                        cell += U'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += line[i++];
            }
            // After the closing quote nothing but blanks may come before the next separator.
            while (i < line.size() && line[i] != separator) {
                if (!isBlank(line[i]))
                    return std::nullopt;
                ++i;
            }
        } else {
            while (i < line.size() && line[i] != separator)
                cell += line[i++];
        }
        cells.push_back(trimmed(cell));
        if (i >= line.size())
            break;
        ++i; // the separator
    }
    // A spreadsheet pads short rows with empty cells.
    while (cells.size() > 1 && cells.back().empty())
        cells.pop_back();
    // Empty cells between filled ones stay, since a value's position ties it to its column:
    // "a;;b;;" gives "a", "" and "b".
    return cells;
}

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

std::string inQuotes(std::u32string_view cell)
{
    // Appended rather than added to a literal, which GCC 12 at -O3 warns of wrongly (-Wrestrict).
    std::string out(1, '"');
    out += utf8(cell);
    out += '"';
    return out;
}

// A price or a charge as written: digits, then a decimal comma or point and up to four digits.
std::variant<Decimal, std::string> readDecimal(std::u32string_view cell)
{
    if (cell.empty())
        return std::string("no number where one is needed");
    // The first pass sorts the characters without computing anything, so that the message names
    // the likely cause. "1 000,5" and "1.000,50" both end as a thousands separator, the first for
    // its blank, the second for its two separators.
    int separators = 0;
    bool blank = false;
    if (cell.front() == U'+')
        return "a sign before a number: " + inQuotes(cell);
    for (const char32_t c : cell) {
        if (c == U',' || c == U'.')
            ++separators;
        else if (isBlank(c) || c == U'\'')
            blank = true;
        else if (c == U'-' || c == 0x2212)
            return "a number below 0: " + inQuotes(cell);
        else if (!isDigit(c))
            return "not a number (a letter or a sign in it): " + inQuotes(cell);
    }
    if (blank || separators > 1)
        return "a thousands separator in " + inQuotes(cell) + ": write the number with its decimal comma alone, as 1000,5";
    // The second pass collects the digits into one integer and counts those after the separator:
    // "57,44" gives units 5744 and places 2.
    Decimal decimal;
    bool afterPoint = false;
    int digits = 0;
    for (const char32_t c : cell) {
        if (c == U',' || c == U'.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint && ++decimal.places > 4)
            return "more than four decimal places in " + inQuotes(cell);
        // Fifteen digits, leading zeros among them, keep the units below 10^15, within 64 bits and
        // exactly representable in a double.
        if (++digits > 15)
            return "too many digits in " + inQuotes(cell);
        decimal.units = decimal.units * 10 + (c - U'0');
    }
    // A separator needs a digit on both sides, so "5,", ",5" and a lone "," are refused.
    if (digits == 0 || (afterPoint && decimal.places == 0) || cell.front() == U',' || cell.front() == U'.')
        return "not a number: " + inQuotes(cell);
    return decimal;
}

// Reads digits alone, with no sign, blank or separator; bracket bounds, the parts of a date and
// the VAT rate all come through here.
std::optional<int> readWhole(std::u32string_view cell)
{
    // Nine digits at most, 999999999, fit a 32-bit int, so the sum below cannot overflow.
    if (cell.empty() || cell.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char32_t c : cell) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + static_cast<int>(c - U'0');
    }
    return value;
}

std::optional<Date> readDate(std::u32string_view cell)
{
    // DD.MM.YYYY, as a Russian spreadsheet writes a date.
    if (cell.size() != 10 || cell[2] != U'.' || cell[5] != U'.')
        return std::nullopt;
    // The fixed positions require leading zeros: "1.2.2027" has already failed on its length.
    // Whether the three numbers make a real day is left to isCalendarDate.
    const auto day = readWhole(cell.substr(0, 2));
    const auto month = readWhole(cell.substr(3, 2));
    const auto year = readWhole(cell.substr(6, 4));
    if (!day || !month || !year)
        return std::nullopt;
    const Date date{*year, *month, *day};
    if (!isCalendarDate(date))
        return std::nullopt;
    return date;
}

// The names are spelled as folded leaves them, lower case and Cyrillic, or no row would match.
// Their positions are the format, paper and cover indices of sheetPrices and coverPrices, so
// moving a name moves its prices.
constexpr std::u32string_view FormatNames[] = {U"а5", U"а4", U"а3"};
constexpr const char *FormatShown[] = {"А5", "А4", "А3"};
constexpr std::u32string_view PaperNames[] = {U"газетная", U"офсетная"};
constexpr std::u32string_view CoverNames[] = {U"хром-эрзац", U"картон"};

} // namespace

// Stops at the first fault and returns it; a TariffFile comes back only when every check has
// passed. Unknown and repeated rows are looked for before any value is read.
std::variant<TariffFile, TariffError> readTariff(std::string_view bytes)
{
    // The lines below are views into this text, so it has to outlive them; the rows later take
    // copies of their cells.
    const std::u32string text = decode(bytes);
    // The lines, each with its number.
    std::vector<std::pair<int, std::u32string_view>> lines;
    {
        std::u32string_view rest = text;
        int number = 0;
        // The test for 0 lets an empty text through once; it adds no line and is reported below as
        // holding no tariff.
        while (!rest.empty() || number == 0) {
            ++number;
            const std::size_t end = rest.find(U'\n');
            std::u32string_view line = rest.substr(0, end);
            rest = end == std::u32string_view::npos ? std::u32string_view() : rest.substr(end + 1);
            if (!line.empty() && line.back() == U'\r')
                line.remove_suffix(1);
            const std::u32string content = trimmed(line);
            // Blank lines and comments are left out but have been counted, so an error names the
            // line an editor shows. The untrimmed line is kept, since a leading tab may stand for
            // an empty first cell.
            if (!content.empty() && content.front() != U'#')
                lines.emplace_back(number, line);
            if (end == std::u32string_view::npos)
                break;
        }
    }
    if (lines.empty())
        return Error{0, 0, "the file holds no tariff"};
    // The separator the spreadsheet used: ";" or a tab wherever there is one, else ",".
    char32_t separator = U',';
    // A semicolon settles it at once, while after a tab the search goes on, because a later line
    // may still hold a semicolon. The comma comes last since it is also the decimal sign: in "А5
    // газетная;1,5;1,2" it belongs to the prices.
    for (const auto &[number, line] : lines) {
        if (line.find(U';') != std::u32string_view::npos) {
            separator = U';';
            break;
        }
        if (line.find(U'\t') != std::u32string_view::npos)
            separator = U'\t';
    }

    std::vector<Row> rows;
    for (const auto &[number, line] : lines) {
        auto cells = splitCells(line, separator);
        if (!cells)
            return Error{number, 0, "a quote that is not closed, or text after a closing quote"};
        // A comment a spreadsheet saved in quotes is a comment still.
        if (!(*cells)[0].empty() && (*cells)[0].front() == U'#')
            continue;
        rows.push_back({number, std::move(*cells)});
    }
    // Each row once, found by its name.
    std::vector<std::u32string> seen;
    // Names are compared folded, so a Latin "A5" and a Cyrillic "А5" count as the same row.
    // Without this check find would silently take the first of the two.
    for (const Row &row : rows) {
        const std::u32string name = folded(row.cells[0]);
        for (const auto &earlier : seen) {
            if (earlier == name)
                return Error{row.line, 1, "the row " + inQuotes(row.cells[0]) + " a second time"};
        }
        seen.push_back(name);
    }
    // Expects the name already folded. The pointer leads into rows, which must not change from
    // here on.
    const auto find = [&](std::u32string_view name) -> const Row * {
        for (const Row &row : rows) {
            if (folded(row.cells[0]) == name)
                return &row;
        }
        return nullptr;
    };

    TariffFile file;
    // Every row must be one the tariff knows.
    for (const Row &row : rows) {
        // A misspelt name is reported here at its own line, rather than later as a missing row
        // with no line. A format alone names its row of cover prices; a format and a paper name a
        // row of sheet prices.
        const std::u32string name = folded(row.cells[0]);
        bool known = name == U"тариф" || name == U"заказ" || name == U"листов в тираже от" || name == U"обложка"
            || name == U"действует с" || name == U"действует до" || name == U"ндс";
        for (const auto format : FormatNames) {
            known = known || name == format;
            for (const auto paper : PaperNames)
                known = known || name == std::u32string(format) + U" " + std::u32string(paper);
        }
        if (!known)
            return Error{row.line, 1, "a row the tariff does not know: " + inQuotes(row.cells[0])};
    }
    // Exactly `count` values after the row's name.
    const auto counted = [](const Row &row, std::size_t count, const char *what) -> std::optional<Error> {
        // Cells are counted from 1 and the name is the first. With 3 values needed and 2 given the
        // row has 3 cells, so the error points at cell 4, the first one missing; for a surplus,
        // count + 2 is the first value too many.
        if (row.cells.size() - 1 < count)
            return Error{row.line, static_cast<int>(row.cells.size()) + 1,
                         "a missing " + std::string(what) + ": " + std::to_string(count) + " needed, "
                             + std::to_string(row.cells.size() - 1) + " given"};
        if (row.cells.size() - 1 > count)
            return Error{row.line, static_cast<int>(count) + 2,
                         "an extra " + std::string(what) + ": " + std::to_string(count) + " needed, "
                             + std::to_string(row.cells.size() - 1) + " given"};
        return std::nullopt;
    };
    // A row the tariff needs, with `count` values after its name (any number for 0).
    struct Found {
        // Set whenever error is empty, so callers test the error and then use the row.
        const Row *row = nullptr;
        std::optional<Error> error;
    };
    // Takes the name twice: folded for the search, and as the tariff spells it for the message.
    const auto required = [&](std::u32string_view name, const std::string &shown, std::size_t count,
                              const char *what) -> Found {
        const Row *row = find(name);
        if (!row)
            return {nullptr, Error{0, 0, "no row \"" + shown + "\""}};
        if (count > 0) {
            if (auto wrong = counted(*row, count, what))
                return {row, wrong};
        }
        return {row, std::nullopt};
    };

    if (const Row *row = find(U"тариф")) {
        if (auto wrong = counted(*row, 1, "name"))
            return *wrong;
        file.name = utf8(row->cells[1]);
    }

    // The brackets, by their lowest total of sheets in the run.
    const Found boundsRow = required(U"листов в тираже от", "Листов в тираже от", 0, "");
    if (boundsRow.error)
        return *boundsRow.error;
    const Row &bounds = *boundsRow.row;
    file.brackets = static_cast<int>(bounds.cells.size()) - 1;
    // The row was asked for with a count of 0, which accepts any number of values: its own length
    // sets the number of brackets.
    if (file.brackets < 1)
        return Error{bounds.line, 2, "no bracket: the first is 1"};
    // Has to come before the loop, which fills lowerBounds by index. The 17th bound stands in cell
    // 18, after the name and 16 others.
    if (file.brackets > MaxBrackets)
        return Error{bounds.line, MaxBrackets + 2, "more than 16 brackets"};
    for (int i = 0; i < file.brackets; ++i) {
        const auto &cell = bounds.cells[static_cast<std::size_t>(i) + 1];
        const auto bound = readWhole(cell);
        // No run can hold more sheets than the largest journal in the largest quantity, so a
        // higher bound could not be reached.
        if (!bound || *bound < 1 || *bound > MaxSheets * MaxQuantity)
            return Error{bounds.line, i + 2, "not a whole number of sheets from 1 to 3000000: " + inQuotes(cell)};
        // A total below the first bound would fall in the last bracket, so a first bound above 1
        // would give the smallest runs the price of the largest.
        if (i == 0 && *bound != 1)
            return Error{bounds.line, 2, "the first bracket must start at 1 sheet, not " + utf8(cell)};
        // Equal bounds are refused too, as a bracket between them would be empty: 1, 100, 100
        // fails at cell 4.
        if (i > 0 && *bound <= file.lowerBounds[i - 1])
            return Error{bounds.line, i + 2, "the brackets' bounds do not increase: " + utf8(cell) + " after "
                                                 + std::to_string(file.lowerBounds[i - 1])};
        file.lowerBounds[i] = *bound;
    }

    // A price: a decimal above 0 and at most `most` roubles.
    const auto price = [](const Row &row, std::size_t cell, double most, Decimal &into) -> std::optional<Error> {
        // Here cell is an index into the row, where 0 is the name; messages count from 1, hence
        // the + 1.
        const auto read = readDecimal(row.cells[cell]);
        if (auto *what = std::get_if<std::string>(&read))
            return Error{row.line, static_cast<int>(cell) + 1, *what};
        into = std::get<Decimal>(read);
        // Tested on the units, so "0,00" is refused as well as "0".
        if (into.units == 0)
            return Error{row.line, static_cast<int>(cell) + 1, "a price of 0"};
        if (into.value() > most)
            return Error{row.line, static_cast<int>(cell) + 1,
                         "a price above what it can cost (" + std::to_string(static_cast<int>(most)) + " roubles): "
                             + inQuotes(row.cells[cell])};
        return std::nullopt;
    };

    // Each of the six rows must hold exactly one price for each bracket, in the same column as
    // that bracket's bound.
    for (int format = 0; format < 3; ++format) {
        for (int paper = 0; paper < 2; ++paper) {
            const std::u32string name = std::u32string(FormatNames[format]) + U" " + std::u32string(PaperNames[paper]);
            const std::string shown = std::string(FormatShown[format]) + (paper == 0 ? " газетная" : " офсетная");
            const Found found = required(name, shown, static_cast<std::size_t>(file.brackets), "price");
            if (found.error)
                return *found.error;
            const Row &row = *found.row;
            for (int bracket = 0; bracket < file.brackets; ++bracket) {
                if (auto wrong = price(row, static_cast<std::size_t>(bracket) + 1, MostPerSheet,
                                       file.sheetPrices[format][paper][bracket]))
                    return *wrong;
            }
        }
    }

    // The covers: the header names the columns, in either order.
    const Found coverHeader = required(U"обложка", "Обложка", 2, "cover's name");
    if (coverHeader.error)
        return *coverHeader.error;
    const Row &header = *coverHeader.row;
    // The cell in which each cover's prices stand; 0 means not met yet, which is unambiguous
    // because cell 0 is the row's name. A header "Обложка;картон;хром-эрзац" gives 2 and 1.
    int column[2] = {0, 0};
    for (int cell = 1; cell <= 2; ++cell) {
        const std::u32string name = folded(header.cells[static_cast<std::size_t>(cell)]);
        const int cover = name == CoverNames[0] ? 0 : name == CoverNames[1] ? 1 : -1;
        if (cover < 0)
            return Error{header.line, cell + 1, "a cover the tariff does not know: "
                                                    + inQuotes(header.cells[static_cast<std::size_t>(cell)])
                                                    + " (хром-эрзац or картон)"};
        if (column[cover] != 0)
            return Error{header.line, cell + 1, "the cover " + inQuotes(header.cells[static_cast<std::size_t>(cell)])
                                                    + " a second time"};
        column[cover] = cell;
    }
    // Two header cells, neither unknown nor repeated, have filled both columns, so no index here
    // is 0.
    for (int format = 0; format < 3; ++format) {
        const Found found = required(FormatNames[format], FormatShown[format], 2, "cover price");
        if (found.error)
            return *found.error;
        const Row &row = *found.row;
        for (int cover = 0; cover < 2; ++cover) {
            if (auto wrong = price(row, static_cast<std::size_t>(column[cover]), MostPerCover,
                                   file.coverPrices[format][cover]))
                return *wrong;
        }
    }

    // The order charge, spread over the run's journals in whole roubles.
    const Found chargeRow = required(U"заказ", "Заказ", 1, "order charge");
    if (chargeRow.error)
        return *chargeRow.error;
    const Row &charge = *chargeRow.row;
    // Read without the price check, so a charge of 0 is allowed.
    const auto read = readDecimal(charge.cells[1]);
    if (auto *what = std::get_if<std::string>(&read))
        return Error{charge.line, 2, *what};
    file.orderCharge = std::get<Decimal>(read);
    // Takes off decimal zeros one at a time: "500,00" goes from 50000 to 5000 to 500. "500,50"
    // becomes 5005 and then fails on its last digit.
    for (; file.orderCharge.places > 0; --file.orderCharge.places) {
        if (file.orderCharge.units % 10 != 0)
            return Error{charge.line, 2, "the order charge is in whole roubles: " + inQuotes(charge.cells[1])};
        file.orderCharge.units /= 10;
    }
    // The limit also lets tariffOf turn the charge into an int without loss.
    if (file.orderCharge.units > 1000000)
        return Error{charge.line, 2, "an order charge above 1000000 roubles: " + inQuotes(charge.cells[1])};

    // When the prices hold, and whether they include VAT.
    for (const auto &[name, into] : {std::pair{U"действует с", &file.validFrom}, std::pair{U"действует до", &file.validUntil}}) {
        const Row *row = find(name);
        if (!row)
            continue;
        if (auto wrong = counted(*row, 1, "date"))
            return *wrong;
        *into = readDate(row->cells[1]);
        if (!*into)
            return Error{row->line, 2, "not a day of the calendar as DD.MM.YYYY: " + inQuotes(row->cells[1])};
    }
    // The same day in both is allowed and makes a tariff of one day. The row must exist here,
    // since validUntil was read from it.
    if (file.validFrom && file.validUntil && *file.validUntil < *file.validFrom)
        return Error{find(U"действует до")->line, 2, "the prices hold until a day before they start to hold"};
    if (const Row *row = find(U"ндс")) {
        if (auto wrong = counted(*row, 1, "VAT"))
            return *wrong;
        // Folding lets "Без НДС" match in any case, and turns every kind of blank before the
        // percent sign into the plain space stripped below.
        const std::u32string vat = folded(row->cells[1]);
        if (vat == U"без ндс") {
            file.vat = Vat::Exempt;
        } else {
            std::u32string_view rate = vat;
            if (!rate.empty() && rate.back() == U'%')
                rate.remove_suffix(1);
            while (!rate.empty() && rate.back() == U' ')
                rate.remove_suffix(1);
            const auto percent = readWhole(rate);
            // The percent sign is required, so a bare "22" is refused. It is tested last because a
            // valid number proves that the text is not empty, which back() needs.
            if (!percent || *percent < 1 || *percent > 99 || vat.back() != U'%')
                return Error{row->line, 2, "a VAT the tariff does not know: " + inQuotes(row->cells[1])
                                               + " (\"без НДС\", or a whole rate such as \"22 %\")"};
            file.vat = Vat::Included;
            file.vatPercent = *percent;
        }
    }
    return file;
}

std::variant<TariffFile, std::string> readTariffFile(const std::string &path)
{
    // Binary mode hands the bytes on unchanged; readTariff removes the CR of a CR LF itself.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return path + ": cannot be read";
    std::ostringstream bytes;
    // An empty file puts nothing into the stream, and readTariff then answers that it holds no
    // tariff.
    bytes << in.rdbuf();
    auto read = readTariff(bytes.str());
    if (auto *file = std::get_if<TariffFile>(&read))
        return std::move(*file);
    const TariffError &error = std::get<TariffError>(read);
    // Builds "path:12: cell 3: what is wrong", leaving out the line or the cell where it is 0.
    std::string said = path;
    if (error.line > 0)
        said.append(":").append(std::to_string(error.line));
    if (error.cell > 0)
        said.append(": cell ").append(std::to_string(error.cell));
    return said.append(": ").append(error.what);
}

// Sums up in one line the terms the file states, such as "Журналы", valid from 01.01.2027, VAT 22
// % included. What the file leaves unsaid is left out, save that a missing name shows as
// (unnamed).
std::string tariffTerms(const TariffFile &file)
{
    const auto day = [](const Date &date) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
        return std::string(text);
    };
    // Appended piece by piece: GCC 12 warns of "literal" + std::string where there is no fault.
    std::string text = file.name.empty() ? std::string("(unnamed)") : '"' + file.name + '"';
    if (file.validFrom)
        text.append(", valid from ").append(day(*file.validFrom));
    if (file.validUntil)
        text.append(", valid until ").append(day(*file.validUntil));
    if (file.vat == Vat::Exempt)
        text.append(", no VAT");
    else if (file.vat == Vat::Included)
        text.append(", VAT ").append(std::to_string(file.vatPercent)).append(" % included");
    return text;
}

Tariff tariffOf(const TariffFile &file)
{
    // The braces zero the whole value, so entries past the last bracket hold 0 rather than
    // garbage.
    Tariff tariff{};
    tariff.brackets = file.brackets;
    for (int bracket = 0; bracket < file.brackets; ++bracket) {
        tariff.lowerBounds[bracket] = file.lowerBounds[bracket];
        for (int format = 0; format < 3; ++format) {
            for (int paper = 0; paper < 2; ++paper)
                tariff.sheetPrices[format][paper][bracket] = file.sheetPrices[format][paper][bracket].value();
        }
    }
    for (int format = 0; format < 3; ++format) {
        for (int cover = 0; cover < 2; ++cover)
            tariff.coverPrices[format][cover] = file.coverPrices[format][cover].value();
    }
    // Exact, since readTariff has brought the charge to 0 places and at most 1000000.
    tariff.orderCharge = static_cast<int>(file.orderCharge.units);
    // The name is not carried over: Tariff points at UTF-16 text it does not own, while file.name
    // is a UTF-8 string that lives only as long as the file value.
    tariff.name = nullptr;
    // Tariff has no optional days, so Date{} stands for one the file does not give.
    tariff.validFrom = file.validFrom.value_or(Date{});
    tariff.validUntil = file.validUntil.value_or(Date{});
    tariff.vat = file.vat;
    tariff.vatPercent = file.vatPercent;
    return tariff;
}

} // namespace calc
