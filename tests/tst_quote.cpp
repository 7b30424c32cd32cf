// The quote: its content, the printed page, the OpenDocument file and the window's two actions.
#include "coretext.h"
#include "Unit1.h"
#include "Unit2.h"
#include "application.h"
#include "helptexts.h"
#include "numbers.h"
#include "quote.h"
#include "quotedocument.h"
#include "quotefiles.h"
#include "shop.h"
#include "testplatform.h"
#include "testsupport.h"

#include <QApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QDesktopServices>
#include <QFile>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <QJsonArray>
#include <QJsonObject>

#include "cases.h"
#include "comparison.h"
#include "radiogroup.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

// Checks an offer from the core's figures to what the user gets: plain tests of quantities, dates,
// words and names, then the printed page and the OpenDocument file read back, then clicks in a
// real window. The core tests build a quote with quoteOf() and compare its texts and prices with
// fixed lines or with the core's own prices. The window tests share the window, the link recorder
// and the process's temporary folder, so init() and cleanup() renew or restore these around each
// test. Tests that write files point the temporary folder at a directory of their own before the
// first write.
class TestQuote : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs slots by name: ladderQuantities_data() fills a table, then ladderQuantities()
    // runs once for each row of it. Rename one and the other must follow.
    void ladderQuantities_data();
    void ladderQuantities();
    void quoteText_data();
    void quoteText();
    void calendarDates_data();
    void calendarDates();
    void sheetCountWords_data();
    void sheetCountWords();
    void fileNames_data();
    void fileNames();
    void variantsHaveNamesOfTheirOwn();
    void comparisonChanges_data();
    void comparisonChanges();
    void comparisonTable();
    void printsOnePage_data();
    void printsOnePage();
    void writesAnOpenDocument();
    void quoteFilesKeepTheUsersWork_data();
    void quoteFilesKeepTheUsersWork();

    void actionsBeforeAnyCalculation();
    void printButtonOpensThePreview();
    void descriptionOpensTheDocument();
    void quoteKeepsTheLastCalculation();
    void offersAreOfTheJournalShown_data();
    void offersAreOfTheJournalShown();
    void comparisonLinks();
    void unwritableFolderIsReported_data();
    void unwritableFolderIsReported();

private:
    // Null between tests. A test may also destroy the window itself to watch its clean-up, and
    // cleanup() copes with that.
    std::unique_ptr<TForm1> window;
    // Collects the file links the window opens, so the tests can read the path of the document
    // just written and count how many were opened.
    UrlRecorder recorder{{u"file"_s}};
    // The temporary folder as it was before the first test, kept as bytes, the form
    // setTemporaryFolder() is given.
    QByteArray savedTmpDir;
};

// Lets a journal be a column of a test table. The macro belongs at global scope, so it stands
// before the unnamed namespace, and its twin for JournalChoice after it.
Q_DECLARE_METATYPE(calc::Journal)
namespace {
// The quote of a journal whose fields show its numbers, calculated on 16.12.2026.
std::optional<calc::Quote> quoteOf(const calc::Journal &journal, const calc::JournalChoice &choice = {})
{
    // The journal carries the numbers and the choice carries the radio buttons, and nothing here
    // makes them agree: a caller with other than the defaults must give both the same format,
    // paper and cover. The comma and the date are fixed so that the expected texts don't depend on
    // the machine's locale or on today.
    return calc::makeQuote(journal, choice, calc::numberText(journal.sheets), calc::numberText(journal.quantity), u",",
                           {2026, 12, 16});
}

// A day later than the date in quoteOf(), with hour, minute and second all different, so a name
// built from it shows which part went where: 2026-12-17 14-32-05.
const QDateTime fixedMoment(QDate(2026, 12, 17), QTime(14, 32, 5));

// The cells of the first table in an OpenDocument text's content, row by row; a cell covered by
// its neighbour's span is an empty cell.
QList<QStringList> firstTable(const QByteArray &content)
{
    // The result is a plain grid: spans are filled up with empty strings so that a column has the
    // same index in every row. A two-column heading followed by another heading gives "heading",
    // "", "next heading".
    QList<QStringList> rows;
    QXmlStreamReader xml(content);
    // Only elements at depth 1 are taken.
    int depth = 0; // tables entered
    // A parse error also makes atEnd() true, so broken XML ends the loop and returns the rows read
    // so far; a caller should check the number of rows or their content.
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        // name() is the local name without its prefix, hence "table" here, while the attribute
        // below is looked up by its full prefixed name.
        if (xml.isStartElement() && name == u"table") {
            ++depth;
        } else if (xml.isEndElement() && name == u"table") {
            // The end of the first table stops the reading, so later tables in the document add no
            // rows.
            if (--depth == 0)
                break;
        } else if (depth == 1 && xml.isStartElement() && name == u"table-row") {
            rows.append(QStringList());
        } else if (depth == 1 && xml.isStartElement() && name == u"covered-table-cell") {
            rows.last().append(QString());
        } else if (depth == 1 && xml.isStartElement() && name == u"table-cell") {
            // Without the attribute the value is empty and toInt() gives 0, so an ordinary cell
            // adds no empty neighbours below.
            const int spanned = xml.attributes().value(QLatin1StringView("table:number-columns-spanned")).toInt();
            QString text;
            // Reads to the end of this cell and no further. The level starts at 1 for the cell
            // itself, rises for each paragraph or span inside it and reaches 0 at the cell's own
            // end tag, so text split over several elements comes out as one string.
            for (int level = 1; level > 0 && !xml.atEnd();) {
                xml.readNext();
                if (xml.isStartElement())
                    ++level;
                else if (xml.isEndElement())
                    --level;
                else if (xml.isCharacters() && !xml.isWhitespace()) // not the indentation
                    text += xml.text();
            }
            rows.last().append(text);
            // Starts at 1 because the cell's own text is already in: a span of 2 adds one empty
            // string.
            for (int more = 1; more < spanned; ++more)
                rows.last().append(QString());
        }
    }
    return rows;
}
} // namespace
Q_DECLARE_METATYPE(calc::JournalChoice)

void TestQuote::initTestCase()
{
    // Runs once, before the first window exists.
    prepareApplication(*qApp);
    // Taken before any test redirects the folder, or cleanup() would restore a test's directory
    // instead of the real one.
    savedTmpDir = testplatform::temporaryFolder();
}

