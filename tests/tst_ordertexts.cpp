/*
 * Checks the Russian texts of an order: the word endings that follow a number, the cost line, and
 * the memo of seven lines put together from the journal's choices. WordEnding takes the number as
 * text with a character for the kind of word, and the memo's texts depend on it for sheets, pieces
 * and roubles. OrderTextStep returns the memo and also leaves its parts in the globals
 * OrderSubject, OrderSummary and OrderCostLine, which these tests share and which are therefore
 * emptied before each of them.
 */
#include "Unit2.h"
#include "coretext.h"
#include "helptexts.h"

#include <QTest>

using namespace calc;
using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(calc::JournalChoice)

class TestOrderTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void endings_data();
    void endings();
    void endingsOfTotals_data();
    void endingsOfTotals();
    void endingsOutsideTheTable_data();
    void endingsOutsideTheTable();
    void memoForTheDefaults();
    void memoForOtherItems_data();
    void memoForOtherItems();
    void orderTextsAreRebuiltEachTime();
};

// Qt Test calls this before every test function and every data row, so a check of the globals
// can't pass on a text left by an earlier one.
void TestOrderTexts::init()
{
    OrderSubject.clear();
    OrderSummary.clear();
    OrderCostLine.clear();
}

void TestOrderTexts::endings_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QString>("roubles");

    // Numbers that take the same endings stand in one group. The teens have a group of their own
    // because the last digit alone would mislead: 11 ends in 1 but takes the form of 5, and so
    // does 111, while 21 and 101 follow 1.
    const struct {
        QStringList numbers;
        QString sheets, pieces, roubles;
    } groups[] = {
        {{u"1"_s}, u"лист"_s, u"штука"_s, u"рубль"_s},
        {{u"2"_s, u"3"_s, u"4"_s}, u"листа"_s, u"штуки"_s, u"рубля"_s},
        {{u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s}, u"листов"_s, u"штук"_s, u"рублей"_s},
        {{u"11"_s, u"12"_s, u"13"_s, u"14"_s, u"15"_s, u"16"_s, u"17"_s, u"18"_s, u"19"_s},
         u"листов"_s, u"штук"_s, u"рублей"_s},
        {{u"21"_s, u"101"_s}, u"лист"_s, u"штука"_s, u"рубль"_s},
        {{u"22"_s}, u"листа"_s, u"штуки"_s, u"рубля"_s},
        {{u"111"_s, u"112"_s, u"114"_s}, u"листов"_s, u"штук"_s, u"рублей"_s},
        {{u"300"_s, u"10000"_s}, u"листов"_s, u"штук"_s, u"рублей"_s},
    };
    for (const auto &group : groups) {
        for (const QString &number : group.numbers)
            QTest::addRow("%s", qPrintable(number)) << number << group.sheets << group.pieces << group.roubles;
    }
}

void TestOrderTexts::endings()
{
    QFETCH(QString, number);
    QFETCH(QString, sheets);
    QFETCH(QString, pieces);
    QFETCH(QString, roubles);
    // WordEnding gives only what follows the stem, so the stem is put in front here. The ending
    // may be empty: for 1 the words are the bare лист, but штук-а and рубл-ь.
    QCOMPARE(u"лист"_s + toQt(WordEnding(toCore(number), u'1')), sheets);
    QCOMPARE(u"штук"_s + toQt(WordEnding(toCore(number), u'2')), pieces);
    QCOMPARE(u"рубл"_s + toQt(WordEnding(toCore(number), u'3')), roubles);
}

// The ending of a total follows the last characters of its text, not its value. For 57,41 the tail
// 41 gives the form of 1; for 100,12 the tail 12 is a teen; for 11,2 the tail holds the separator,
// so the single digit 2 decides and the 11 before it has no say.
void TestOrderTexts::endingsOfTotals_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("roubles");
    QTest::newRow("whole") << u"5744"_s << u"рубля"_s;
    QTest::newRow("one decimal: tail is not a number") << u"5743,5"_s << u"рублей"_s;
    QTest::newRow("two decimals ending in 1") << u"57,41"_s << u"рубль"_s;
    QTest::newRow("teen decimals") << u"100,12"_s << u"рублей"_s;
    QTest::newRow("leading zero in the tail") << u"100,01"_s << u"рубль"_s;
    QTest::newRow("point separator") << u"5743.5"_s << u"рублей"_s;
    QTest::newRow("one decimal after a teen") << u"11,2"_s << u"рубля"_s;
}

