/*
 * Checks the prices of the core: worked results, rounding to hundredths, the volume brackets,
 * indexes and counts outside their ranges, and a digest over whole sets of prices. The worked
 * results, indexes and counts go through every arithmetic that paths() lists, so the portable
 * calculation and the native one, where the build has it, must agree to the hundredth. Expected
 * prices are compared as the texts priceText makes of them, and the worked results come from a
 * shared list of cases.
 */
#include "numbers.h"
#include "cases.h"
#include "coretext.h"
#include "price-digest.h"
#include "pricing.h"

#include <QTest>

using namespace calc;
using namespace Qt::Literals::StringLiterals;

class TestPricing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workedResults_data();
    void workedResults();
    void roundingToHundredths_data();
    void roundingToHundredths();
    void volumeBrackets_data();
    void volumeBrackets();
    void indexesOutsideTheTables_data();
    void indexesOutsideTheTables();
    void countsOutsideTheirBounds_data();
    void countsOutsideTheirBounds();
    void digestOfEveryPrice_data();
    void digestOfEveryPrice();
};

namespace {

// One way of calculating, with the name that a failed check prints. The function gives no value
// when the counts are out of bounds.
struct Path {
    const char *name;
    std::optional<Prices> (*calculate)(const Journal &);
};

// The portable arithmetic is in every build. The native one is added only where
// JC_HAVE_NATIVE_EXTENDED is set, so elsewhere the same tests run over a single entry.
std::vector<Path> paths()
{
    std::vector<Path> result{{"portable", &calculatePricesPortable}};
#if JC_HAVE_NATIVE_EXTENDED
    result.push_back({"native", &calculateWith<NativeArithmetic>});
#endif
    return result;
}

} // namespace

void TestPricing::workedResults_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("cover");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("unitText");
    QTest::addColumn<QString>("runText");

    const QJsonArray rows = sharedCases("prices");
    QVERIFY(!rows.isEmpty());
    for (const QString &separator : {QStringLiteral(","), QStringLiteral(".")}) {
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            QString unit = row[u"unit"].toString(), run = row[u"run"].toString();
            // The cases hold their prices with a comma. Replacing it with the separator of the row
            // gives the text to expect, and for the comma itself changes nothing.
            unit.replace(u',', separator);
            run.replace(u',', separator);
            QTest::addRow("%s, separator %s", qPrintable(row[u"name"].toString()), qPrintable(separator))
                << row[u"format"].toInt() << row[u"paper"].toInt() << row[u"cover"].toInt() << row[u"sheets"].toInt()
                << row[u"quantity"].toInt() << separator << unit << run;
        }
    }
}

void TestPricing::workedResults()
{
    QFETCH(int, format);
    QFETCH(int, paper);
    QFETCH(int, cover);
    QFETCH(int, sheets);
    QFETCH(int, quantity);
    QFETCH(QString, separator);
    QFETCH(QString, unitText);
    QFETCH(QString, runText);

    for (const Path &path : paths()) {
        // A Journal lists format, paper, cover, sheets and quantity. It has no orientation, unlike
        // a JournalChoice, since the price doesn't depend on it.
        const auto prices = path.calculate({format, paper, cover, sheets, quantity});
        QVERIFY2(prices, path.name);
        QCOMPARE(toQt(priceText(prices->unitHundredths, toCore(separator))), unitText);
        QCOMPARE(toQt(priceText(prices->runHundredths, toCore(separator))), runText);
    }
}

void TestPricing::roundingToHundredths_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("hundredths");

    // These values are exact in binary, so a hundredfold is a true half and goes to the even
    // neighbour: 4512.5 down to 4512, 37.5 up to 38, 287.5 up to 288.
    QTest::newRow("exact half, even below") << 45.125 << qint64(4512);
    QTest::newRow("exact half, even above") << 0.375 << qint64(38);
    QTest::newRow("exact half, large") << 2.875 << qint64(288);
    // 100 x in double would round these to a half and then to the even neighbour.
    QTest::newRow("just below half: 23.055") << 23.055 << qint64(2305);
    QTest::newRow("just below half: 2.675") << 2.675 << qint64(267);
    // The double nearest to 0.165 lies a little above it, so the result is 17. Taken as an exact
    // half, 16.5 would go to the even 16; in the same way 12.345 must give 1235 and not 1234.
    QTest::newRow("just above half: 0.165") << 0.165 << qint64(17);
    QTest::newRow("just above half: 12.345") << 12.345 << qint64(1235);
    QTest::newRow("whole") << 5744.0 << qint64(574400);
}