void TestQuote::init()
{
    // The order texts and the recorded links live outside the window, so a new window alone would
    // not clear them; tests that expect exactly one opened link count from zero here.
    clearOrderTexts();
    recorder.urls.clear();
    // A new window for each test means no last quote, an empty comparison and default fields,
    // which the expected texts of the window tests rely on.
    window = std::make_unique<TForm1>();
    window->show();
    // Clicks need a window that is really on the screen. A failure here skips the test itself.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestQuote::cleanup()
{
    // Destroyed here, before the next test sets up its own state.
    window.reset();
    // Done here and not at the end of the tests that redirect the folder, since a failed check
    // returns from a test at once and the next one would then inherit a directory that is already
    // deleted.
    testplatform::setTemporaryFolder(savedTmpDir);
}

void TestQuote::ladderQuantities_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QList<int>>("quantities");
    // The cheaper sheet prices start at 3000, 5000 and 10000 sheets in this row. 100 journals of
    // 24 sheets are 2400 sheets; 125 make exactly 3000, 209 make 5016 and 417 make 10008.
    QTest::newRow("defaults") << 24 << 100 << QList<int>{100, 125, 209, 417};
    // With one sheet to a journal the quantities are the bracket limits themselves, from 300 to
    // 10000 sheets.
    QTest::newRow("one sheet, one journal") << 1 << 1 << QList<int>{1, 300, 500, 1000, 2000, 3000, 5000, 10000};
    QTest::newRow("300 sheets") << 300 << 1 << QList<int>{1, 2, 4, 7, 10, 17, 34};
    // The limits don't divide by 7, so each step is rounded up: 42 journals are 294 sheets, still
    // short of 300, and 43 are 301.
    QTest::newRow("odd sheet count") << 7 << 40 << QList<int>{40, 43, 72, 143, 286, 429, 715, 1429};
    // 500 × 24 is 12000 sheets, past the last limit, so the ladder is the asked quantity alone.
    QTest::newRow("last bracket already") << 24 << 500 << QList<int>{500};
    QTest::newRow("next bracket beyond 10000 journals") << 1 << 9999 << QList<int>{9999, 10000};
    QTest::newRow("largest quantity") << 1 << 10000 << QList<int>{10000};
}

void TestQuote::ladderQuantities()
{
    QFETCH(int, sheets);
    QFETCH(int, quantity);
    QFETCH(QList<int>, quantities);
    const std::vector<int> found = calc::ladderQuantities(sheets, quantity);
    // The vector is copied into a QList because the expected column is one, and the two can then
    // be compared whole, order and length included.
    QCOMPARE(QList<int>(found.begin(), found.end()), quantities);
    // Each step is the smallest quantity of a cheaper bracket.
    for (std::size_t i = 1; i < found.size(); ++i) {
        // The first entry is the customer's own quantity and needs no limit under it, so the check
        // starts at the second. For 24 sheets and 125 journals, 3000 sheets must lie in a higher
        // bracket than 2400 does, and 124 journals, 2976 sheets, must still lie below it.
        const int bracket = calc::VolumeBracket(found[i] * sheets);
        QVERIFY(bracket > calc::VolumeBracket(found[i - 1] * sheets));
        QVERIFY(calc::VolumeBracket((found[i] - 1) * sheets) < bracket);
    }
}

void TestQuote::quoteText_data()
{
    QTest::addColumn<calc::Journal>("journal");
    QTest::addColumn<calc::JournalChoice>("choice");
    // A tab inside an entry separates the cells of one table row; quoteText() splits them into
    // lines. Each piece must equal a whole line, not just occur in one.
    QTest::addColumn<QStringList>("expected"); // lines the text must hold, in this order

    // The price adds up from the lines below: 24 × 1,56 = 37,44 for the sheets, 10 for the cover
    // and 1000 / 100 = 10 for the preparation make 57,44, and 100 of them cost 5744.
    QTest::newRow("window defaults")
        << calc::Journal{} << calc::JournalChoice{}
        << QStringList{toQt(links::siteHost()),
                       u"Расчет стоимости журнала от 16.12.2026"_s,
                       u"Заказ"_s,
                       u"Журнал А4 формата, книжного расположения, 24 листа, газетная бумага, обложка - хром-эрзац - "
                       u"100 штук"_s,
                       u"Ориентировочная стоимость заказа - 5744 рубля"_s,
                       u"Цена одного журнала\t57,44 руб."_s,
                       u"Количество журналов\t100 шт."_s,
                       u"Стоимость тиража\t5744 руб."_s,
                       u"Стоимость тиража рассчитана от неокругленной цены одного журнала, поэтому она может на "
                       u"несколько копеек отличаться от произведения цены журнала на количество."_s,
                       u"Листы: 24 × 1,56 руб. (цена листа при тираже 2400 листов)\t37,44 руб."_s,
                       u"Обложка: хром-эрзац\t10 руб."_s,
                       u"Доля стоимости подготовки заказа: 1000 руб. / 100 шт.\t10 руб."_s,
                       u"Тираж, шт.\tЦена журнала, руб.\tСтоимость тиража, руб.\tПримечание"_s,
                       u"50\t73,68\t3684"_s,
                       u"100\t57,44\t5744\tваш тираж"_s,
                       u"Чем больше тираж, тем ниже цена одного журнала."_s,
                       u"Формат А4 - 210 × 297 мм. Книжная ориентация журнала - вертикальное расположение, то есть "
                       u"ширина журнала меньше его высоты"_s,
                       u"ОБЛОЖКА: Хром-эрзац - тонкий плотный картон, плотностью 235 г/м2"_s,
                       toQt(calc::help::estimateNote()),
                       u"Сайт: "_s + toQt(links::siteHost()) + u"    Заказ по электронной почте: "_s
                           + toQt(links::orderEmail())};
    // Shows why the run is not the rounded price times the quantity. The sheets and the cover are
    // 34,32 + 20 = 54,32, and 13 of them plus 1000 make 1706,16, while 13 × 131,24 would be
    // 1706,12. The numbers 12 and 13 also take the plural of the teens, not that of 2 and 3.
    QTest::newRow("decimals and teen endings")
        << calc::Journal{calc::FormatA5, calc::Offset, calc::Cardboard, 12, 13}
        << calc::JournalChoice{calc::FormatA5, calc::Landscape, calc::Offset, calc::Cardboard}
        << QStringList{u"Журнал А5 формата, альбомного расположения, 12 листов, офсетная бумага, обложка - картон - "
                       u"13 штук"_s,
                       u"Ориентировочная стоимость заказа - 1706,16 рублей"_s,
                       u"Цена одного журнала\t131,24 руб."_s,
                       u"Стоимость тиража\t1706,16 руб."_s,
                       u"Листы: 12 × 2,86 руб. (цена листа при тираже 156 листов)\t34,32 руб."_s,
                       u"Обложка: картон\t20 руб."_s,
                       u"Доля стоимости подготовки заказа: 1000 руб. / 13 шт.\t76,92 руб."_s,
                       u"13\t131,24\t1706,16\tваш тираж"_s,
                       u"СТРАНИЦЫ: Офсетная бумага - (плотность 65 г/м2) - клеенный среднезольный вид бумаги, "
                       u"предназначенный для печати иллюстрационно-текстовых изданий или изобразительной продукции "
                       u"офсетным способом. Производство бумаги офсетной осуществляется в соответствии с "
                       u"ГОСТ-9094-89"_s};
    // A customer's run past the last bracket: the usual runs below it and above it.
    QTest::newRow("96 sheets, 250 copies")
        << calc::Journal{calc::FormatA4, calc::Newsprint, calc::ChromeErsatz, 96, 250} << calc::JournalChoice{}
        << QStringList{u"50\t154,8\t7740"_s, u"100\t119,84\t11984"_s, u"250\t101,36\t25340\tваш тираж"_s,
                       u"500\t99,36\t49680"_s, u"1000\t98,36\t98360"_s, u"10000\t97,46\t974600"_s,
                       u"Чем больше тираж, тем ниже цена одного журнала."_s};
    // A larger run reaching a cheaper sheet price costs less in all, and says so.
    QTest::newRow("96 sheets, 50 copies: 53 cost less")
        << calc::Journal{calc::FormatA4, calc::Newsprint, calc::ChromeErsatz, 96, 50} << calc::JournalChoice{}
        << QStringList{u"50\t154,8\t7740\tваш тираж"_s, u"53\t128,71\t6821,52\tдешевле, чем 50 шт."_s,
                       u"100\t119,84\t11984"_s, u"105\t106,88\t11222,8\tдешевле, чем 100 шт."_s};
    // The customer's run is also the largest usual one, so the note must stand on that row: after
    // the 10000 the search has to find a line that is exactly the customer's mark.
    QTest::newRow("the largest run")
        << calc::Journal{calc::FormatA3, calc::Offset, calc::Cardboard, 300, 10000}
        << calc::JournalChoice{calc::FormatA3, calc::Portrait, calc::Offset, calc::Cardboard}
        << QStringList{u"50"_s, u"5000"_s, u"10000"_s, u"ваш тираж"_s};
}

