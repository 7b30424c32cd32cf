/*
 * Checks the two conversions between text and numbers: textToInt, which reads a typed whole number
 * or gives back the caller's default, and priceText, which writes a count of hundredths with a
 * chosen decimal separator. Each test function runs once for every row that the function of the
 * same name ending in _data has laid out. Texts pass through toCore on the way in and toQt on the
 * way out, so an error in those helpers would show up here as well.
 */
#include "coretext.h"
#include "numbers.h"

#include <QTest>

using namespace calc;
using namespace Qt::Literals::StringLiterals;

class TestNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textToWholeNumber_data();
    void textToWholeNumber();
    void priceTexts_data();
    void priceTexts();
};

void TestNumbers::textToWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // with the default -7, which no row below yields otherwise

    QTest::newRow("digits") << u"24"_s << 24;
    QTest::newRow("leading zeros") << u"0007"_s << 7;
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("leading blanks") << u"   42"_s << 42;
    QTest::newRow("plus") << u"+42"_s << 42;
    QTest::newRow("minus") << u"-42"_s << -42;
    QTest::newRow("blanks then sign") << u"  -5"_s << -5;
    QTest::newRow("largest") << u"2147483647"_s << 2147483647;
    QTest::newRow("smallest") << u"-2147483648"_s << int(-2147483647 - 1);
    QTest::newRow("one above largest") << u"2147483648"_s << -7;
    QTest::newRow("one below smallest") << u"-2147483649"_s << -7;
    QTest::newRow("long run of digits") << u"99999999999999999999999"_s << -7;
    // The limit is on the value and not on the length of the text: a long run of zeros before 10
    // is accepted, while the row above, just as long but of nines, gives the default.
    QTest::newRow("many leading zeros") << u"000000000000000000000010"_s << 10;

    QTest::newRow("hex dollar") << u"$1F"_s << 31;
    QTest::newRow("hex x") << u"x1f"_s << 31;
    QTest::newRow("hex X") << u"X10"_s << 16;
    QTest::newRow("hex 0x") << u"0xff"_s << 255;
    QTest::newRow("hex 0X") << u"0XAbC"_s << 2748;
    QTest::newRow("hex negated") << u"-$10"_s << -16;
    // Hex digits are read as a 32-bit pattern, so $FFFFFFFF is -1 and not an overflow. Only a 33rd
    // bit, as in $100000000 below, gives the default.
    QTest::newRow("hex two's complement") << u"$FFFFFFFF"_s << -1;
    QTest::newRow("hex smallest") << u"$80000000"_s << int(-2147483647 - 1);
    // Negating the smallest int in 32 bits gives the same value again, and this wrapped value is
    // expected here, not the default.
    QTest::newRow("hex smallest negated wraps") << u"-$80000000"_s << int(-2147483647 - 1);
    QTest::newRow("hex leading zeros") << u"$000000000FF"_s << 255;
    QTest::newRow("hex beyond 32 bits") << u"$100000000"_s << -7;
    QTest::newRow("hex marker alone") << u"$"_s << -7;
    QTest::newRow("0x alone") << u"0x"_s << -7;
    QTest::newRow("x alone") << u"x"_s << -7;
    QTest::newRow("hex digit outside") << u"$1G"_s << -7;
    QTest::newRow("hex digits without marker") << u"1F"_s << -7;

    QTest::newRow("empty") << QString() << -7;
    QTest::newRow("blanks only") << u"   "_s << -7;
    QTest::newRow("sign alone") << u"-"_s << -7;
    QTest::newRow("two signs") << u"+-1"_s << -7;
    QTest::newRow("blank after sign") << u"- 1"_s << -7;
    QTest::newRow("trailing blank") << u"24 "_s << -7;
    QTest::newRow("letter after digits") << u"24a"_s << -7;
    QTest::newRow("decimal separator") << u"5,5"_s << -7;
    QTest::newRow("tab is not a blank") << u"\t5"_s << -7;
    QTest::newRow("no-break space is not a blank") << u"\u00a05"_s << -7;
    QTest::newRow("Arabic-Indic digits") << u"\u0661\u0662"_s << -7;
    QTest::newRow("fullwidth digits") << u"\uff11"_s << -7;
}

void TestNumbers::textToWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(textToInt(toCore(text), -7), value);
}

void TestNumbers::priceTexts_data()
{
    QTest::addColumn<qint64>("hundredths");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << qint64(574400) << u","_s << u"5744"_s;
    QTest::newRow("one fraction digit") << qint64(121720) << u","_s << u"1217,2"_s;
    QTest::newRow("two fraction digits") << qint64(5744) << u","_s << u"57,44"_s;
    // 10001 hundredths are 100 whole and 1 left over. The zero must stay, or 100,01 would read as
    // 100,1, while a zero at the end is dropped: 5740 gives 57.4.
    QTest::newRow("leading fraction zero kept") << qint64(10001) << u","_s << u"100,01"_s;
    QTest::newRow("point") << qint64(5740) << u"."_s << u"57.4"_s;
    QTest::newRow("below one") << qint64(5) << u"."_s << u"0.05"_s;
    QTest::newRow("zero") << qint64(0) << u","_s << u"0"_s;
    QTest::newRow("no thousands separator") << qint64(1142100000) << u","_s << u"11421000"_s;
    QTest::newRow("Arabic separator") << qint64(1234) << u"\u066b"_s << u"12\u066b34"_s;
}

void TestNumbers::priceTexts()
{
    QFETCH(qint64, hundredths);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(toQt(priceText(hundredths, toCore(separator))), text);
}

QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
