// Makes the shop's tariff file into the core's source, when the program is built:
//   tariff-source TARIFF.csv shoptariff.cpp
// A file with a fault stops the build: its line, its cell and what is wrong, in plain words. The
// prices go into the source as the decimals they were written as, so the compiler makes each the
// double nearest to it, on every target alike.
#include "tariffcsv.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// A C++ string literal of UTF-8 text, every byte outside plain ASCII escaped.
std::string literal(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\' || c == '?') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A char16_t literal of UTF-8 text: plain ASCII as it is, every other letter by its code point.
std::string literal16(const std::string &utf8)
{
    std::string out = "u\"";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            point = point << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        char escaped[16];
        if (point >= 0x20 && point < 0x7F && point != '"' && point != '\\' && point != '?')
            escaped[0] = static_cast<char>(point), escaped[1] = 0;
        else if (point < 0x80)
            std::snprintf(escaped, sizeof escaped, "\\%03o", static_cast<unsigned>(point));
        else
            std::snprintf(escaped, sizeof escaped, point > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(point));
        out += escaped;
    }
    return out + "\"";
}

std::string dateSource(const std::optional<calc::Date> &date)
{
    if (!date)
        return "{}";
    return std::string("{").append(std::to_string(date->year)).append(", ").append(std::to_string(date->month))
        .append(", ").append(std::to_string(date->day)).append("}");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: tariff-source TARIFF.csv shoptariff.cpp\n";
        return 2;
    }
    const std::string path = argv[1];
    const auto read = calc::readTariffFile(path);
    if (const auto *error = std::get_if<std::string>(&read)) {
        std::cerr << *error << '\n';
        return 1;
    }
    const calc::TariffFile &file = std::get<calc::TariffFile>(read);

    const std::string quotedPath = literal(path);
    std::ostringstream source;
    source << "// Made from " << quotedPath.substr(1, quotedPath.size() - 2)
           << " by tariff-source: change the file, not this.\n#include \"tariff.h\"\n\nnamespace calc {\n\n"
           << "const Tariff ShopTariff = {\n    " << file.brackets << ",\n    {";
    for (int i = 0; i < file.brackets; ++i)
        source << (i ? ", " : "") << file.lowerBounds[i];
    source << "},\n    {\n";
    for (const auto &format : file.sheetPrices) {
        source << "        {";
        for (int paper = 0; paper < 2; ++paper) {
            source << (paper ? ", " : "") << '{';
            for (int bracket = 0; bracket < file.brackets; ++bracket)
                source << (bracket ? ", " : "") << format[paper][bracket].text();
            source << '}';
        }
        source << "},\n";
    }
    source << "    },\n    {";
    for (int format = 0; format < 3; ++format) {
        source << (format ? ", " : "") << '{' << file.coverPrices[format][0].text() << ", "
               << file.coverPrices[format][1].text() << '}';
    }
    constexpr const char *vats[] = {"Vat::Unsaid", "Vat::Exempt", "Vat::Included"};
    source << "},\n    " << file.orderCharge.text() << ",\n    " << literal16(file.name) << ",\n    "
           << dateSource(file.validFrom) << ",\n    " << dateSource(file.validUntil) << ",\n    "
           << vats[static_cast<int>(file.vat)] << ",\n    " << file.vatPercent << ",\n};\n\n} // namespace calc\n";

    // Rewritten only when it changes, so that an unchanged tariff rebuilds nothing.
    const std::string out = argv[2];
    std::ifstream before(out, std::ios::binary);
    std::ostringstream old;
    if (before)
        old << before.rdbuf();
    if (!before || old.str() != source.str()) {
        std::ofstream write(out, std::ios::binary | std::ios::trunc);
        write << source.str();
        if (!write) {
            std::cerr << out << ": cannot be written\n";
            return 1;
        }
    }

    // What the build takes, said where it is built.
    std::cout << "tariff " << calc::tariffTerms(file);
    std::cout << ", " << file.brackets << " brackets, order charge " << file.orderCharge.text() << '\n';
    return 0;
}
