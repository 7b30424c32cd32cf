// Writes two offers as the window hands them to the word processor, a quote of А4 96 л 300 шт
// and the comparison of three journals, prints their paths, and removes them as the window does
// at exit once its input ends: for the test that opens them in LibreOffice.
#include "comparison.h"
#include "quotedocument.h"
#include "numbers.h"
#include "quotefiles.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>
#include <iostream>
#include <string>
#include <tuple>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // a document's layout needs fonts
    const calc::Date date{2026, 12, 17};
    const auto quoteOf = [&](const calc::JournalChoice &choice, int sheets, int quantity) {
        return *calc::makeQuote({choice.format, choice.paper, choice.cover, sheets, quantity}, choice,
                                calc::numberText(sheets), calc::numberText(quantity), u",", date);
    };
    const calc::JournalChoice newsprint{}, offset{calc::FormatA4, calc::Portrait, calc::Offset},
        a5{calc::FormatA5, calc::Landscape, calc::Newsprint, calc::Cardboard};
    calc::Comparison comparison;
    for (const auto &[choice, sheets, quantity] :
         {std::tuple{newsprint, 96, 300}, {newsprint, 96, 3000}, {offset, 96, 300}, {a5, 12, 100}})
        comparison.toggle(quoteOf(choice, sheets, quantity));

    QuoteFiles files;
    QString error;
    const QString quote = files.write(*quoteDocument(quoteOf(newsprint, 96, 300)), QStringLiteral("quote"), &error);
    const QString compared =
        files.write(*comparisonDocument(comparison, QStringLiteral(","), date), QStringLiteral("comparison"), &error);
    if (quote.isEmpty() || compared.isEmpty()) {
        std::fprintf(stderr, "write-offers: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n%s\n", qPrintable(quote), qPrintable(compared));
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}
