// Random keystrokes, pastes, deletions, selections, spinner steps, radio choices, calculations
// and link clicks against the real window. After every event both number fields must hold a
// count within bounds, written in plain digits without a leading zero; after every calculation
// the prices must be the core's for the inputs shown. Set JC_RANDOM_SEED to replay a run.
#include "coretext.h"
#include "Unit1.h"
#include "Unit2.h"
#include "application.h"
#include "inputrules.h"
#include "numbers.h"
#include "pricing.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLocale>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <random>

using namespace Qt::Literals::StringLiterals;

// Each data row is one session: a fresh window, a generator started from the row's seed, and a
// loop that lets Session do one random event and then inspects the window. Session::step draws the
// event by weight, acts on the widgets through simulated input, and returns a description. That
// text serves twice: it goes into the failure message, and the loop compares it to learn that a
// calculation has just run. A session stops after a fixed number of events or when its time is up,
// and it must have calculated at least once.
class TestRandomInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void randomSession_data();
    void randomSession();

private:
    UrlRecorder recorder{{u"https"_s, u"http"_s, u"mailto"_s}};
};

namespace {

constexpr int eventsPerSession = 2500;
// Tested between events, so one slow event can overrun it. A session cut short here still passes
// if its checks held and it had calculated.
constexpr qint64 sessionTimeLimitMs = 60000;

// Keeps a reference to the window, so the window must outlive it. All randomness comes from its
// one generator, so adding, removing or reordering a draw changes every later event for a given
// seed.
class Session {
public:
    Session(TForm1 &window, quint64 seed)
        : w(window)
        , random(seed)
    {
    }

    // Runs one random event and returns what it did, for the failure message.
    QString step()
    {
        // The limits are cumulative, out of 100: typing 30, keys 15, pasting 15, selecting 8,
        // spinner 10, radio 10, calculating 8, links 4. At full length that gives about 200
        // calculations.
        const int kind = pick(0, 99);
        if (kind < 30)
            return typeCharacter();
        if (kind < 45)
            return pressKey();
        if (kind < 60)
            return paste();
        if (kind < 68)
            return select();
        if (kind < 78)
            return spin();
        if (kind < 88)
            return chooseRadio();
        if (kind < 96)
            return calculate();
        return clickLink();
    }

    bool calculated = false;

private:
    // Both ends are included. The standard leaves the distribution's algorithm to the library, so
    // a seed replays the same events only with the same standard library.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    FieldEdit *anyField()
    {
        FieldEdit *field = pick(0, 1) ? w.EditJournalMassPage : w.EditJournalMass;
        // Focus is set for each event because the previous one may have left it elsewhere, for
        // example on the calculate button.
        field->setFocus();
        return field;
    }

    static QString name(FieldEdit *field)
    {
        return field->objectName();
    }

    QChar anyCharacter()
    {
        // Zeros and ones are repeated, four of each, so leading zeros come up often. The escapes
        // add Arabic-Indic, Bengali and fullwidth digits, which Unicode counts as digits but
        // fieldFault rejects, along with a no-break space and a tab.
        static const QString pool = u"0123456789000111abcxyzABCабвЖЯ +-,.$\u0660\u0663\u0669\u09e7\uff10\uff15\u00a0\t"_s;
        return pool[pick(0, static_cast<int>(pool.size()) - 1)];
    }

    QString anyText()
    {
        const int shape = pick(0, 9);
        if (shape == 0) // a very long run of digits, sometimes with a stray character
            return QString(pick(10, 20000), QChar(u'0' + pick(0, 9))) + (pick(0, 1) ? u"x"_s : QString());
        // Aims at the edge of a 32-bit int: nine digits plus an 8 give 2147483648, one past the
        // maximum, and all ten plus a digit give an eleven-digit number.
        if (shape == 1)
            return u"2147483647"_s.left(pick(1, 10)) + QString::number(pick(0, 9));
        QString text;
        // Zero is possible, so pasting an empty text is covered too.
        const int length = pick(0, 12);
        for (int i = 0; i < length; ++i)
            text += anyCharacter();
        return text;
    }