void TestQuote::quoteText()
{
    QFETCH(calc::Journal, journal);
    QFETCH(calc::JournalChoice, choice);
    QFETCH(QStringList, expected);

    const auto quote = quoteOf(journal, choice);
    // The optional is checked before it is dereferenced, so a refused quote fails the row instead
    // of crashing the run.
    QVERIFY(quote);
    // A table cell is a line of its own in the plain text; the rows above list cells with tabs.
    const QStringList lines = quoteDocument(*quote)->toPlainText().split(u'\n');
    // The search only moves forward. An expected line found above the previous one counts as
    // missing, and a text expected twice must stand there twice.
    qsizetype at = 0;
    // Joining with tabs and splitting again flattens the rows into single cells, so "50", "73,68"
    // and "3684" are looked for one after another.
    for (const QString &line : expected.join(u'\t').split(u'\t')) {
        const qsizetype found = lines.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(u"missing or out of order: "_s + line));
        at = found + 1;
    }

    // The runs: a row for each, every figure the core's own price for that quantity, and a
    // larger run that costs less in all than a smaller one named.
    const std::vector<int> quantities = calc::runQuantities(journal.sheets, journal.quantity);
    // One ladder row for each quantity the core names, no more and no fewer. This also keeps the
    // row counter below in step with the text.
    QCOMPARE(quote->volumeLadder.size(), quantities.size());
    // The usual quantities must be there whatever the customer asked for, not just those above his
    // own.
    for (const int usual : calc::UsualQuantities)
        QVERIFY(std::find(quantities.begin(), quantities.end(), usual) != quantities.end());
    // The last heading cell of the run table; the next line is the first cell of its first row. If
    // the heading is missing, indexOf() gives -1 and row becomes 0, which the next check catches.
    qsizetype row = lines.indexOf(u"Примечание"_s) + 1;
    QVERIFY(row > 0);
    std::vector<std::pair<int, std::int64_t>> shown; // quantity, run cost
    for (const int quantity : quantities) {
        // The sheet price depends on sheets times quantity, so each row is calculated afresh from
        // a copy with only the quantity changed.
        calc::Journal step = journal;
        step.quantity = quantity;
        const auto prices = calc::calculatePrices(step);
        // Four lines to a row: quantity, unit price, run cost, note. An empty note is still a
        // line, so row must advance for it too. value() returns an empty string past the end,
        // which then fails the comparison rather than stopping the program.
        QCOMPARE(lines.value(row++), QString::number(quantity));
        QCOMPARE(lines.value(row++), toQt(calc::priceText(prices->unitHundredths, u",")));
        QCOMPARE(lines.value(row++), toQt(calc::priceText(prices->runHundredths, u",")));
        const QString note = lines.value(row++);
        // Compared as a truth value, so the mark is required on the customer's row and forbidden
        // on all the others.
        QCOMPARE(note.contains(u"ваш тираж"), quantity == journal.quantity);
        // Ends as the largest smaller quantity that costs more in all, since the rows come in
        // rising order; 0 means there is none. With 96 sheets, 105 journals cost 11222,80: the 50
        // at 7740 are cheaper, the 100 at 11984 are not, so the note names 100.
        int costlier = 0;
        for (const auto &[smaller, run] : shown) {
            if (run > prices->runHundredths)
                costlier = smaller;
        }
        QCOMPARE(note.contains(u"дешевле, чем %1 шт."_s.arg(costlier)), costlier > 0);
        // The line above checks the quantity named; this one also forbids a note naming some other
        // quantity on a row that is not cheaper than any before it.
        QCOMPARE(note.contains(u"дешевле"), costlier > 0);
        // Added after the comparison, so a row is measured only against the smaller runs.
        shown.emplace_back(quantity, prices->runHundredths);
    }
}

// The rows cover each part of the leap-year rule (by 4, not by 100, again by 400) and the first
// values outside the ranges: day 0, month 13, and the years 0 and 10000.
void TestQuote::calendarDates_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("exists");
    QTest::newRow("31.12.2026") << 2026 << 12 << 31 << true;
    QTest::newRow("31.02.2026") << 2026 << 2 << 31 << false;
    QTest::newRow("29.02.2025, a common year") << 2025 << 2 << 29 << false;
    QTest::newRow("29.02.2024, a leap year") << 2024 << 2 << 29 << true;
    QTest::newRow("29.02.1900, a century not leap") << 1900 << 2 << 29 << false;
    QTest::newRow("29.02.2000, a leap century") << 2000 << 2 << 29 << true;
    QTest::newRow("31.04.2026") << 2026 << 4 << 31 << false;
    QTest::newRow("30.04.2026") << 2026 << 4 << 30 << true;
    QTest::newRow("day 0") << 2026 << 1 << 0 << false;
    QTest::newRow("month 13") << 2026 << 13 << 1 << false;
    QTest::newRow("year 0") << 0 << 1 << 1 << false;
    QTest::newRow("year 10000") << 10000 << 1 << 1 << false;
}

void TestQuote::calendarDates()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, exists);
    QCOMPARE(calc::isCalendarDate({year, month, day}), exists);
}

// The word follows the total of sheets times quantity. After this preposition a total ending in 1
// takes the singular and the rest the plural, with 11 and 111 as the exceptions.
void TestQuote::sheetCountWords_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("words");
    QTest::newRow("one sheet") << 1 << 1 << u"при тираже 1 листа)"_s;
    QTest::newRow("five") << 5 << 1 << u"при тираже 5 листов)"_s;
    QTest::newRow("eleven") << 11 << 1 << u"при тираже 11 листов)"_s;
    // The one row where neither factor is the total: 7 × 3 = 21, so a word chosen from the 7
    // sheets would be the plural and fail.
    QTest::newRow("twenty-one") << 7 << 3 << u"при тираже 21 листа)"_s;
    QTest::newRow("a hundred and one") << 101 << 1 << u"при тираже 101 листа)"_s;
    QTest::newRow("a hundred and eleven") << 111 << 1 << u"при тираже 111 листов)"_s;
}

