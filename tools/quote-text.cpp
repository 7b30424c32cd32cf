// Prints, line by line, the plain text of the window's quote of a journal, as the printed page
// lays it out: the page's tests compare the page's printed quote with it. With --compare, the
// table of the comparison of the journals given, a row a line and its cells apart by tabs (a
// heading over two columns once), each journal added at each of its quantities in turn.
//
//   quote-text FORMAT ORIENTATION PAPER COVER SHEETS QUANTITY SEPARATOR
//   quote-text --compare SEPARATOR FORMAT,ORIENTATION,PAPER,COVER,SHEETS,QUANTITY[,QUANTITY...] ...
#include "comparison.h"
#include "coretext.h"
#include "quote.h"
#include "quotedocument.h"
#include "shop.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextDocument>

#include <cstdio>

namespace {

calc::Date today()
{
    const QDate date = QDate::currentDate();
    return {date.year(), date.month(), date.day()};
}

int printComparison(const QStringList &args)
{
    const QString separator = args[2];
    calc::Comparison comparison;
    for (const QString &journal : args.mid(3)) {
        const QStringList n = journal.split(u',');
        if (n.size() < 6)
            return 2;
        const calc::JournalChoice choice{n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()};
        for (const QString &quantity : n.mid(5)) {
            const auto quote = calc::makeQuote({choice.format, choice.paper, choice.cover, n[4].toInt(), quantity.toInt()},
                                               choice, toCore(n[4]), toCore(quantity), toCore(separator), today());
            if (!quote)
                return 1;
            comparison.toggle(*quote);
        }
    }
    for (const calc::QuoteBlock &block :
         calc::comparisonBlocks(comparison, toCore(separator), today(), links::siteHost(), links::orderEmail())) {
        if (block.kind != calc::QuoteBlock::Table)
            continue;
        for (std::size_t r = 0; r < block.rows.size(); ++r) {
            QStringList cells;
            for (std::size_t c = 0; c < block.rows[r].size(); ++c) {
                cells.append(toQt(block.rows[r][c]));
                for (const auto &span : block.spans) {
                    if (span.row == int(r) && span.column == int(c))
                        c += std::size_t(span.columns - 1);
                }
            }
            std::fputs((cells.join(u'\t') + u'\n').toUtf8().constData(), stdout);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == u"--compare")
        return printComparison(args);
    if (args.size() != 8) {
        std::fputs("usage: quote-text FORMAT ORIENTATION PAPER COVER SHEETS QUANTITY SEPARATOR\n"
                   "       quote-text --compare SEPARATOR FORMAT,ORIENTATION,PAPER,COVER,SHEETS,QUANTITY... ...\n",
                   stderr);
        return 2;
    }
    const calc::JournalChoice choice{args[1].toInt(), args[2].toInt(), args[3].toInt(), args[4].toInt()};
    const calc::Journal journal{choice.format, choice.paper, choice.cover, args[5].toInt(), args[6].toInt()};
    const auto quote = calc::makeQuote(journal, choice, toCore(args[5]), toCore(args[6]), toCore(args[7]), today());
    if (!quote)
        return 1;
    std::fputs(quoteDocument(*quote)->toPlainText().toUtf8().constData(), stdout);
    std::fputs("\n", stdout);
    return 0;
}
