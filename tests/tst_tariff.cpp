// The shop's tariff file as spreadsheets save it: the calculator's own file read back exactly as
// the build made it, in every encoding and separator a spreadsheet writes, another tariff's decimals kept as written, and
// every typo refused with its line and cell.
#include "tariff.h"
#include "tariffcsv.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cstring>

using namespace calc;

// Feeds tariff files held in memory to the reader and checks which side of its variant comes back,
// a tariff or an error. The shop's own file, taken from the test's resources, is re-encoded and
// rearranged for the rows that must be accepted, and damaged for those that must be refused. A
// second resource file is compared with values written out in the test. The slots share no state,
// so each can run alone.
class TestTariff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void designTariff_data();
    void designTariff();
    void otherTariff();
    void badFiles_data();
    void badFiles();
};

namespace {

QByteArray shopFile()
{
    // Compiled into the test's resources, so the test does not depend on its working directory. A
    // failed open ends the run through qFatal, because QVERIFY leaves with a bare return and this
    // function has to return bytes.
    QFile file(QStringLiteral(":/tariff.csv"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no tariff.csv in the test's resources");
    return file.readAll();
}

// The file as Excel saves it in a Russian Windows: windows-1251 (only the Cyrillic letters and
// the dashes the file holds).
QByteArray toCp1251(const QByteArray &utf8)
{
    QByteArray out;
    for (const QChar c : QString::fromUtf8(utf8)) {
        const char16_t u = c.unicode();
        // ASCII bytes are the same in both encodings. The letters from А (U+0410) to я (U+044F)
        // lie in one unbroken run in both, so an offset is enough: я gives 0xC0 + 0x3F = 0xFF. Ё,
        // ё and the dash lie outside that run and need branches of their own. Any other character
        // stops the test instead of slipping a wrong byte into the input.
        if (u < 0x80)
            out += static_cast<char>(u);
        else if (u >= 0x0410 && u <= 0x044F)
            out += static_cast<char>(0xC0 + (u - 0x0410));
        else if (u == 0x0401)
            out += static_cast<char>(0xA8);
        else if (u == 0x0451)
            out += static_cast<char>(0xB8);
        else if (u == 0x2014)
            out += static_cast<char>(0x97);
        else
            qFatal("no windows-1251 for U+%04X", unsigned(u));
    }
    return out;
}

std::variant<TariffFile, TariffError> read(const QByteArray &bytes)
{
    // The view borrows the array's memory and carries its length, so bytes must stay alive until
    // readTariff returns.
    return readTariff(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The comma-separated form: every cell with a decimal comma in quotes, as Calc writes it.
QByteArray commaSeparated(const QByteArray &file)
{
    QByteArray out;
    // A final line feed leaves an empty last piece, skipped below with every blank line. Lines
    // after a blank one therefore move up in the result.
    for (const QByteArray &line : file.split('\n')) {
        if (line.isEmpty())
            continue;
        // A plain split that knows nothing of quotes, so the input must have no quoted cells. For
        // example, 1,43;1,04 becomes "1,43","1,04", and the commas between cells stay distinct
        // from those in the decimals.
        QList<QByteArray> cells = line.split(';');
        for (QByteArray &cell : cells) {
            if (cell.contains(','))
                cell = '"' + cell + '"';
        }
        out += cells.join(',') + "\r\n";
    }
    return out;
}

} // namespace

void TestTariff::designTariff_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray file = shopFile();
    QTest::newRow("UTF-8, as it stands") << file;
    // QByteArray::replace changes the array it is called on, so this row and later ones edit a
    // copy and leave the shared file intact.
    QTest::newRow("UTF-8 with a BOM, CR LF") << QByteArray("\xEF\xBB\xBF") + QByteArray(file).replace("\n", "\r\n");
    QTest::newRow("windows-1251") << toCp1251(file);
    QTest::newRow("windows-1251, commas, decimals quoted") << toCp1251(commaSeparated(file));
    QTest::newRow("tabs") << QByteArray(file).replace(';', '\t');
    QTest::newRow("a comment a spreadsheet quoted") << QByteArray("\"# Цены, как есть\";;\n") + file;
    // The order row is cut from its place, which leaves its line without that text, and comes back
    // at the end with empty cells after it. Those empty cells must not count as extra values, and
    // neither the order of rows nor the case of letters may matter.
    QTest::newRow("rows in another order, a comment, empty lines, padded rows, Latin letters")
        << QByteArray("# Цены с 1 марта\n\n") + QByteArray(file).replace("А3 офсетная", "a3 ОФСЕТНАЯ").replace("Заказ;1000", "")
               + "\nЗаказ;1000;;;;;;;\n\n";
}

void TestTariff::designTariff()
{
    QFETCH(QByteArray, bytes);
    const auto result = read(bytes);
    // get_if gives null when the variant holds a tariff. On an error QFAIL leaves the function, so
    // the std::get below cannot throw.
    if (const auto *error = std::get_if<TariffError>(&result))
        QFAIL(qPrintable(QStringLiteral("line %1, cell %2: %3").arg(error->line).arg(error->cell).arg(QString::fromStdString(error->what))));
    const TariffFile &file = std::get<TariffFile>(result);
    QCOMPARE(QString::fromStdString(file.name), QStringLiteral("Журналы"));
    // Compared before the loops, which use file.brackets to index both tariffs.
    QCOMPARE(file.brackets, ShopTariff.brackets);
    for (int i = 0; i < file.brackets; ++i)
        QCOMPARE(file.lowerBounds[i], ShopTariff.lowerBounds[i]);
    // Bit for bit the doubles the compiler made of the same decimals.
    for (int format = 0; format < 3; ++format) {
        for (int paper = 0; paper < 2; ++paper) {
            for (int bracket = 0; bracket < file.brackets; ++bracket) {
                // Copied into variables because memcmp needs addresses. QCOMPARE would not do for
                // this check: it compares doubles with a tolerance and would let a difference in
                // the last bits pass.
                const double read = file.sheetPrices[format][paper][bracket].value();
                const double design = ShopTariff.sheetPrices[format][paper][bracket];
                QVERIFY2(std::memcmp(&read, &design, sizeof read) == 0,
                         qPrintable(QStringLiteral("%1/%2/%3").arg(format).arg(paper).arg(bracket)));
            }
        }
        for (int cover = 0; cover < 2; ++cover)
            QCOMPARE(file.coverPrices[format][cover].value(), ShopTariff.coverPrices[format][cover]);
    }
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(file.orderCharge, (Decimal{ShopTariff.orderCharge, 0}));
    // The shop's own file states neither validity nor VAT, and the reader must report that instead
    // of filling in a default.
    QVERIFY(!file.validFrom && !file.validUntil);
    QCOMPARE(file.vat, Vat::Unsaid);
}

// Another shop's tariff, its values worked out here as decimals: three places, six brackets,
// kopecks in the covers, the columns of the covers the other way round, validity and VAT.
void TestTariff::otherTariff()
{
    QFile second(QStringLiteral(":/second-tariff.csv"));
    QVERIFY(second.open(QIODevice::ReadOnly));
    const QByteArray bytes = second.readAll();
    const auto result = read(bytes);
    QVERIFY(std::holds_alternative<TariffFile>(result));
    const TariffFile &file = std::get<TariffFile>(result);
    QCOMPARE(QString::fromStdString(file.name), QStringLiteral("Весна 2026"));
    QCOMPARE(file.brackets, 6);
    const int bounds[] = {1, 250, 1000, 2500, 5000, 20000};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(file.lowerBounds[i], bounds[i]);
    // text() shows the decimal digits that were kept, with a point, while value() shows the double
    // made from them.
    QCOMPARE(file.sheetPrices[0][0][0].text(), std::string("1.575"));
    QCOMPARE(file.sheetPrices[0][0][0].value(), 1.575);
    QCOMPARE(file.sheetPrices[0][0][4].text(), std::string("0.7"));
    QCOMPARE(file.sheetPrices[1][1][5].value(), 3.001);
    QCOMPARE(file.sheetPrices[2][1][5].text(), std::string("5.75"));
    // Cardboard is the first column here.
    QCOMPARE(file.coverPrices[0][0].value(), 6.6);
    // Prices are stored by cover, not by column: cardboard's 22.5 comes from the first column yet
    // belongs at index 1.
    QCOMPARE(file.coverPrices[0][1].value(), 22.5);
    QCOMPARE(file.coverPrices[1][0].text(), std::string("11.05"));
    QCOMPARE(file.coverPrices[2][1].value(), 55.99);
    QCOMPARE(file.orderCharge.text(), std::string("1500"));
    // Each date is optional, so its presence is tested before its parts are read.
    QVERIFY(file.validFrom && file.validFrom->year == 2026 && file.validFrom->month == 3 && file.validFrom->day == 1);
    QVERIFY(file.validUntil && file.validUntil->month == 5 && file.validUntil->day == 31);
    QCOMPARE(file.vat, Vat::Included);
    QCOMPARE(file.vatPercent, 22);
}

void TestTariff::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The line that starts so; none: the file as a whole.
    QTest::addColumn<QByteArray>("row");
    // Counted from 1 with the row's name as cell 1; 0 when the error belongs to no single cell.
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("what");
    const QByteArray file = shopFile();
    // Works on a copy and replaces every occurrence of the text. If the text is not there the run
    // stops, since the case would otherwise test an undamaged file.
    const auto edited = [&](const char *from, const char *to) {
        QByteArray copy = file;
        if (!copy.contains(from))
            qFatal("the tariff has no %s", from);
        return copy.replace(from, to);
    };
    // A price row's cells from 2 on are its prices.
    QTest::newRow("a letter in a price") << edited("1,43;", "1,4З;") << QByteArray("А5 газетная") << 2 << "not a number";
    QTest::newRow("a thousands separator") << edited("Заказ;1000", "Заказ;1 000") << QByteArray("Заказ") << 2 << "thousands separator";
    QTest::newRow("a thousands point and a decimal comma") << edited("2,86;", "1.002,86;") << QByteArray("А5 офсетная") << 2 << "thousands separator";
    QTest::newRow("a sign before a price") << edited("1,43;", "+1,43;") << QByteArray("А5 газетная") << 2 << "a sign before a number";
    QTest::newRow("a sign inside a price") << edited("1,43;", "1+43;") << QByteArray("А5 газетная") << 2 << "a sign in it";
    QTest::newRow("five decimal places") << edited("1,43;", "1,43001;") << QByteArray("А5 газетная") << 2 << "more than four decimal places";
    // Eight prices fill cells 2 to 9, so with the last one gone the error points at the empty
    // place, cell 9.
    QTest::newRow("a missing price") << edited(";0,44;0,39\n", ";0,44\n") << QByteArray("А5 газетная") << 9 << "a missing price: 8 needed, 7 given";
    QTest::newRow("an extra price") << edited(";0,44;0,39\n", ";0,44;0,39;0,38\n") << QByteArray("А5 газетная") << 10 << "an extra price";
    // Without its quotes 1,43 falls into two cells, 1 and 43. Eight prices become nine, and the
    // surplus shows up at the end of the row, in cell 10, not where the split happened.
    QTest::newRow("a decimal comma split by a comma-separated file")
        << commaSeparated(file).replace("\"1,43\"", "1,43") << QByteArray("А5 газетная") << 10 << "an extra price";
    QTest::newRow("a price of 0") << edited("1,04;", "0,00;") << QByteArray("А5 газетная") << 3 << "a price of 0";
    QTest::newRow("a price below 0") << edited("1,04;", "-1,04;") << QByteArray("А5 газетная") << 3 << "below 0";
    QTest::newRow("a row a hundred times") << edited("5,20;", "520;") << QByteArray("А4 офсетная") << 2 << "above what it can cost";
    // The semicolon in the row's start selects the cover row; "А4" alone would also match the
    // paper rows.
    QTest::newRow("a cover a hundred times too") << edited("А4;10;30", "А4;10;300000") << QByteArray("А4;") << 3 << "above what it can cost";
    // Equal bounds are refused as well as falling ones, and the error names the second of the
    // pair.
    QTest::newRow("bounds not increasing") << edited(";1000;2000;", ";1000;1000;") << QByteArray("Листов") << 6 << "do not increase";
    QTest::newRow("the first bound not 1") << edited("от;1;300", "от;10;300") << QByteArray("Листов") << 2 << "must start at 1";
    // Seven bounds stay before 10000 and ten follow from it on, 17 in all. The seventeenth stands
    // in cell 18, after the row's name.
    QTest::newRow("seventeen brackets") << edited("10000\n", "10000;20000;30000;40000;50000;60000;70000;80000;90000;100000\n")
                                         << QByteArray("Листов") << 18 << "more than 16 brackets";
    QTest::newRow("an unknown row") << file + "А6 газетная;1\n" << QByteArray("А6") << 1 << "a row the tariff does not know";
    // The start includes the 900 so that it finds the added row and not the first order row, as
    // the error must name the repetition.
    QTest::newRow("a row twice") << file + "Заказ;900\n" << QByteArray("Заказ;900") << 1 << "a second time";
    // A row that is absent has no line to point at, so line and cell are both expected to be 0.
    QTest::newRow("a row missing") << edited("А3;15;50\n", "") << QByteArray("") << 0 << "no row \"А3\"";
    QTest::newRow("an unknown cover") << edited("Обложка;хром-эрзац;картон", "Обложка;кожа;картон") << QByteArray("Обложка") << 2 << "a cover the tariff does not know";
    QTest::newRow("a day no calendar has") << file + "Действует с;30.02.2026\n" << QByteArray("Действует с") << 2 << "not a day of the calendar";
    // Each date is valid by itself; the error is placed on the end date, the later of the two
    // rows.
    QTest::newRow("until before from") << file + "Действует с;01.06.2026\nДействует до;31.05.2026\n" << QByteArray("Действует до") << 2
                                      << "until a day before they start";
    QTest::newRow("an unknown VAT") << file + "НДС;20\n" << QByteArray("НДС") << 2 << "a VAT the tariff does not know";
    QTest::newRow("an order charge with kopecks") << edited("Заказ;1000", "Заказ;999,50") << QByteArray("Заказ") << 2 << "whole roubles";
    QTest::newRow("a quote not closed") << edited("А5;6;20", "А5;\"6;20") << QByteArray("А5;") << 0 << "not closed";
    QTest::newRow("an empty file") << QByteArray("\n# nothing\n") << QByteArray("") << 0 << "holds no tariff";
}

void TestTariff::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, row);
    QFETCH(int, cell);
    int line = 0;
    if (!row.isEmpty()) {
        const QList<QByteArray> lines = bytes.split('\n');
        // Runs backwards without stopping, so the first matching line in the file is the one kept.
        // Adding 1 turns the index into a line number; with no row given, line stays 0, which
        // stands for the whole file.
        for (int i = lines.size() - 1; i >= 0; --i) {
            if (lines[i].startsWith(row))
                line = i + 1;
        }
    }
    // Catches a mistake in the test's own table before the reader is blamed for a wrong line.
    QVERIFY2(row.isEmpty() || line > 0, "no such line in the file");
    QFETCH(QString, what);
    const auto result = read(bytes);
    QVERIFY2(std::holds_alternative<TariffError>(result), "the file was taken");
    const TariffError &error = std::get<TariffError>(result);
    // Only a fragment of the message is required, so its wording around that may change, while
    // line and cell must match exactly.
    QVERIFY2(QString::fromStdString(error.what).contains(what), error.what.c_str());
    QCOMPARE(error.line, line);
    QCOMPARE(error.cell, cell);
}

// No application object is created; reading resources through QFile and parsing bytes do not need
// one.
QTEST_APPLESS_MAIN(TestTariff)
#include "tst_tariff.moc"