void TestOrderTexts::endingsOfTotals()
{
    QFETCH(QString, total);
    QFETCH(QString, roubles);
    QCOMPARE(u"рубл"_s + toQt(WordEnding(toCore(total), u'3')), roubles);
    QCOMPARE(toQt(orderCostLine(toCore(total))), u"Ориентировочная стоимость заказа - "_s + total + u" "_s + roubles);
}

// An empty text, an unknown kind or a last character that is not an ASCII digit gives an empty
// ending, so the caller is left with the bare stem.
void TestOrderTexts::endingsOutsideTheTable_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QChar>("kind");
    QTest::newRow("empty text") << QString() << QChar(u'1');
    QTest::newRow("unknown kind 0") << u"5"_s << QChar(u'0');
    QTest::newRow("unknown kind 4") << u"5"_s << QChar(u'4');
    QTest::newRow("unknown kind letter") << u"5"_s << QChar(u'a');
    QTest::newRow("last character a separator") << u"5,"_s << QChar(u'3');
    QTest::newRow("last character a letter") << u"5a"_s << QChar(u'1');
    QTest::newRow("other script's digit") << u"\u0665"_s << QChar(u'2');
}

void TestOrderTexts::endingsOutsideTheTable()
{
    QFETCH(QString, number);
    QFETCH(QChar, kind);
    QCOMPARE(toQt(WordEnding(toCore(number), kind.unicode())), QString());
}

void TestOrderTexts::memoForTheDefaults()
{
    const QString memo = toQt(OrderTextStep(JournalChoice{}, u"24", u"100", u"5744"));
    const QStringList lines = memo.split(u"\r\n"_s);
    // The seven lines are the summary, a blank, the cost, a blank, the format, the pages and the
    // cover.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], u"Журнал А4 формата, книжного расположения, 24 листа, газетная бумага, "
                       u"обложка - хром-эрзац - 100 штук"_s);
    QCOMPARE(lines[1], QString());
    QCOMPARE(lines[2], u"Ориентировочная стоимость заказа - 5744 рубля"_s);
    QCOMPARE(lines[3], QString());
    QCOMPARE(lines[4], u"Формат А4 - 210 × 297 мм. Книжная ориентация журнала - вертикальное "
                       u"расположение, то есть ширина журнала меньше его высоты"_s);
    QCOMPARE(lines[5], u"СТРАНИЦЫ: "_s + toQt(help::paperText(Newsprint)));
    QVERIFY(lines[5].endsWith(u"службы - "));
    QCOMPARE(lines[6], u"ОБЛОЖКА: Хром-эрзац - тонкий плотный картон, плотностью 235 г/м2"_s);
    // Equal counts mean that each line feed has its carriage return before it; a lone line feed
    // anywhere in the memo would raise the first count only.
    QCOMPARE(memo.count(u'\n'), memo.count(u"\r\n"));
    QVERIFY(!memo.endsWith(u'\n'));

    QCOMPARE(toQt(OrderSubject), u"ЖУРНАЛЫ НА ЗАКАЗ"_s);
    QCOMPARE(toQt(OrderSummary), lines[0]);
    QCOMPARE(toQt(OrderCostLine), lines[2]);
}

