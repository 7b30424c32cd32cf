/*
 * Checks the rules that keep the sheet and quantity fields valid while a user types, pastes or
 * uses the spinner. filterDigits cleans a text and moves the caret, readCount turns digits into a
 * number, and repairField combines such rules with the bounds until the field settles, also
 * reporting how deep its runs nested. spinnerStep gives the next text, or nothing when no step is
 * possible. The rows spell out results such as 300 and 10000, so a change to the bounds in the
 * pricing header needs new rows here.
 */
#include "coretext.h"
#include "inputrules.h"
#include "pricing.h"

#include <QTest>

#include <limits>

using namespace calc;
using namespace Qt::Literals::StringLiterals;

class TestInputRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void digitFilter_data();
    void digitFilter();
    void counts_data();
    void counts();
    void repairs_data();
    void repairs();
    void spinnerSteps_data();
    void spinnerSteps();
};

void TestInputRules::digitFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("filtered");
    QTest::addColumn<int>("filteredCaret");

    QTest::newRow("clean digits stay") << u"247"_s << 3 << u"247"_s << 3;
    QTest::newRow("letter at the end") << u"24a"_s << 3 << u"24"_s << 2;
    // The caret moves back by the number of characters removed: 2 - 1 = 1.
    QTest::newRow("letter in the middle") << u"2a4"_s << 2 << u"24"_s << 1;
    QTest::newRow("zero in front") << u"024"_s << 1 << u"24"_s << 0;
    // A removal behind the caret counts as well: 0 - 1 would be -1, and the caret stops at 0.
    QTest::newRow("removal after the caret still moves it") << u"24a"_s << 0 << u"24"_s << 0;
    // Zeros in front are dropped, but a text of nothing but zeros keeps one instead of becoming
    // empty.
    QTest::newRow("zeros only keep one") << u"000"_s << 3 << u"0"_s << 1;
    QTest::newRow("leading zeros of a paste") << u"007"_s << 3 << u"7"_s << 1;
    // Letters go before leading zeros: 0a05 becomes 005 and then 5. Three characters are gone, so
    // the caret moves from 4 to 1.
    QTest::newRow("zeros uncovered by removal") << u"0a05"_s << 4 << u"5"_s << 1;
    QTest::newRow("digit, comma, digit") << u"3,5"_s << 3 << u"35"_s << 2;
    QTest::newRow("sign") << u"-12"_s << 3 << u"12"_s << 2;
    QTest::newRow("blank inside") << u"1 000"_s << 5 << u"1000"_s << 4;
    QTest::newRow("no digits") << u"abc"_s << 3 << QString() << 0;
    QTest::newRow("empty") << QString() << 0 << QString() << 0;
    // Only ASCII digits count. The Arabic-Indic, Devanagari and fullwidth ones are digits to
    // Unicode, yet they are removed.
    QTest::newRow("other scripts' digits") << u"\u0661\u0662\u09673\uff14"_s << 5 << u"3"_s << 1;
    // The pair takes two UTF-16 units and both are removed, so the caret goes from 4 to 2.
    QTest::newRow("surrogate pair") << u"1\U0001D7D82"_s << 4 << u"12"_s << 2;
    // Two characters are removed with the caret at 1, which would give -1; it ends at 0.
    QTest::newRow("caret below zero is clamped") << u"ab1"_s << 1 << u"1"_s << 0;
}

void TestInputRules::digitFilter()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, filtered);
    QFETCH(int, filteredCaret);
    const FilteredText result = filterDigits(toCore(text), caret);
    QCOMPARE(toQt(result.text), filtered);
    QCOMPARE(result.caret, filteredCaret);
}

void TestInputRules::counts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("digits") << u"300"_s << 300;
    QTest::newRow("largest 32-bit") << u"2147483647"_s << 2147483647;
    // A number above the 32-bit range is not cut down to the largest one but reads as 0, just like
    // an empty text.
    QTest::newRow("too large counts as zero") << u"2147483648"_s << 0;
    QTest::newRow("empty counts as zero") << QString() << 0;
}

void TestInputRules::counts()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(readCount(toCore(text)), count);
}