void TestQuote::sheetCountWords()
{
    QFETCH(int, sheets);
    QFETCH(int, quantity);
    QFETCH(QString, words);
    // Sheets and quantity vary while the rest stays at the defaults, so the choice can be left
    // out. The closing bracket in the expected words makes sure that the whole word is compared,
    // not just its beginning.
    const auto quote = quoteOf({calc::FormatA4, calc::Newsprint, calc::ChromeErsatz, sheets, quantity});
    const QString text = quoteDocument(*quote)->toPlainText();
    QVERIFY2(text.contains(words), qPrintable(text));
}

void TestQuote::fileNames_data()
{
    QTest::addColumn<calc::Journal>("journal");
    QTest::addColumn<calc::JournalChoice>("choice");
    QTest::addColumn<QString>("name");
    QTest::newRow("defaults, morning")
        << calc::Journal{} << calc::JournalChoice{} << u"Расчет А4 книжн 24 л газетная хром-эрзац 100 шт 2026-12-07 09-05-03"_s;
    // The choice repeats the journal's format, paper and cover and adds the orientation, which the
    // journal itself doesn't hold.
    QTest::newRow("А3, largest") << calc::Journal{calc::FormatA3, calc::Offset, calc::Cardboard, 300, 10000}
                                << calc::JournalChoice{calc::FormatA3, calc::Landscape, calc::Offset, calc::Cardboard}
                                << u"Расчет А3 альб 300 л офсетная картон 10000 шт 2026-12-07 09-05-03"_s;
    QTest::newRow("А5, one of one") << calc::Journal{calc::FormatA5, calc::Newsprint, calc::ChromeErsatz, 1, 1}
                                  << calc::JournalChoice{calc::FormatA5}
                                  << u"Расчет А5 книжн 1 л газетная хром-эрзац 1 шт 2026-12-07 09-05-03"_s;
}

void TestQuote::fileNames()
{
    QFETCH(calc::Journal, journal);
    QFETCH(calc::JournalChoice, choice);
    QFETCH(QString, name);
    // The quote is dated the 16th and the moment passed below is the 7th at 9:05:03, so the name
    // shows which date was used, and that single digits are padded with a zero.
    const auto quote = quoteOf(journal, choice);
    // The moment of the print or the document, not of the calculation.
    QCOMPARE(toQt(calc::quoteFileName(*quote, {{2026, 12, 7}, 9, 5, 3})), name);
}

// Goes through the window with its clock stopped, so the moment can't tell the names apart: the
// first four have to differ by the journal's words and the fifth by a number.
void TestQuote::variantsHaveNamesOfTheirOwn()
{
    // Four variants of А4 96 л 250 шт in one second, and the first once more.
    window->setClock([] { return fixedMoment; });
    // Typed once; the four variants below change only the radio buttons.
    typeOver(window->EditJournalMassPage, u"96"_s);
    typeOver(window->EditJournalMass, u"250"_s);
    // The settings add up: each step changes one group and keeps what the steps before it chose.
    // The third variant therefore still has the offset paper of the second, and the fourth its
    // cardboard cover too.
    const struct {
        RadioGroup *group;
        int item;
        QString words;
    } variants[] = {{window->RGJournalMatPage, 0, u"А4 книжн 96 л газетная хром-эрзац 250 шт"_s},
                    {window->RGJournalMatPage, 1, u"А4 книжн 96 л офсетная хром-эрзац 250 шт"_s},
                    {window->RGJournalMatOblojka, 1, u"А4 книжн 96 л офсетная картон 250 шт"_s},
                    {window->RGJournalOrient, 1, u"А4 альб 96 л офсетная картон 250 шт"_s}};
    QStringList names;
    for (const auto &variant : variants) {
        choose(variant.group, variant.item);
        QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
        QTest::mouseClick(window->LabelDescription, Qt::LeftButton);
        // Cuts only the last suffix, .odt, which leaves the name in the form a print job carries.
        names.append(QFileInfo(recorder.urls.last().toLocalFile()).completeBaseName());
        QCOMPARE(names.last(), u"Расчет "_s + variant.words + u" 2026-12-17 14-32-05"_s);
    }
    // The same offer again in the same second, printed: still a name of its own.
    QTest::mouseClick(window->ButtonPrint, Qt::LeftButton);
    QPrintPreviewDialog *preview = nullptr;
    // The preview is looked for again until it is visible, because it may appear only after the
    // click has returned.
    QTRY_VERIFY((preview = window->findChild<QPrintPreviewDialog *>()) && preview->isVisible());
    // A print and a document draw on the same names: the last document already has this one, so
    // the print gets a number although it writes no file of its own here.
    QCOMPARE(preview->printer()->docName(), names.last() + u" (2)"_s);
    preview->close();
    names.append(preview->printer()->docName());
    // A set drops duplicates, so the sizes are equal only if all five names differ.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

Q_DECLARE_METATYPE(calc::Comparison::Change)

void TestQuote::comparisonChanges_data()
{
    // Each step presses the link on a journal: format, paper, sheets, quantity.
    QTest::addColumn<QList<QList<int>>>("steps");
    QTest::addColumn<QList<int>>("changes"); // Comparison::Change of each step
    QTest::addColumn<int>("journals");
    QTest::addColumn<QList<int>>("extraRuns"); // beyond the usual ones
    using C = calc::Comparison::Change;
    // The changes are held as plain integers so that a row can list them in a QList<int>, which Qt
    // Test compares and prints by itself.
    const int added = int(C::Added), run = int(C::RunAdded), removed = int(C::Removed), refused = int(C::Refused);
    // The last column holds only runs outside the usual ones: 300 is not among them.
    QTest::newRow("one journal") << QList<QList<int>>{{1, 0, 96, 300}} << QList<int>{added} << 1 << QList<int>{300};
    // The same format, paper and sheets at another quantity is a further run of that journal, not
    // a second journal. Changing the paper makes a second one, and its 3000 is not listed twice.
    QTest::newRow("the same journal at a second run")
        << QList<QList<int>>{{1, 0, 96, 300}, {1, 0, 96, 3000}, {1, 1, 96, 3000}} << QList<int>{added, run, added} << 2
        << QList<int>{300, 3000};
    // Pressing at either of its runs takes the whole journal out, the 3000 added later included,
    // so no journal and no extra run is left.
    QTest::newRow("removed at a run it was added at")
        << QList<QList<int>>{{1, 0, 96, 300}, {1, 0, 96, 3000}, {1, 0, 96, 300}} << QList<int>{added, run, removed} << 0
        << QList<int>{};
    // A run of 100 is a usual one and so leaves the extra list empty.
    QTest::newRow("other sheets, another journal")
        << QList<QList<int>>{{1, 0, 96, 100}, {1, 0, 48, 100}} << QList<int>{added, added} << 2 << QList<int>{};
    // Four journals fill the comparison, so steps five and six change nothing. Step seven shows
    // the third journal again and removes it; step eight then gets in with the journal refused at
    // step five. All were at 7 copies, which counts once.
    QTest::newRow("the fifth refused, a sixth too, then one in after one out")
        << QList<QList<int>>{{0, 0, 10, 7}, {1, 0, 10, 7}, {2, 0, 10, 7}, {0, 1, 10, 7}, {1, 1, 10, 7}, {2, 1, 10, 7},
                             {2, 0, 10, 7}, {1, 1, 10, 7}}
        << QList<int>{added, added, added, added, refused, refused, removed, added} << 4 << QList<int>{7};
}

void TestQuote::comparisonChanges()
{
    QFETCH(QList<QList<int>>, steps);
    QFETCH(QList<int>, changes);
    QFETCH(int, journals);
    QFETCH(QList<int>, extraRuns);
    calc::Comparison comparison;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QList<int> &step = steps[i];
        // Spreads the step's four numbers over journal and choice alike, so that both describe the
        // same format and paper.
        const auto quote = quoteOf({step[0], step[1], calc::ChromeErsatz, step[2], step[3]},
                                   {step[0], calc::Portrait, step[1], calc::ChromeErsatz});
        // Asked before toggle(), which changes the answer. The window's link takes its wording
        // from the same question, so a true here has to mean that the press removes the journal.
        const bool held = comparison.holds(*quote);
        QCOMPARE(int(comparison.toggle(*quote)), changes[i]);
        // The link said what it would do.
        QCOMPARE(held, changes[i] == int(calc::Comparison::Change::Removed));
        QVERIFY(comparison.size() <= calc::Comparison::MaxJournals);
    }
    QCOMPARE(comparison.size(), journals);
    // The usual runs plus the row's own, sorted, are what runs() must return: rising and without
    // duplicates. A row must therefore not list a usual run as an extra one.
    std::vector<int> runs(std::begin(calc::UsualQuantities), std::end(calc::UsualQuantities));
    runs.insert(runs.end(), extraRuns.begin(), extraRuns.end());
    std::sort(runs.begin(), runs.end());
    const std::vector<int> found = comparison.runs();
    QCOMPARE(QList<int>(found.begin(), found.end()), QList<int>(runs.begin(), runs.end()));
    // The refusal in words does not depend on the steps; 4 takes the form of the noun used here.
    QCOMPARE(toQt(calc::comparisonChangeText(calc::Comparison::Change::Refused, 4)),
             u"В сравнении уже 4 журнала — больше не помещается. Уберите из сравнения один из них, чтобы добавить этот."_s);
}