void TestOrderTexts::memoForOtherItems_data()
{
    // The four numbers of a JournalChoice are format, orientation, paper and cover, in this order.
    // Format 0 is А5, 1 is А4 and 2 is А3, so the rows that are not about the format keep 1 there.
    QTest::addColumn<JournalChoice>("choice");
    QTest::addColumn<QString>("summaryPiece");
    QTest::addColumn<QString>("detailsStart");
    QTest::addColumn<QString>("lastLine");

    const QString cover0 = u"ОБЛОЖКА: "_s + toQt(help::coverText(ChromeErsatz));
    QTest::newRow("А5") << JournalChoice{0, 0, 0, 0} << u"Журнал А5 формата, книжного"_s
                        << u"Формат А5 - 148 × 210 мм. Книжная"_s << cover0;
    QTest::newRow("А3") << JournalChoice{2, 0, 0, 0} << u"Журнал А3 формата, книжного"_s
                        << u"Формат А3 - 297 × 420 мм. Книжная"_s << cover0;
    QTest::newRow("landscape") << JournalChoice{1, 1, 0, 0} << u"формата, альбомного расположения, 24 листа"_s
                               << u"Формат А4 - 210 × 297 мм. Альбомная ориентация журнала - горизонтальное "
                                  u"расположение, то есть ширина журнала больше его высоты\r\n"_s
                               << cover0;
    QTest::newRow("offset") << JournalChoice{1, 0, 1, 0} << u"24 листа, офсетная бумага, обложка"_s
                            << u"Формат А4"_s << cover0;
    QTest::newRow("cardboard") << JournalChoice{1, 0, 0, 1} << u"обложка - картон - 100 штук"_s << u"Формат А4"_s
                               << u"ОБЛОЖКА: Очень плотный и крепкий картон - идеально подходит для журналов "
                                  u"объемом свыше 100 листов"_s;
}

void TestOrderTexts::memoForOtherItems()
{
    QFETCH(JournalChoice, choice);
    QFETCH(QString, summaryPiece);
    QFETCH(QString, detailsStart);
    QFETCH(QString, lastLine);

    const QString memo = toQt(OrderTextStep(choice, u"24", u"100", u"5744"));
    const QStringList lines = memo.split(u"\r\n"_s);
    QCOMPARE(lines.size(), 7);
    QVERIFY2(lines[0].contains(summaryPiece), qPrintable(lines[0]));
    // The line break lost in the split is put back, so that a row can ask for the line's end too:
    // the landscape row ends its text with a break, which makes this a comparison of the whole
    // line.
    QVERIFY2((lines[4] + u"\r\n"_s).startsWith(detailsStart), qPrintable(lines[4]));
    QCOMPARE(lines[6], lastLine);
    QCOMPARE(lines[5], u"СТРАНИЦЫ: "_s + toQt(help::paperText(choice.paper)));
    if (choice.paper == Offset)
        QVERIFY(lines[5].endsWith(u"ГОСТ-9094-89"));
}

void TestOrderTexts::orderTextsAreRebuiltEachTime()
{
    const QString first = toQt(OrderTextStep(JournalChoice{}, u"24", u"100", u"5744"));
    // A second run with the same input must give an equal memo; texts added to the globals instead
    // of replacing them would make it longer.
    QCOMPARE(toQt(OrderTextStep(JournalChoice{}, u"24", u"100", u"5744")), first);
    QCOMPARE(toQt(OrderSummary), first.section(u"\r\n"_s, 0, 0));

    // Every input differs from the first call, so any piece left over would show. The endings
    // change as well: 96 takes листов, 7 takes штук, and the tail 44 of 3638,44 takes рубля.
    OrderTextStep(JournalChoice{2, 1, 1, 1}, u"96", u"7", u"3638,44");
    QCOMPARE(toQt(OrderSummary), u"Журнал А3 формата, альбомного расположения, 96 листов, офсетная бумага, "
                           u"обложка - картон - 7 штук"_s);
    QCOMPARE(toQt(OrderCostLine), u"Ориентировочная стоимость заказа - 3638,44 рубля"_s);
    QCOMPARE(toQt(OrderSubject), u"ЖУРНАЛЫ НА ЗАКАЗ"_s);
}

QTEST_APPLESS_MAIN(TestOrderTexts)
#include "tst_ordertexts.moc"
