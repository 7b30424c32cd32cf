#include "inputrules.h"

#include <QTest>

using namespace calc;
using namespace Qt::Literals::StringLiterals;

class TestInputRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void digitFilter_data();
    void digitFilter();
    void counts_data();
    void counts();
};

void TestInputRules::digitFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("filtered");
    QTest::addColumn<int>("filteredCaret");

    QTest::newRow("clean digits stay") << u"247"_s << 3 << u"247"_s << 3;
    QTest::newRow("letter at the end") << u"24a"_s << 3 << u"24"_s << 2;
    QTest::newRow("letter in the middle") << u"2a4"_s << 2 << u"24"_s << 1;
    QTest::newRow("zero in front") << u"024"_s << 1 << u"24"_s << 0;
    QTest::newRow("removal after the caret still moves it") << u"24a"_s << 0 << u"24"_s << 0;
    QTest::newRow("zeros only keep one") << u"000"_s << 3 << u"0"_s << 1;
    QTest::newRow("leading zeros of a paste") << u"007"_s << 3 << u"7"_s << 1;
    QTest::newRow("zeros uncovered by removal") << u"0a05"_s << 4 << u"5"_s << 1;
    QTest::newRow("digit, comma, digit") << u"3,5"_s << 3 << u"35"_s << 2;
    QTest::newRow("sign") << u"-12"_s << 3 << u"12"_s << 2;
    QTest::newRow("blank inside") << u"1 000"_s << 5 << u"1000"_s << 4;
    QTest::newRow("no digits") << u"abc"_s << 3 << QString() << 0;
    QTest::newRow("empty") << QString() << 0 << QString() << 0;
    QTest::newRow("other scripts' digits") << u"\u0661\u0662\u09673\uff14"_s << 5 << u"3"_s << 1;
    QTest::newRow("surrogate pair") << u"1\U0001D7D82"_s << 4 << u"12"_s << 2;
    QTest::newRow("caret below zero is clamped") << u"ab1"_s << 1 << u"1"_s << 0;
}

void TestInputRules::digitFilter()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, filtered);
    QFETCH(int, filteredCaret);
    const FilteredText result = filterDigits(text, caret);
    QCOMPARE(result.text, filtered);
    QCOMPARE(result.caret, filteredCaret);
}

void TestInputRules::counts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("digits") << u"300"_s << 300;
    QTest::newRow("largest 32-bit") << u"2147483647"_s << 2147483647;
    QTest::newRow("too large counts as zero") << u"2147483648"_s << 0;
    QTest::newRow("empty counts as zero") << QString() << 0;
}

void TestInputRules::counts()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(readCount(text), count);
}

QTEST_APPLESS_MAIN(TestInputRules)
#include "tst_inputrules.moc"