// The comparison's document, cell by cell, against the core's prices: А4 96 л newsprint at 300
// and 3000, offset, and А5 with a cardboard cover.
void TestQuote::comparisonTable()
{
    // Each choice has to match the journal it is passed with below; the fields left out keep their
    // defaults.
    const calc::JournalChoice newsprint{}, offset{calc::FormatA4, calc::Portrait, calc::Offset},
        a5{calc::FormatA5, calc::Landscape, calc::Newsprint, calc::Cardboard};
    calc::Comparison comparison;
    comparison.toggle(*quoteOf({calc::FormatA4, calc::Newsprint, calc::ChromeErsatz, 96, 300}, newsprint));
    comparison.toggle(*quoteOf({calc::FormatA4, calc::Newsprint, calc::ChromeErsatz, 96, 3000}, newsprint));
    comparison.toggle(*quoteOf({calc::FormatA4, calc::Offset, calc::ChromeErsatz, 96, 300}, offset));
    comparison.toggle(*quoteOf({calc::FormatA5, calc::Newsprint, calc::Cardboard, 12, 100}, a5));
    // Four presses but three journals, since the second only adds the run of 3000 to the first.
    QCOMPARE(comparison.size(), 3);

    // Declared before the files object and so destroyed after it: the directory outlives whatever
    // that object still does with its files.
    QTemporaryDir temporary;
    testplatform::setTemporaryFolder(QFile::encodeName(temporary.path()));
    QuoteFiles files;
    QString error;
    // An empty path means failure, and the error text then says why; the check below prints it.
    const QString path = files.write(*comparisonDocument(comparison, u","_s, {2026, 12, 17}),
                                     toQt(calc::comparisonFileName(comparison, {{2026, 12, 17}, 14, 32, 5})), &error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    QCOMPARE(QFileInfo(path).fileName(), u"Сравнение 3 журналов 2026-12-17 14-32-05.odt"_s);
    const testplatform::ZipFacts zip = testplatform::readZip(path, u"content.xml"_s);
    QVERIFY2(zip.error.isEmpty(), qPrintable(zip.error));
    const QList<QStringList> rows = firstTable(zip.content);

    // Eight columns: the quantity, two for each of the three journals and the cheapest. A heading
    // over two columns is followed by an empty string, so the variants sit at 1, 3 and 5.
    QCOMPARE(rows.value(0), (QStringList{u"Тираж, шт."_s,
                                         u"Вариант 1: А4, книжная, 96 листов, газетная бумага, обложка хром-эрзац"_s, {},
                                         u"Вариант 2: А4, книжная, 96 листов, офсетная бумага, обложка хром-эрзац"_s, {},
                                         u"Вариант 3: А5, альбомная, 12 листов, газетная бумага, обложка картон"_s, {},
                                         u"Дешевле всего"_s}));
    // The first and last cells are empty because the headings above them reach down over both
    // rows.
    QCOMPARE(rows.value(1), (QStringList{{}, u"Цена журнала, руб."_s, u"Стоимость тиража, руб."_s,
                                         u"Цена журнала, руб."_s, u"Стоимость тиража, руб."_s,
                                         u"Цена журнала, руб."_s, u"Стоимость тиража, руб."_s, {}}));
    // The eight usual runs with 300 and 3000 sorted in. Every journal is priced at all of them,
    // including those it was never added at.
    const QList<int> runs{50, 100, 250, 300, 500, 1000, 2000, 3000, 5000, 10000};
    QCOMPARE(rows.size(), 2 + runs.size());
    // In the order the journals were added, which is the numbering of the variants. The quantity
    // of 0 is only a place to fill: the loop sets it before each calculation.
    const calc::Journal journals[] = {{calc::FormatA4, calc::Newsprint, calc::ChromeErsatz, 96, 0},
                                      {calc::FormatA4, calc::Offset, calc::ChromeErsatz, 96, 0},
                                      {calc::FormatA5, calc::Newsprint, calc::Cardboard, 12, 0}};
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const QStringList &row = rows[2 + r];
        QCOMPARE(row.value(0), QString::number(runs[r]));
        // Starts above any price, so the first journal is taken as the cheapest until a lower one
        // comes.
        std::int64_t least = INT64_MAX;
        QStringList cheapest;
        for (int j = 0; j < 3; ++j) {
            calc::Journal journal = journals[j];
            journal.quantity = runs[r];
            const auto prices = calc::calculatePrices(journal);
            // Journal j has its unit price in column 1 + 2j and its run in 2 + 2j, so the third
            // one uses columns 5 and 6, and column 7 is the verdict.
            QCOMPARE(row.value(1 + 2 * j), toQt(calc::priceText(prices->unitHundredths, u",")));
            QCOMPARE(row.value(2 + 2 * j), toQt(calc::priceText(prices->runHundredths, u",")));
            // A lower price starts the list again and an equal one joins it, so a tie names every
            // journal that shares the lowest run cost.
            if (prices->runHundredths < least) {
                least = prices->runHundredths;
                cheapest = {QString::number(j + 1)};
            } else if (prices->runHundredths == least) {
                cheapest.append(QString::number(j + 1));
            }
        }
        // One winner reads as a single variant; two or more take the plural and are joined by the
        // Russian "and".
        QCOMPARE(row.value(7), (cheapest.size() == 1 ? u"вариант "_s : u"варианты "_s) + cheapest.join(u" и "_s));
    }
    // The tariff's notes as in the quote, and the shop's addresses.
    const QString text = QString::fromUtf8(zip.content);
    QVERIFY(text.contains(u"Сравнение вариантов журнала от 17.12.2026"));
    QVERIFY(text.contains(toQt(calc::help::estimateNote())));
    QVERIFY(text.contains(toQt(links::orderEmail())));
}