// A field's text and caret just after the user's change, and what the rules leave, with every
// nested run a real field makes; the page applies exactly this.
void TestInputRules::repairs_data()
{
    QTest::addColumn<int>("upper");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("repaired");
    QTest::addColumn<int>("repairedCaret");
    // Counts the runs nested in each other: 1 means that the first run left the text alone, and a
    // change brings on at least one more.
    QTest::addColumn<int>("depth");

    const int s = MaxSheets, q = MaxQuantity;
    QTest::newRow("a digit typed") << s << u"247"_s << 3 << u"247"_s << 3 << 1;
    // A value replaced by its bound puts the caret at 0, and the second run finds nothing more to
    // do.
    QTest::newRow("over the bound") << s << u"2479"_s << 4 << u"300"_s << 0 << 2;
    QTest::newRow("letter at the end") << s << u"24a"_s << 3 << u"24"_s << 2 << 2;
    QTest::newRow("letter in the middle") << s << u"2a4"_s << 2 << u"24"_s << 1 << 2;
    QTest::newRow("zero in front") << s << u"024"_s << 1 << u"24"_s << 0 << 2;
    QTest::newRow("last digit deleted") << s << QString() << 0 << u"1"_s << 0 << 3;
    QTest::newRow("a digit before the 1 of an emptied field") << s << u"51"_s << 1 << u"51"_s << 1 << 1;
    QTest::newRow("zero alone") << s << u"0"_s << 1 << u"1"_s << 0 << 2;
    QTest::newRow("paste 007") << s << u"007"_s << 3 << u"7"_s << 1 << 2;
    // Filtering leaves a single 0 with the caret at 3 - 2 = 1, then the 0 becomes 1. The caret
    // stays at 1, while a 0 typed alone ends with it at 0.
    QTest::newRow("paste 000") << s << u"000"_s << 3 << u"1"_s << 1 << 3;
    // One run more than for an emptied field, because the letters must first be filtered away.
    QTest::newRow("paste abc") << s << u"abc"_s << 3 << u"1"_s << 0 << 4;
    QTest::newRow("paste 3,5") << s << u"3,5"_s << 3 << u"35"_s << 2 << 2;
    QTest::newRow("paste -12") << s << u"-12"_s << 3 << u"12"_s << 2 << 2;
    QTest::newRow("the 1 of 105 deleted") << s << u"05"_s << 0 << u"5"_s << 0 << 2;
    QTest::newRow("emoji and a right-to-left mark") << s << u"1😀‏2"_s << 5 << u"12"_s << 2 << 2;
    QTest::newRow("quantity: paste 1 000") << q << u"1 000"_s << 5 << u"1000"_s << 4 << 2;
    // This still fits 32 bits, so it reads as a large count and is lowered to the maximum. One
    // more, in the next row, reads as 0 and is raised to 1 instead.
    QTest::newRow("quantity: paste 2147483647") << q << u"2147483647"_s << 10 << u"10000"_s << 0 << 2;
    QTest::newRow("quantity: paste 2147483648") << q << u"2147483648"_s << 10 << u"1"_s << 0 << 2;
    QTest::newRow("quantity: zeros before too many digits") << q << u"0099999999999"_s << 13 << u"1"_s << 1 << 3;
    QTest::newRow("quantity: digit into 10000") << q << u"105000"_s << 3 << u"10000"_s << 0 << 2;
    // The depth is the same 4 as for three letters, so it doesn't grow with the length of the
    // text.
    QTest::newRow("quantity: 10,000 pasted characters") << q << QString(10000, u'x') << 10000 << u"1"_s << 0 << 4;
    // A bound below the lower one counts as 1; every run ends.
    QTest::newRow("bound 1: a digit") << 1 << u"7"_s << 1 << u"1"_s << 0 << 2;
    QTest::newRow("bound 0: a digit") << 0 << u"5"_s << 1 << u"1"_s << 0 << 2;
    // The bound 0 counts as 1, so 1 is within it and the first run changes nothing.
    QTest::newRow("bound 0: 1 stays") << 0 << u"1"_s << 1 << u"1"_s << 1 << 1;
    QTest::newRow("bound -5: emptied") << -5 << QString() << 0 << u"1"_s << 0 << 3;
    QTest::newRow("lowest bound: letters") << std::numeric_limits<int>::min() << u"abc"_s << 3 << u"1"_s << 0 << 4;
    // No count can exceed this bound, so the largest one stays as it is, caret included.
    QTest::newRow("highest bound: largest count") << std::numeric_limits<int>::max() << u"2147483647"_s << 10
                                                  << u"2147483647"_s << 10 << 1;
    QTest::newRow("highest bound: too many digits") << std::numeric_limits<int>::max() << u"2147483648"_s << 10
                                                    << u"1"_s << 0 << 2;
}

void TestInputRules::repairs()
{
    QFETCH(int, upper);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, repaired);
    QFETCH(int, repairedCaret);
    QFETCH(int, depth);
    const RepairedField result = repairField(toCore(text), caret, upper);
    QCOMPARE(toQt(result.text), repaired);
    QCOMPARE(result.caret, repairedCaret);
    // The right text reached by a different number of runs still fails.
    QCOMPARE(result.depth, depth);
}

void TestInputRules::spinnerSteps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("next"); // empty: no step

    const int lo = MinSheets, hi = MaxSheets;
    constexpr int least = std::numeric_limits<int>::min(), most = std::numeric_limits<int>::max();
    QTest::newRow("up") << u"24"_s << 1 << lo << hi << u"25"_s;
    QTest::newRow("down") << u"24"_s << -1 << lo << hi << u"23"_s;
    QTest::newRow("up to the bound") << u"299"_s << 1 << lo << hi << u"300"_s;
    QTest::newRow("no wrap past 300") << u"300"_s << 1 << lo << hi << QString();
    QTest::newRow("no wrap below 1") << u"1"_s << -1 << lo << hi << QString();
    QTest::newRow("from a typed 150") << u"150"_s << 1 << lo << hi << u"151"_s;
    // With the minimum above the maximum no value is within bounds, so there is no step.
    QTest::newRow("bounds the wrong way round") << u"24"_s << 1 << hi << lo << QString();
    // The limits allow any int here, so only the overflow of 2147483647 + 1 stands in the way; it
    // must give no step instead of a wrapped number.
    QTest::newRow("past the largest count") << u"2147483647"_s << 1 << least << most << QString();
    QTest::newRow("below the least count") << u"-2147483648"_s << -1 << least << most << QString();
    // The direction is added as it is given, and 1 + 2147483647 no longer fits an int.
    QTest::newRow("a huge direction") << u"1"_s << most << least << most << QString();
}

void TestInputRules::spinnerSteps()
{
    QFETCH(QString, text);
    QFETCH(int, direction);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, next);
    const auto step = spinnerStep(toCore(text), direction, minimum, maximum);
    // An empty column stands for no step. Comparing has_value first means the text is read only
    // when there is one.
    QCOMPARE(step.has_value(), !next.isEmpty());
    if (step)
        QCOMPARE(toQt(*step), next);
}

QTEST_APPLESS_MAIN(TestInputRules)
#include "tst_inputrules.moc"
