/*
 * Checks the wording rules of the calculator's help texts, converted from the core's strings to
 * QString by toQt. The short texts for each format, orientation, paper and cover item, and the two
 * input hints, run through one data-driven character check, while item numbers outside a group
 * must give an empty text. The general help takes the host name as an argument and is checked as a
 * whole: its line ends, its 20 lines in their order, and the few places where Latin letters may
 * stand. Changing a text's wording or line order means changing the expected lines here too.
 */
#include "coretext.h"
#include "helptexts.h"
#include "shop.h"

#include <QTest>

using namespace calc;
using namespace Qt::Literals::StringLiterals;

class TestHelpTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void characters_data();
    void characters();
    void itemsOutsideTheGroups();
    void generalHelp();
};

namespace {

// Covers only A to Z in both cases. It tells a Latin A from the Cyrillic А, U+0410, which looks
// the same on screen.
bool isLatinLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

void TestHelpTexts::characters_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("А5") << toQt(help::formatText(0));
    QTest::newRow("А4") << toQt(help::formatText(1));
    QTest::newRow("А3") << toQt(help::formatText(2));
    QTest::newRow("portrait") << toQt(help::orientationText(0));
    QTest::newRow("landscape") << toQt(help::orientationText(1));
    QTest::newRow("newsprint") << toQt(help::paperText(0));
    QTest::newRow("offset") << toQt(help::paperText(1));
    QTest::newRow("chrome-ersatz") << toQt(help::coverText(0));
    QTest::newRow("cardboard") << toQt(help::coverText(1));
    QTest::newRow("sheet-count hint") << toQt(help::sheetCountHint());
    QTest::newRow("quantity hint") << toQt(help::quantityHint());
}

void TestHelpTexts::characters()
{
    QFETCH(QString, text);
    QVERIFY(!text.isEmpty());
    for (const QChar c : text) {
        QVERIFY2(!isLatinLetter(c), qPrintable(u"Latin letter in: "_s + text));
        // En dash, em dash and the minus sign are refused; the texts use the plain hyphen-minus.
        QVERIFY2(c != u'\u2013' && c != u'\u2014' && c != u'\u2212', "a dash other than the hyphen-minus");
        QVERIFY2(c != u'\r' && c != u'\n', "a line break");
    }
    // Only the format texts begin with this word. It takes six characters and a blank follows, so
    // index 7 holds the letter of the format name, which must be the Cyrillic one. The sizes need
    // a real multiplication sign, not the letter x.
    if (text.startsWith(u"Формат")) {
        QVERIFY(text.contains(u'\u00d7'));
        QVERIFY(text.endsWith(u"мм"));
        QCOMPARE(text.mid(7, 1), u"\u0410"_s);
    }
}

void TestHelpTexts::itemsOutsideTheGroups()
{
    // Formats are numbered 0 to 2 and the other groups 0 to 1, so these are the first number past
    // the end or one below the start.
    QVERIFY(help::formatText(3).empty());
    QVERIFY(help::formatText(-1).empty());
    QVERIFY(help::orientationText(2).empty());
    QVERIFY(help::paperText(2).empty());
    QVERIFY(help::coverText(-1).empty());
}

void TestHelpTexts::generalHelp()
{
    const QString host = toQt(links::siteHost());
    QVERIFY(!host.isEmpty());
    // A bare host is expected: no scheme, port or path.
    QVERIFY(!host.contains(u':') && !host.contains(u'/'));

    const QString text = toQt(help::generalHelp(toCore(host)));
    // Equal counts mean that each line feed has its carriage return; a lone one would make the
    // first count larger.
    QCOMPARE(text.count(u'\n'), text.count(u"\r\n"));
    QVERIFY(!text.endsWith(u'\n'));
    const QStringList lines = text.split(u"\r\n"_s);
    // A failed comparison leaves the function here, so the fixed indexes below can't run past the
    // list.
    QCOMPARE(lines.size(), 20);
    QCOMPARE(lines[0], u"Калькулятор заказных журналов, бланков и удостоверений"_s);
    for (const int empty : {2, 6, 8})
        QVERIFY(lines[empty].isEmpty());
    QCOMPARE(lines[3], u"Внизу калькулятора расположены ссылки в интернет на наш сайт "_s + host);
    QVERIFY(lines[4].startsWith(u"ПРАЙС-ЛИСТ - "));
    QVERIFY(lines[5].startsWith(u"ЗАКАЗАТЬ - "));
    QCOMPARE(lines[10], u"Укажите формат журнала - \u04105, \u04104 или \u04103"_s);
    QCOMPARE(lines[16], u"Нажмите кнопку \"рассчитать\" - калькулятор рассчитает стоимость:"_s);
    QCOMPARE(lines[19], u"Чем больше одинаковых журналов, тем меньше цена за штуку"_s);
    // Latin letters only in the host name and in "xls".
    for (int i = 0; i < lines.size(); ++i) {
        QString rest = lines[i];
        if (i == 3)
            rest.chop(host.size());
        rest.remove(u"xls"_s);
        QVERIFY2(std::none_of(rest.begin(), rest.end(), isLatinLetter), qPrintable(lines[i]));
    }
}

QTEST_APPLESS_MAIN(TestHelpTexts)
#include "tst_helptexts.moc"