void TestQuote::printsOnePage_data()
{
    QTest::addColumn<calc::Journal>("journal");
    QTest::newRow("window defaults") << calc::Journal{};
    // Seven sheets reach six cheaper brackets from 50 up: the longest table of runs.
    QTest::newRow("the most runs") << calc::Journal{calc::FormatA4, calc::Newsprint, calc::ChromeErsatz, 7, 1};
}

void TestQuote::printsOnePage()
{
    QFETCH(calc::Journal, journal);
    const auto quote = quoteOf(journal);
    // The usual runs make eight of these rows. The defaults add four more, and 7 sheets with a run
    // of 1 add eight, which is the table that has to fit on the page.
    QCOMPARE(quote->volumeLadder.size(), journal.sheets == 7 ? 16u : 12u);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"quote.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Uses the same printQuote() on a printer set to write a PDF, so the number of pages and their
    // size can be read from a file.
    printQuote(*quote, &printer);
    QVERIFY(QFile::exists(pdf));

    const testplatform::PdfFacts facts = testplatform::readPdf(pdf);
    QVERIFY2(facts.error.isEmpty(), qPrintable(facts.error));
    // Both rows must fit on a single page; another line in the quote or a larger font shows up
    // here first, in the longer table.
    QCOMPARE(facts.pages, 1);
    // A4 in points.
    QCOMPARE(qRound(facts.pageSize.width()), 595);
    QCOMPARE(qRound(facts.pageSize.height()), 842);

    // Read back where a reader of the text is at hand.
    if (!facts.text.isNull() && journal.sheets == 24) {
        const QString &text = facts.text;
        QVERIFY2(text.contains(toQt(links::siteHost())), qPrintable(text));
        QVERIFY(text.contains(u"Ориентировочная стоимость заказа - 5744 рубля"));
        QVERIFY(text.contains(u"417"));
        // The run of 417 in the quote's table: 417 × 24 is 10008 sheets at 0,91, so 417 × (21,84 +
        // 10) + 1000 = 14277,28.
        QVERIFY(text.contains(u"14277,28"));
        QVERIFY(text.contains(u"принимает менеджер"));
        QVERIFY(text.contains(toQt(links::orderEmail())));
    } else if (!facts.text.isNull()) {
        // The page's last line is on the page.
        QVERIFY2(facts.text.contains(toQt(links::orderEmail())), qPrintable(facts.text));
    }
}

// Writes twice into one folder: first to look at the package itself, then to see that a name
// already taken gets a number.
void TestQuote::writesAnOpenDocument()
{
    const auto quote = quoteOf({});
    QTemporaryDir temporary;
    testplatform::setTemporaryFolder(QFile::encodeName(temporary.path()));
    QuoteFiles files;
    QString error;
    // The name goes in without a suffix; write() adds the .odt.
    const QString path = files.write(*quoteDocument(*quote), u"Расчет А4 24 л 100 шт 2026-12-16 09-05"_s, &error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    QCOMPARE(QFileInfo(path).fileName(), u"Расчет А4 24 л 100 шт 2026-12-16 09-05.odt"_s);
    // Read-only, so that the word processor's Save asks where to: not into a temporary folder.
    QCOMPARE(QFile::permissions(path) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther),
             QFileDevice::Permissions());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(100);
    // An OpenDocument package starts with its media type, stored uncompressed.
    QVERIFY(head.startsWith("PK\x03\x04"));
    // A ZIP entry's header is 30 bytes long, followed by its 8-character name and, with no extra
    // field, directly by the data at byte 38. The 39 characters of the media type can be read
    // there only if they are stored uncompressed.
    QCOMPARE(head.mid(30, 8), QByteArray("mimetype"));
    QCOMPARE(head.mid(38, 39), QByteArray("application/vnd.oasis.opendocument.text"));

    const testplatform::ZipFacts zip = testplatform::readZip(path, u"content.xml"_s);
    QVERIFY2(zip.error.isEmpty(), qPrintable(zip.error));
    for (const QString &member : {u"mimetype"_s, u"content.xml"_s, u"META-INF/manifest.xml"_s})
        QVERIFY2(zip.members.contains(member), qPrintable(zip.members.join(u", "_s)));
    const QString content = QString::fromUtf8(zip.content);
    QVERIFY(content.contains(u"Журнал А4 формата, книжного расположения, 24 листа"));
    QVERIFY(content.contains(u"5744 рубля"));
    // The run table is a table there, a figure to a cell, as a spreadsheet takes it.
    QVERIFY(content.contains(u"table:table-cell"));

    // A file of that name already there (the user's "Save As") is never written over.
    QFile own(QFileInfo(path).dir().filePath(u"Мое.odt"_s));
    // Stands in for a file the user saved next to the document; its four bytes are compared again
    // at the end.
    QVERIFY(own.open(QIODevice::WriteOnly) && own.write("mine") == 4);
    // Closed so that the bytes are on the disk before the second document is written beside it.
    own.close();
    const QString second = files.write(*quoteDocument(*quote), u"Мое"_s, &error);
    QCOMPARE(QFileInfo(second).fileName(), u"Мое (2).odt"_s);
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("mine"));
}

// The clean-up may delete only what is still exactly as it was written. The folder goes only when
// nothing is left in it, so a document that stays always keeps its folder too.
void TestQuote::quoteFilesKeepTheUsersWork_data()
{
    QTest::addColumn<QString>("userAction");
    QTest::addColumn<bool>("documentStays");
    QTest::addColumn<bool>("folderStays");
    QTest::newRow("nothing touched") << u"none"_s << false << false;
    // Here the two answers differ: our document goes, but the folder has to stay for the user's
    // file.
    QTest::newRow("a file of the user's saved beside it") << u"beside"_s << false << true;
    QTest::newRow("the document saved over") << u"over"_s << true << true;
    // The size alone can't show that the document was changed, so this row fails if the clean-up
    // compares nothing else.
    QTest::newRow("the document saved over with as many bytes") << u"same size"_s << true << true;
    // A document that is already gone must not keep the clean-up from removing the folder.
    QTest::newRow("the document deleted by the user") << u"delete"_s << false << false;
    // Still open in the word processor at exit: left to the system's cleaning of the folder.
    QTest::newRow("held open by LibreOffice") << u"libreoffice lock"_s << true << true;
    QTest::newRow("held open by Word") << u"word lock"_s << true << true;
}

