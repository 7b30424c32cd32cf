// Makes the shop's tariff file into the core's source, when the program is built:
//   tariff-source TARIFF.csv shoptariff.h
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

std::string dateText(const calc::Date &date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
}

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

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: tariff-source TARIFF.csv shoptariff.h\n";
        return 2;
    }
    const std::string path = argv[1];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ": cannot be read\n";
        return 1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto read = calc::readTariff(bytes.str());
    if (const auto *error = std::get_if<calc::TariffError>(&read)) {
        std::cerr << path;
        if (error->line > 0)
            std::cerr << ':' << error->line;
        if (error->cell > 0)
            std::cerr << ": cell " << error->cell;
        std::cerr << ": " << error->what << '\n';
        return 1;
    }
    const calc::TariffFile &file = std::get<calc::TariffFile>(read);

    const std::string quotedPath = literal(path);
    std::ostringstream source;
    source << "#pragma once\n// Made from " << quotedPath.substr(1, quotedPath.size() - 2)
           << " by tariff-source: change the file, not this.\n#include \"tariff.h\"\n\nnamespace calc {\n\n"
           << "inline constexpr Tariff ShopTariff = {\n    " << file.brackets << ",\n    {";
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
    source << "},\n    " << file.orderCharge.text() << ",\n};\n\n} // namespace calc\n";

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
    std::cout << "tariff " << (file.name.empty() ? std::string("(unnamed)") : "\"" + file.name + "\"");
    if (file.validFrom)
        std::cout << ", valid from " << dateText(*file.validFrom);
    if (file.validUntil)
        std::cout << ", valid until " << dateText(*file.validUntil);
    if (file.vat == calc::TariffFile::Vat::Exempt)
        std::cout << ", no VAT";
    else if (file.vat == calc::TariffFile::Vat::Included)
        std::cout << ", VAT " << file.vatPercent << " % included";
    std::cout << ", " << file.brackets << " brackets, order charge " << file.orderCharge.text() << '\n';
    return 0;
}