    QString typeCharacter()
    {
        FieldEdit *field = anyField();
        const QChar c = anyCharacter();
        // QTest maps only Latin-1 characters to keys; others arrive as text, as from an input method.
        if (c.unicode() < 0x80)
            QTest::keyClicks(field, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        return u"type U+%1 into %2"_s.arg(c.unicode(), 4, 16, QChar(u'0')).arg(name(field));
    }

    QString pressKey()
    {
        static const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char *name;
        } keys[] = {
            {Qt::Key_Backspace, Qt::NoModifier, "Backspace"}, {Qt::Key_Delete, Qt::NoModifier, "Delete"},
            {Qt::Key_Left, Qt::NoModifier, "Left"},           {Qt::Key_Right, Qt::NoModifier, "Right"},
            {Qt::Key_Home, Qt::NoModifier, "Home"},           {Qt::Key_End, Qt::NoModifier, "End"},
            {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},  {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
            {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},       {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
            {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},       {Qt::Key_Up, Qt::NoModifier, "Up"},
            {Qt::Key_Down, Qt::NoModifier, "Down"},
        };
        FieldEdit *field = anyField();
        const auto &k = keys[pick(0, static_cast<int>(std::size(keys)) - 1)];
        QTest::keyClick(field, k.key, k.modifiers);
        return u"%1 in %2"_s.arg(QLatin1StringView(k.name), name(field));
    }

    QString paste()
    {
        FieldEdit *field = anyField();
        const bool all = pick(0, 1);
        if (all)
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        const QString text = anyText();
        // Replaces the desktop clipboard while the test runs, so that Ctrl+V takes the same route
        // as a user's paste.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        const QString shown = text.size() > 40 ? text.left(20) + u"...(%1 characters)"_s.arg(text.size()) : text;
        return u"paste \"%1\"%2 into %3"_s.arg(shown, all ? u" over everything"_s : QString(), name(field));
    }

    QString select()
    {
        FieldEdit *field = anyField();
        const int size = static_cast<int>(field->text().size());
        // The length depends on the start, so the selection never passes the end: with 5
        // characters and start 3, it is 0 to 2.
        const int start = pick(0, size), length = pick(0, size - start);
        field->setSelection(start, length);
        return u"select %1 characters from %2 in %3"_s.arg(length).arg(start).arg(name(field));
    }

    QString spin()
    {
        const bool up = pick(0, 1);
        QToolButton *button = up ? w.UpDownJournaMassPage->upButton() : w.UpDownJournaMassPage->downButton();
        QTest::mouseClick(button, Qt::LeftButton);
        return up ? u"spinner up"_s : u"spinner down"_s;
    }

    QString chooseRadio()
    {
        RadioGroup *groups[] = {w.RGJournalFormat, w.RGJournalOrient, w.RGJournalMatPage, w.RGJournalMatOblojka};
        RadioGroup *group = groups[pick(0, 3)];
        // The format group is clicked on items 0 to 2, the others on 0 and 1. Update this when a
        // group gains or loses an item.
        const int item = pick(0, group == w.RGJournalFormat ? 2 : 1);
        QAbstractButton *button = group->item(item);
        // Clicks near the left edge, on the indicator. The default is the widget's centre, which
        // in a wide radio button can lie beyond the label, where a click has no effect.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        return u"choose item %1 of %2"_s.arg(item).arg(group->objectName());
    }

    QString calculate()
    {
        if (pick(0, 1)) {
            QTest::mouseClick(w.ButtonJournalCalc, Qt::LeftButton);
        } else {
            w.ButtonJournalCalc->setFocus();
            QTest::keyClick(w.ButtonJournalCalc, Qt::Key_Space);
        }
        calculated = true;
        // randomSession compares this text exactly to decide whether to check the prices, so
        // change both together.
        return u"press Рассчитать"_s;
    }

    QString clickLink()
    {
        LinkLabel *links[] = {w.LabelPricelist, w.LabelZakaz, w.LabelVerkanta, w.LabelJournal,
                              w.LabelBlank, w.LabelUdostov, w.LabelLiteratura};
        LinkLabel *link = links[pick(0, 6)];
        QTest::mouseClick(link, Qt::LeftButton);
        return u"click "_s + link->objectName();
    }

    TForm1 &w;
    std::mt19937_64 random;
};

// Empty when the field is sound, otherwise what is wrong with it.
QString fieldFault(const FieldEdit *field, int upper)
{
    // The order matters: the digit check comes before readCount, so only plain digits are
    // converted. Quoted text is cut to 40 characters because a paste can be thousands long.
    const QString text = field->text();
    if (text.isEmpty())
        return u"is empty"_s;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return u"holds \"%1\""_s.arg(text.left(40));
    }
    if (text.startsWith(u'0'))
        return u"has a leading zero: \"%1\""_s.arg(text.left(40));
    const int count = calc::readCount(toCore(text));
    if (count < 1 || count > upper)
        return u"is out of bounds: \"%1\""_s.arg(text.left(40));
    return {};
}

} // namespace

void TestRandomInput::initTestCase()
{
    // Runs once, after QTEST_MAIN has created the application and before the first session builds
    // a window.
    prepareApplication(*qApp);
}

void TestRandomInput::randomSession_data()
{
    QTest::addColumn<quint64>("seed");
    bool fromEnvironment = false;
    const quint64 given = qEnvironmentVariable("JC_RANDOM_SEED").toULongLong(&fromEnvironment);
    // False when the variable is unset or isn't a decimal number; the three fixed seeds are then
    // used.
    if (fromEnvironment) {
        QTest::addRow("seed %llu", given) << given;
        return;
    }
    for (const quint64 seed : {20261216ull, 1ull, 4242ull})
        QTest::addRow("seed %llu", seed) << seed;
}

void TestRandomInput::randomSession()
{
    QFETCH(quint64, seed);
    clearOrderTexts();
    TForm1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Session session(window, seed);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < eventsPerSession && clock.elapsed() < sessionTimeLimitMs; ++i) {
        const QString event = session.step();
        const auto where = [&] { return u"seed %1, event %2 (%3): "_s.arg(seed).arg(i).arg(event); };
        const QString sheets = fieldFault(window.EditJournalMassPage, calc::MaxSheets);
        QVERIFY2(sheets.isEmpty(), qPrintable(where() + u"the sheets field "_s + sheets));
        const QString quantity = fieldFault(window.EditJournalMass, calc::MaxQuantity);
        QVERIFY2(quantity.isEmpty(), qPrintable(where() + u"the quantity field "_s + quantity));

        if (event == u"press Рассчитать") {
            // Computed afresh from what the widgets show after the click. RGJournalOrient is left
            // out, as the orientation isn't an input to the price.
            const auto prices = calc::calculatePrices(
                {window.RGJournalFormat->itemIndex(), window.RGJournalMatPage->itemIndex(),
                 window.RGJournalMatOblojka->itemIndex(), calc::readCount(toCore(window.EditJournalMassPage->text())),
                 calc::readCount(toCore(window.EditJournalMass->text()))});
            QVERIFY2(prices, qPrintable(where() + u"the core cannot price the fields"_s));
            // The expected texts use the system locale's decimal mark, so the comparison also
            // holds where it is a comma.
            const QString separator = QLocale::system().decimalPoint();
            QVERIFY2(window.EditPrice->text() == toQt(calc::priceText(prices->unitHundredths, toCore(separator)))
                         && window.EditPriceAll->text() == toQt(calc::priceText(prices->runHundredths, toCore(separator))),
                     qPrintable(where() + u"shows %1 and %2"_s.arg(window.EditPrice->text(), window.EditPriceAll->text())));
            // Including the line break makes the summary a complete first line; what follows isn't
            // compared.
            QVERIFY2(window.MemoDescription->text().startsWith(toQt(calc::OrderSummary) + u"\r\n"_s),
                     qPrintable(where() + u"the memo does not start with the summary"_s));
        }
    }
    // Without a calculation, the price and memo checks above would never have run and the session
    // would prove less than it seems to.
    QVERIFY(session.calculated);
}

// The moc include below is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TestRandomInput)
#include "tst_randominput.moc"