void TestQuote::quoteFilesKeepTheUsersWork()
{
    QFETCH(QString, userAction);
    QFETCH(bool, documentStays);
    QFETCH(bool, folderStays);
    const auto quote = quoteOf({});
    QTemporaryDir temporary;
    testplatform::setTemporaryFolder(QFile::encodeName(temporary.path()));
    QuoteFiles files;
    QString error;
    const QString path = files.write(*quoteDocument(*quote), u"Расчет документа"_s, &error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    // Asked after the write and kept, since the check after discard() needs the path.
    const QString folder = files.folder();
    const QString beside = QDir(folder).filePath(u"КП для ООО Ромашка.odt"_s);
    // Does to the files what the row names; "none" leaves them alone.
    userEdits(userAction, path, beside);

    // The same clean-up as at the end of a session, called directly so that its result can be
    // looked at.
    files.discard();
    QCOMPARE(QFileInfo::exists(path), documentStays);
    QCOMPARE(QFileInfo::exists(folder), folderStays);
    if (userAction == u"beside")
        QVERIFY(QFileInfo::exists(beside));
}

// Without a calculation there is no offer: both actions must do nothing at all, neither open a
// dialog nor write a document nor calculate one on their own.
void TestQuote::actionsBeforeAnyCalculation()
{
    QTest::mouseClick(window->ButtonPrint, Qt::LeftButton);
    QTest::mouseClick(window->LabelDescription, Qt::LeftButton);
    QVERIFY(window->findChildren<QDialog *>().isEmpty());
    QVERIFY(recorder.urls.isEmpty());
    QVERIFY(!window->lastQuote());
}

void TestQuote::printButtonOpensThePreview()
{
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    QTest::mouseClick(window->ButtonPrint, Qt::LeftButton);
    QPrintPreviewDialog *preview = nullptr;
    // The assignment inside the condition keeps the pointer of the try that succeeded.
    QTRY_VERIFY((preview = window->findChild<QPrintPreviewDialog *>()) && preview->isVisible());
    // A print to a file is named after the journal and the moment, so the day's offers differ.
    const QRegularExpression name(
        u"^Расчет А4 книжн 24 л газетная хром-эрзац 100 шт \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d$"_s);
    // The clock is the real one here, so the moment is matched only by its form.
    QVERIFY2(name.match(preview->printer()->docName()).hasMatch(), qPrintable(preview->printer()->docName()));
    // The words before the date, with the space after them, are 48 characters long, and the date
    // takes the next 10.
    QCOMPARE(preview->printer()->docName().mid(48, 10), QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    // Within the screen's free area, however small the screen (the tests' is 800x600).
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(area.contains(preview->geometry()),
             qPrintable(u"%1x%2 at %3,%4 on %5x%6"_s.arg(preview->width()).arg(preview->height()).arg(preview->x())
                            .arg(preview->y()).arg(area.width()).arg(area.height())));
    preview->close();
    // Closing has to delete the dialog, not just hide it, or each print would leave another one in
    // the window. Deletion may wait for the event loop, hence the repeated try.
    QTRY_VERIFY(!window->findChild<QPrintPreviewDialog *>());
}

// Follows a document from the click to its end: written to a folder only the user can enter,
// joined by a second one, and gone together with the window.
void TestQuote::descriptionOpensTheDocument()
{
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    QTest::mouseClick(window->LabelDescription, Qt::LeftButton);
    QCOMPARE(recorder.urls.size(), 1);
    const QUrl url = recorder.urls[0];
    QVERIFY(url.isLocalFile());
    const QString path = url.toLocalFile();
    QVERIFY2(QFileInfo(path).fileName().startsWith(u"Расчет А4 книжн 24 л газетная хром-эрзац 100 шт 20"),
             qPrintable(path));
    QVERIFY(path.endsWith(u".odt"));
    QVERIFY(QFile::exists(path));
    const QString folder = QFileInfo(path).absolutePath();
    QVERIFY2(testplatform::isPrivateToUser(folder), qPrintable(folder));

    // A second click writes a second file beside the first: the word processor may hold it open.
    QTest::mouseClick(window->LabelDescription, Qt::LeftButton);
    QCOMPARE(recorder.urls.size(), 2);
    // The two clicks may fall in the same second, and even then the names must differ.
    QVERIFY(recorder.urls[1] != url);
    QCOMPARE(QFileInfo(recorder.urls[1].toLocalFile()).absolutePath(), folder);

    window->close();
    // Both the close and the destruction come before the look at the folder, since it has to be
    // gone once the window is. cleanup() then finds a null pointer.
    window.reset();
    QVERIFY(!QFileInfo::exists(folder));
}

void TestQuote::quoteKeepsTheLastCalculation()
{
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    typeOver(window->EditJournalMass, u"3"_s);
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    // Typed but not calculated: the quote must stay at the 3 journals of the last calculation, not
    // follow the field.
    typeOver(window->EditJournalMass, u"50"_s);

    QVERIFY(window->lastQuote());
    QCOMPARE(toQt(window->lastQuote()->quantityText), u"3"_s);
    // 1000 for the preparation and 3 × 72,40 for the sheets and covers make 1217,20; the final
    // zero is dropped in this text.
    QCOMPARE(toQt(window->lastQuote()->runText), u"1217,2"_s);
    // The quote and the texts for the order must come from the same calculation, or the e-mail
    // would order something other than what was printed.
    QCOMPARE(toQt(window->lastQuote()->costLine), toQt(calc::OrderCostLine));
    QCOMPARE(toQt(window->lastQuote()->summary), toQt(calc::OrderSummary));
}

void TestQuote::offersAreOfTheJournalShown_data()
{
    QTest::addColumn<QJsonArray>("actions");
    const QJsonArray rows = sharedCases("stale");
    // An empty list fails here, instead of leaving the test without a single row.
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        QTest::newRow(qPrintable(row[u"name"].toString())) << row[u"actions"].toArray();
    }
}

// Whatever changed since the last calculation, a printed offer and the document are of the
// journal the window shows, and the window then shows its prices.
void TestQuote::offersAreOfTheJournalShown()
{
    QFETCH(QJsonArray, actions);
    // Gives the window a result that the row's actions can then make out of date.
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    for (const QJsonValue &value : actions)
        perform(window.get(), value.toArray());
    // Read from the window after the actions, so the expected offer is of what the user sees now,
    // whichever fields a row has changed.
    const calc::JournalChoice choice{window->RGJournalFormat->itemIndex(), window->RGJournalOrient->itemIndex(),
                                     window->RGJournalMatPage->itemIndex(), window->RGJournalMatOblojka->itemIndex()};
    const QDate today = QDate::currentDate();
    const auto expected = calc::calculateJournal(choice, toCore(window->EditJournalMassPage->text()),
                                                 toCore(window->EditJournalMass->text()), u",",
                                                 {today.year(), today.month(), today.day()});
    // Each row must end on a journal that can be calculated, or there would be no offer to compare
    // with.
    QVERIFY(expected);
    clearOrderTexts();
    const QString summary = toQt(expected->quote.summary), cost = toQt(expected->quote.costLine);

    QTest::mouseClick(window->ButtonPrint, Qt::LeftButton);
    // The print button has to calculate again by itself: no click on the calculate button comes
    // before these checks.
    QVERIFY(!window->resultIsStale());
    QVERIFY(window->LabelStale->isHidden());
    QCOMPARE(window->EditPriceAll->text(), toQt(expected->runText));
    QPrintPreviewDialog *preview = nullptr;
    QTRY_VERIFY((preview = window->findChild<QPrintPreviewDialog *>()) && preview->isVisible());
    // What the printer gets, read back where a reader of the text is at hand.
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(u"printed.pdf"_s));
    // Asks the preview to paint on the test's own printer, so the page goes through the slot the
    // window connected and not through a call made up for the test.
    Q_EMIT preview->paintRequested(&printer);
    const testplatform::PdfFacts facts = testplatform::readPdf(printer.outputFileName());
    QVERIFY2(facts.error.isEmpty(), qPrintable(facts.error));
    if (!facts.text.isNull()) {
        // The reader breaks lines where the page does, and the summary may run over two of them;
        // simplified() turns each such break into one space.
        const QString printed = facts.text.simplified();
        QVERIFY2(printed.contains(summary), qPrintable(printed));
        QVERIFY2(printed.contains(cost), qPrintable(printed));
    }
    preview->close();

    QTest::mouseClick(window->LabelDescription, Qt::LeftButton);
    // Just one link: neither the print nor the calculation it brought about may open anything.
    QCOMPARE(recorder.urls.size(), 1);
    const testplatform::ZipFacts zip = testplatform::readZip(recorder.urls[0].toLocalFile(), u"content.xml"_s);
    QVERIFY2(zip.error.isEmpty(), qPrintable(zip.error));
    const QString content = QString::fromUtf8(zip.content);
    QVERIFY2(content.contains(summary), qPrintable(summary));
    QVERIFY(content.contains(cost));
}

