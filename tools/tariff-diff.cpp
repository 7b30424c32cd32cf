// What a new tariff means to customers, before it goes live:
//   tariff-diff OLD.csv NEW.csv
// The tariffs' terms, the brackets, the order charge and the cover prices where they change, then
// the price of one journal under each at the usual journals, with the change in per cent; every
// rise above 25 % and every fall is marked. Both files are read as the build reads them and priced
// with the calculation's own steps.
#include "numbers.h"
#include "pricing.h"
#include "tariffcsv.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr const char *formatNames[] = {"А5", "А4", "А3"};
constexpr const char *paperNames[] = {"газетная", "офсетная"};
constexpr const char *coverNames[] = {"хром-эрзац", "картон"};
constexpr int usualSheets[] = {12, 24, 48, 96, 192, 300};
constexpr int usualCopies[] = {50, 100, 250, 500, 1000, 5000};
constexpr int markedRise = 25; // per cent

// A price as the fields show it, with a decimal comma: digits and the comma alone.
std::string money(std::int64_t hundredths)
{
    const std::u16string text = calc::priceText(hundredths, u",");
    return std::string(text.begin(), text.end());
}

std::string money(const calc::Decimal &decimal)
{
    std::string text = decimal.text();
    for (char &c : text) {
        if (c == '.')
            c = ',';
    }
    return text;
}

std::string bounds(const calc::TariffFile &file)
{
    std::string text;
    for (int i = 0; i < file.brackets; ++i)
        text.append(i ? " " : "").append(std::to_string(file.lowerBounds[i]));
    return text;
}

// The change in per cent with one decimal, from whole kopecks: "+12,3 %", "-0,4 %", "0 %".
std::string change(std::int64_t before, std::int64_t after)
{
    // Tenths of a per cent, to the nearest, halves away from zero.
    const std::int64_t difference = after - before;
    const std::int64_t magnitude = (std::llabs(difference) * 2000 + before) / (2 * before);
    if (magnitude == 0)
        return difference == 0 ? "0 %" : "~0 %";
    std::string text = difference > 0 ? "+" : "-";
    text += std::to_string(magnitude / 10);
    if (magnitude % 10 != 0)
        text.append(",").append(std::to_string(magnitude % 10));
    return text + " %";
}

std::string padded(const std::string &text, std::size_t width, bool right = true)
{
    std::size_t letters = 0; // UTF-8: count the letters, not the bytes
    for (const char c : text)
        letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const std::string blanks(letters < width ? width - letters : 0, ' ');
    return right ? blanks + text : text + blanks;
}

// The file, or nothing with what is wrong said.
std::optional<calc::TariffFile> read(const char *path)
{
    auto read = calc::readTariffFile(path);
    if (const auto *error = std::get_if<std::string>(&read)) {
        std::cerr << *error << '\n';
        return std::nullopt;
    }
    return std::move(std::get<calc::TariffFile>(read));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: tariff-diff OLD.csv NEW.csv\n";
        return 2;
    }
    const std::optional<calc::TariffFile> oldRead = read(argv[1]), newRead = read(argv[2]);
    if (!oldRead || !newRead)
        return 1;
    const calc::TariffFile &oldFile = *oldRead, &newFile = *newRead;
    const calc::Tariff before = calc::tariffOf(oldFile), after = calc::tariffOf(newFile);

    std::cout << "Old: " << argv[1] << ": " << calc::tariffTerms(oldFile) << '\n'
              << "New: " << argv[2] << ": " << calc::tariffTerms(newFile) << "\n\n";
    const auto changed = [](const char *what, const std::string &was, const std::string &is) {
        std::cout << what << ": " << (was == is ? is + " (unchanged)" : was + " -> " + is) << '\n';
    };
    changed("Brackets from (sheets in the run)", bounds(oldFile), bounds(newFile));
    changed("Order charge", money(oldFile.orderCharge), money(newFile.orderCharge));
    for (int format = 0; format < 3; ++format) {
        for (int cover = 0; cover < 2; ++cover) {
            const std::string what = std::string("Cover ") + formatNames[format] + " " + coverNames[cover];
            changed(what.c_str(), money(oldFile.coverPrices[format][cover]), money(newFile.coverPrices[format][cover]));
        }
    }

    // The journals, and what becomes of their prices.
    int rises = 0, falls = 0, journals = 0;
    std::ostringstream table;
    for (int format = 0; format < 3; ++format) {
        for (int paper = 0; paper < 2; ++paper) {
            for (int cover = 0; cover < 2; ++cover) {
                table << '\n'
                      << formatNames[format] << ' ' << paperNames[paper] << ", " << coverNames[cover] << '\n'
                      << padded("sheets", 8) << padded("copies", 8) << padded("old", 12) << padded("new", 12)
                      << padded("change", 10) << '\n';
                for (const int sheets : usualSheets) {
                    for (const int copies : usualCopies) {
                        const calc::Journal journal{format, paper, cover, sheets, copies};
                        const std::int64_t was = calc::calculatePrices(before, journal)->unitHundredths;
                        const std::int64_t is = calc::calculatePrices(after, journal)->unitHundredths;
                        ++journals;
                        std::string mark;
                        if (is < was) {
                            mark = "  FALL";
                            ++falls;
                        } else if ((is - was) * 100 > was * markedRise) {
                            mark = "  RISE above 25 %";
                            ++rises;
                        }
                        table << padded(std::to_string(sheets), 8) << padded(std::to_string(copies), 8)
                              << padded(money(was), 12) << padded(money(is), 12) << padded(change(was, is), 10)
                              << mark << '\n';
                    }
                }
            }
        }
    }
    std::cout << "\nOne journal's price at " << journals << " usual journals: " << rises
              << " rise above 25 %, " << falls << " fall.\n"
              << table.str();
    return 0;
}