void TestPricing::roundingToHundredths()
{
    QFETCH(double, value);
    QFETCH(qint64, hundredths);
    QCOMPARE(roundToHundredths<PortableArithmetic>(PortableArithmetic::fromDouble(value)), hundredths);
#if JC_HAVE_NATIVE_EXTENDED
    QCOMPARE(roundToHundredths<NativeArithmetic>(NativeArithmetic::fromDouble(value)), hundredths);
#endif
}

void TestPricing::volumeBrackets_data()
{
    QTest::addColumn<int>("totalSheets");
    QTest::addColumn<int>("bracket");
    // Both ends of each bracket are listed, since a total belongs to the higher bracket from its
    // lower bound on: 299 sheets are in 1 and 300 in 2. Totals of 0 and below come out as 8, like
    // the largest ones, so the counts have to be checked before the bracket is asked for.
    const std::pair<int, int> bounds[] = {{1, 1},     {299, 1},   {300, 2},   {499, 2},   {500, 3},
                                          {999, 3},   {1000, 4},  {1999, 4},  {2000, 5},  {2999, 5},
                                          {3000, 6},  {4999, 6},  {5000, 7},  {9999, 7},  {10000, 8},
                                          {3000000, 8}, {0, 8},   {-1, 8}};
    for (const auto &[total, bracket] : bounds)
        QTest::addRow("%d sheets", total) << total << bracket;
}

void TestPricing::volumeBrackets()
{
    QFETCH(int, totalSheets);
    QFETCH(int, bracket);
    QCOMPARE(VolumeBracket(totalSheets), bracket);
}

void TestPricing::indexesOutsideTheTables_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("cover");
    QTest::addColumn<QString>("unitText");

    // 24 sheets, 100 journals: 10 roubles of order charge per journal, plus what the tables add.
    QTest::newRow("no format: nothing but the charge") << 3 << int(Newsprint) << int(ChromeErsatz) << u"10"_s;
    QTest::newRow("no format selected") << -1 << int(Offset) << int(Cardboard) << u"10"_s;
    // An index outside a table adds nothing for that part. Here the cover's 10 and the charge of
    // 1000 / 100 = 10 make 20; without a cover, 24 sheets at 1,56 make 37,44, and the charge
    // brings it to 47,44.
    QTest::newRow("no paper: cover and charge") << int(FormatA4) << 2 << int(ChromeErsatz) << u"20"_s;
    QTest::newRow("no cover: sheets and charge") << int(FormatA4) << int(Newsprint) << 2 << u"47,44"_s;
}

void TestPricing::indexesOutsideTheTables()
{
    QFETCH(int, format);
    QFETCH(int, paper);
    QFETCH(int, cover);
    QFETCH(QString, unitText);
    for (const Path &path : paths()) {
        const auto prices = path.calculate({format, paper, cover, 24, 100});
        QVERIFY2(prices, path.name);
        QCOMPARE(toQt(priceText(prices->unitHundredths, u",")), unitText);
    }
}

void TestPricing::countsOutsideTheirBounds_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("quantity");
    // The counts lie just outside the accepted ranges of 1 to 300 sheets and 1 to 10000 journals,
    // except for -5. They must give no prices at all, not the price of the nearest permitted
    // count.
    QTest::newRow("no sheets") << 0 << 100;
    QTest::newRow("301 sheets") << 301 << 100;
    QTest::newRow("no journals") << 24 << 0;
    QTest::newRow("negative journals") << 24 << -5;
    QTest::newRow("10001 journals") << 24 << 10001;
}

void TestPricing::countsOutsideTheirBounds()
{
    QFETCH(int, sheets);
    QFETCH(int, quantity);
    for (const Path &path : paths())
        QVERIFY2(!path.calculate({FormatA4, Newsprint, ChromeErsatz, sheets, quantity}), path.name);
}

void TestPricing::digestOfEveryPrice_data()
{
    // The rows, with the column named digest that the test compares against, are read from the
    // tariff file by the shared helper.
    addDigestRows("data/tariff.csv"_L1);
}

// Every journal the window can describe, as the Windows build and the page's module price it too.
void TestPricing::digestOfEveryPrice()
{
    QFETCH(int, format);
    QFETCH(int, paper);
    QFETCH(int, cover);
    // The digest is written in hex and filled with zeros to 16 places; without that, a value with
    // a small top digit would be shorter than the text in the table.
    QTEST(QString::number(pricedigest::digest(format, paper, cover), 16).rightJustified(16, u'0'), "digest");
}

QTEST_APPLESS_MAIN(TestPricing)
#include "tst_pricing.moc"