// The two links: what they say and when they act, on the window's own journals.
void TestQuote::comparisonLinks()
{
    // Clicks the link even when it is disabled, which the test uses to show that such a click does
    // nothing.
    const auto add = [this] { QTest::mouseClick(window->LabelCompareAdd, Qt::LeftButton); };
    QVERIFY(!window->LabelCompareAdd->isEnabled()); // nothing calculated
    QVERIFY(window->LabelCompare->isHidden());
    QCOMPARE(window->LabelCompareAdd->text(), u"В сравнение"_s);
    QVERIFY(window->LabelCompareAdd->isVisible());

    typeOver(window->EditJournalMassPage, u"96"_s);
    typeOver(window->EditJournalMass, u"300"_s);
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    QVERIFY(window->LabelCompareAdd->isEnabled());
    add();
    QCOMPARE(window->LabelCompareAdd->text(), u"Убрать из сравнения"_s);
    QVERIFY(window->LabelCompare->isVisible());
    QCOMPARE(window->LabelCompare->text(), u"Сравнение (1)"_s);
    QVERIFY(window->LabelCompare->geometry().left() > window->LabelCompareAdd->geometry().right());

    // Stale: nothing goes in, until the journal shown is calculated.
    typeOver(window->EditJournalMass, u"3000"_s);
    // The result on show is for 300 and the field says 3000. Adding now would put a run into the
    // comparison that the window shows no price for.
    QVERIFY(!window->LabelCompareAdd->isEnabled());
    add();
    // Still the one run of 300: the click on the disabled link went nowhere.
    QCOMPARE(window->comparison().journals().front().quantities.size(), 1u);
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    QCOMPARE(window->LabelCompareAdd->text(), u"В сравнение"_s); // this run is not in yet
    add();
    // The count is of journals, not of runs, so 3000 copies of the same journal leave it at 1.
    QCOMPARE(window->LabelCompare->text(), u"Сравнение (1)"_s);
    choose(window->RGJournalMatPage, 1);
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    add();
    QCOMPARE(window->LabelCompare->text(), u"Сравнение (2)"_s);

    // The comparison opens as the quote does, in the word processor.
    QTest::mouseClick(window->LabelCompare, Qt::LeftButton);
    QCOMPARE(recorder.urls.size(), 1);
    const QString path = recorder.urls[0].toLocalFile();
    QVERIFY2(QFileInfo(path).fileName().startsWith(u"Сравнение 2 журналов "), qPrintable(path));
    const testplatform::ZipFacts zip = testplatform::readZip(path, u"content.xml"_s);
    const QList<QStringList> rows = firstTable(zip.content);
    QCOMPARE(rows.size(), 2 + 10); // the usual runs, 300 and 3000
    // The first row has the headings at 1 and 3 because each variant covers two columns, numbered
    // in the order they were added.
    QVERIFY(rows[0][1].startsWith(u"Вариант 1: А4, книжная, 96 листов, газетная бумага"));
    QVERIFY(rows[0][3].startsWith(u"Вариант 2: А4, книжная, 96 листов, офсетная бумага"));

    // Removed where it was added; two more journals fill it, and a fifth is refused in words.
    add();
    // The journal shown is the offset one, so that is the one taken out, and the newsprint one
    // with its two runs remains.
    QCOMPARE(window->LabelCompare->text(), u"Сравнение (1)"_s);
    QCOMPARE(window->LabelCompareAdd->text(), u"В сравнение"_s);
    // One journal is left in, so these three bring the count to the four it can hold.
    for (const int sheets : {10, 11, 12}) {
        typeOver(window->EditJournalMassPage, QString::number(sheets));
        QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
        add();
    }
    QCOMPARE(window->LabelCompare->text(), u"Сравнение (4)"_s);
    typeOver(window->EditJournalMassPage, u"13"_s);
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    add();
    QCOMPARE(window->LabelCompare->text(), u"Сравнение (4)"_s);
    // The refused journal isn't in, so the link still offers to add it.
    QCOMPARE(window->LabelCompareAdd->text(), u"В сравнение"_s);
    QVERIFY(window->MemoDescription->toPlainText().startsWith(u"В сравнении уже 4 журнала"));
}

void TestQuote::unwritableFolderIsReported_data()
{
    QTest::addColumn<QByteArray>("temporaryFolder");
    // The platform code names the folders that can't be used, since what makes one unusable
    // differs between systems.
    for (const auto &[name, folder] : testplatform::unusableTemporaryFolders())
        QTest::newRow(name) << folder;
}

// A document that can't be saved must end in a message and nothing else: no link opened and no
// file put somewhere else instead.
void TestQuote::unwritableFolderIsReported()
{
    QFETCH(QByteArray, temporaryFolder);
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    // Compared again at the end to show that the failed write didn't fall back to the root
    // directory.
    const QStringList rootBefore = QDir(u"/"_s).entryList();
    testplatform::setTemporaryFolder(temporaryFolder);
    QTest::mouseClick(window->LabelDescription, Qt::LeftButton);
    QMessageBox *box = nullptr;
    // The click returns while the message is still open, which lets the test look at it and close
    // it.
    QTRY_VERIFY((box = window->findChild<QMessageBox *>()) && box->isVisible());
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QVERIFY(box->text().contains(u"Не удалось сохранить"));
    // A link to a file that was never written would only bring a second error, from the word
    // processor.
    QVERIFY(recorder.urls.isEmpty());
    box->close();
    QCOMPARE(QDir(u"/"_s).entryList(), rootBefore);
}

// The macro creates the application before the test object, so qApp is valid in initTestCase().
// The include after it brings in the meta-object code, which a class with Q_OBJECT declared in a
// .cpp file needs there.
QTEST_MAIN(TestQuote)
#include "tst_quote.moc"
