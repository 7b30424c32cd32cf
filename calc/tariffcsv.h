#pragma once
// The shop's tariff as a spreadsheet saves it (data/tariff.csv): read, and checked so that no
// typo goes live. Every number is kept as the decimal it was written as; its double is the one
// nearest to that decimal, as the compiler makes of a literal.

#include "calendar.h"
#include "tariff.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace calc {

// A decimal of up to four places: units / 10^places.
struct Decimal {
    std::int64_t units = 0;
    int places = 0;
    double value() const;
    // As C++ and the file's reader write it: digits and a point ("2.5", "750").
    std::string text() const;
    bool operator==(const Decimal &) const = default;
};

struct TariffFile {
    std::string name; // UTF-8; empty when the file names none
    std::optional<Date> validFrom;
    std::optional<Date> validUntil;
    Vat vat = Vat::Unsaid;
    int vatPercent = 0; // with Vat::Included
    int brackets = 0;
    int lowerBounds[MaxBrackets] = {};
    Decimal sheetPrices[3][2][MaxBrackets] = {};
    Decimal coverPrices[3][2] = {}; // by format, and chrome-ersatz, cardboard
    Decimal orderCharge;
};

// What is wrong, and where: the line and the cell counted from 1 (cell 0: the line as a whole).
struct TariffError {
    int line = 0;
    int cell = 0;
    std::string what;
};

// The file's bytes: UTF-8 with or without a BOM, or windows-1251; ";" or tab between cells, or
// "," with decimal commas quoted; CR LF or LF.
std::variant<TariffFile, TariffError> readTariff(std::string_view bytes);

// The file at `path`, read as readTariff() reads it; or what is wrong, as the build says it:
// "PATH:LINE: cell N: what".
std::variant<TariffFile, std::string> readTariffFile(const std::string &path);

// The tariff's name, validity and VAT in words, as the build and the tools say them:
// "\"Весна 2026\", valid from 01.03.2026, valid until 31.05.2026, VAT 22 % included".
std::string tariffTerms(const TariffFile &file);

// The file's prices as the calculation takes them, each the double nearest to its decimal; the
// name is left to the file (none here).
Tariff tariffOf(const TariffFile &file);

// The most a sheet or a cover can cost: a price above it is a typo.
inline constexpr double MostPerSheet = 100;
inline constexpr double MostPerCover = 10000;

} // namespace calc
