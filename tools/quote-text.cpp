// Prints, line by line, the plain text of the window's quote of a journal, as the printed page
// lays it out: the page's tests compare the page's printed quote with it.
//
//   quote-text FORMAT ORIENTATION PAPER COVER SHEETS QUANTITY SEPARATOR
#include "coretext.h"
#include "quote.h"
#include "quotedocument.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 8) {
        std::fputs("usage: quote-text FORMAT ORIENTATION PAPER COVER SHEETS QUANTITY SEPARATOR\n", stderr);
        return 2;
    }
    const calc::JournalChoice choice{args[1].toInt(), args[2].toInt(), args[3].toInt(), args[4].toInt()};
    const calc::Journal journal{choice.format, choice.paper, choice.cover, args[5].toInt(), args[6].toInt()};
    const QDate today = QDate::currentDate();
    const auto quote = calc::makeQuote(journal, choice, toCore(args[5]), toCore(args[6]), toCore(args[7]),
                                       {today.year(), today.month(), today.day()});
    if (!quote)
        return 1;
    std::fputs(quoteDocument(*quote)->toPlainText().toUtf8().constData(), stdout);
    std::fputs("\n", stdout);
    return 0;
}
