// What assistive technology is told of the window, read through Qt's accessibility interfaces as
// a screen reader reads them.
#include "coretext.h"
#include "Unit1.h"
#include "accessibility.h"
#include "application.h"
#include "helptexts.h"
#include "testsupport.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void helpOfEachChoice_data();
    void helpOfEachChoice();
    void sheetsFieldIsASpinButton();
    void focusedFieldReportsItsWholeText_data();
    void focusedFieldReportsItsWholeText();
    void resultsAreAnnounced_data();
    void resultsAreAnnounced();
    void linksCanBePressed_data();
    void linksCanBePressed();
    void repairsAreHeard_data();
    void repairsAreHeard();
    void orderBeforeACalculationIsExplained();

private:
    static QAccessibleInterface *of(QObject *object) { return QAccessible::queryAccessibleInterface(object); }
    static void recordEvent(QAccessibleEvent *event);
    static QList<std::pair<QObject *, QAccessible::Event>> events;
    static QList<QVariant> values;

    std::unique_ptr<TForm1> window;
    UrlRecorder recorder{{u"https"_s, u"http"_s, u"mailto"_s}};
};

QList<std::pair<QObject *, QAccessible::Event>> TestAccessibility::events;
QList<QVariant> TestAccessibility::values;

void TestAccessibility::recordEvent(QAccessibleEvent *event)
{
    events.append({event->object(), event->type()});
    if (event->type() == QAccessible::ValueChanged)
        values.append(static_cast<QAccessibleValueChangeEvent *>(event)->value());
}

void TestAccessibility::initTestCase()
{
    prepareApplication(*qApp);
    // Run as a screen reader would have it (see CMakeLists): on X11 with the accessibility bus,
    // accessibility always on. The window then sends its events.
    QTRY_VERIFY2(QAccessible::isActive(), "accessibility is not active: no accessibility bus?");
    QAccessible::installUpdateHandler(&TestAccessibility::recordEvent);
}

void TestAccessibility::init()
{
    recorder.urls.clear();
    window = openWindow();
    QVERIFY(window);
    events.clear();
    values.clear();
}

void TestAccessibility::cleanup()
{
    closeWindow(window);
}

void TestAccessibility::controls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("price") << u"EditPrice"_s << int(QAccessible::EditableText) << u"цена (руб)"_s << true;
    QTest::newRow("cost") << u"EditPriceAll"_s << int(QAccessible::EditableText) << u"стоимость"_s << true;
    QTest::newRow("sheets") << u"EditJournalMassPage"_s << int(QAccessible::SpinBox) << u"Кол-во листов:"_s << false;
    QTest::newRow("quantity") << u"EditJournalMass"_s << int(QAccessible::EditableText) << u"Кол-во журналов:"_s
                              << false;
    QTest::newRow("calculate") << u"ButtonJournalCalc"_s << int(QAccessible::Button) << u"Рассчитать"_s << false;
    QTest::newRow("a link") << u"LabelZakaz"_s << int(QAccessible::Link) << u"ЗАКАЗАТЬ"_s << false;
    // A panel, not a window frame: a screen reader speaks of the links in it only then.
    QTest::newRow("the footer") << u"Panel1"_s << int(QAccessible::Pane) << u"Ссылки магазина"_s << false;
}

void TestAccessibility::controls()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(bool, readOnly);
    QAccessibleInterface *a = of(window->findChild<QWidget *>(control));
    QVERIFY(a);
    QCOMPARE(int(a->role()), role);
    QCOMPARE(a->text(QAccessible::Name), name);
    QCOMPARE(bool(a->state().readOnly), readOnly);
}

void TestAccessibility::helpOfEachChoice_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("description");
    for (int i = 0; i < 3; ++i)
        QTest::addRow("format %d", i) << u"RGJournalFormatItem%1"_s.arg(i) << toQt(calc::help::formatText(i));
    for (int i = 0; i < 2; ++i) {
        QTest::addRow("orientation %d", i) << u"RGJournalOrientItem%1"_s.arg(i) << toQt(calc::help::orientationText(i));
        QTest::addRow("paper %d", i) << u"RGJournalMatPageItem%1"_s.arg(i) << toQt(calc::help::paperText(i));
        QTest::addRow("cover %d", i) << u"RGJournalMatOblojkaItem%1"_s.arg(i) << toQt(calc::help::coverText(i));
    }
    QTest::newRow("sheets") << u"EditJournalMassPage"_s << toQt(calc::help::sheetCountHint());
    QTest::newRow("quantity") << u"EditJournalMass"_s << toQt(calc::help::quantityHint());
}

void TestAccessibility::helpOfEachChoice()
{
    QFETCH(QString, control);
    QFETCH(QString, description);
    QVERIFY(!description.isEmpty());
    QAccessibleInterface *a = of(window->findChild<QWidget *>(control));
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Description), description);
}

void TestAccessibility::sheetsFieldIsASpinButton()
{
    QAccessibleInterface *a = of(window->EditJournalMassPage);
    QAccessibleValueInterface *value = a->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 24);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 300);
    QCOMPARE(value->minimumStepSize().toInt(), 1);
    QVERIFY(!of(window->EditJournalMass)->valueInterface());

    // Every step is told with its new number, by key and by the spinner's arrow.
    window->EditJournalMassPage->setFocus();
    QTest::keyClick(window->EditJournalMassPage, Qt::Key_Up);
    QTest::mouseClick(window->UpDownJournaMassPage->upButton(), Qt::LeftButton);
    QTest::keyClick(window->EditJournalMassPage, Qt::Key_Down);
    QCOMPARE(values, (QList<QVariant>{25, 26, 25}));
    QCOMPARE(value->currentValue().toInt(), 25);

    // Set by assistive technology, the value stays within the range.
    value->setCurrentValue(1000);
    QCOMPARE(window->EditJournalMassPage->text(), u"300"_s);
    value->setCurrentValue(57);
    QCOMPARE(window->EditJournalMassPage->text(), u"57"_s);
}

void TestAccessibility::focusedFieldReportsItsWholeText_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("calculated");
    QTest::addColumn<QString>("text"); // null: the price it shows
    QTest::newRow("price, empty") << u"EditPrice"_s << false << u""_s;
    QTest::newRow("cost, empty") << u"EditPriceAll"_s << false << u""_s;
    QTest::newRow("price") << u"EditPrice"_s << true << QString();
    QTest::newRow("cost") << u"EditPriceAll"_s << true << QString();
    QTest::newRow("sheets") << u"EditJournalMassPage"_s << false << u"24"_s;
    QTest::newRow("quantity") << u"EditJournalMass"_s << true << u"100"_s;
}

void TestAccessibility::focusedFieldReportsItsWholeText()
{
    QFETCH(QString, control);
    QFETCH(bool, calculated);
    QFETCH(QString, text);
    if (calculated)
        QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    auto *field = window->findChild<QLineEdit *>(control);
    if (text.isNull())
        text = field->text(); // a price
    QCOMPARE(field->text(), text);
    // Reached by Tab, as a screen-reader user reaches it: Qt selects the whole text.
    QWidget *before = field->previousInFocusChain();
    // The control Tab comes from: one that takes the focus now (not a link hidden or disabled).
    while (!(before->focusPolicy() & Qt::TabFocus) || !before->isEnabled() || !before->isVisible())
        before = before->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    events.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field);

    QAccessibleTextInterface *t = of(field)->textInterface();
    QVERIFY(t);
    QCOMPARE(t->characterCount(), int(text.size()));
    QCOMPARE(t->text(0, t->characterCount()), text);
    QCOMPARE(t->selectionCount(), text.isEmpty() ? 0 : 1);
    int start = -1, end = -1;
    t->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, int(text.size()));
    // The text is one run of attributes from wherever it is asked: a reader that reads the text
    // run by run reads all of it.
    for (int offset = 0; offset <= text.size(); ++offset) {
        t->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(text.size()));
    }
    // The focus is told before the caret's first move: a reader that hears of the caret first
    // takes the focus as told, and says nothing.
    const auto caretMoves = std::find_if(events.begin(), events.end(), [field](const auto &e) {
        return e.first == field && e.second == QAccessible::TextCaretMoved;
    });
    QVERIFY2(caretMoves == events.end(), "the caret's move is told before the focus");
}

void TestAccessibility::resultsAreAnnounced_data()
{
    QTest::addColumn<int>("key"); // 0: a mouse click
    QTest::newRow("mouse") << 0;
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void TestAccessibility::resultsAreAnnounced()
{
    QFETCH(int, key);
    window->ButtonJournalCalc->setFocus();
    for (int round = 0; round < 2; ++round) { // the same result again is told again
        events.clear();
        if (key)
            QTest::keyClick(window->ButtonJournalCalc, Qt::Key(key));
        else
            QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), window->ButtonJournalCalc);

        const QString result = u"цена (руб) %1, стоимость %2"_s.arg(window->EditPrice->text(), window->EditPriceAll->text());
        QCOMPARE(result, u"цена (руб) 57,44, стоимость 5744"_s);
        // A notification appears with the result: a screen reader speaks it at once.
        const auto shown = std::find_if(events.begin(), events.end(), [](const auto &e) {
            QAccessibleInterface *a = of(e.first);
            return e.second == QAccessible::ObjectShow && a && a->role() == QAccessible::Notification;
        });
        QVERIFY(shown != events.end());
        QCOMPARE(of(shown->first)->text(QAccessible::Name), result);
        // The button keeps it, for the reader's "where am I".
        QCOMPARE(of(window->ButtonJournalCalc)->text(QAccessible::Description), result);
    }
    // Nothing of it is seen or takes the focus: the Tab order stays as it was.
    const auto *announcement = window->findChild<Announcement *>();
    QVERIFY(announcement);
    QVERIFY(announcement->size().isEmpty());
    QCOMPARE(announcement->focusPolicy(), Qt::NoFocus);
}

void TestAccessibility::linksCanBePressed_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("caption");
    QTest::newRow("price list") << u"LabelPricelist"_s << u"ПРАЙС-ЛИСТ"_s;
    QTest::newRow("journals") << u"LabelJournal"_s << u"журналы"_s;
    QTest::newRow("normative literature") << u"LabelLiteratura"_s << u"нормативная литература"_s;
}

void TestAccessibility::linksCanBePressed()
{
    QFETCH(QString, link);
    QFETCH(QString, caption);
    QAccessibleInterface *a = of(window->findChild<QWidget *>(link));
    QCOMPARE(a->role(), QAccessible::Link);
    QCOMPARE(a->text(QAccessible::Name), caption);
    QVERIFY(a->state().linked);
    QAccessibleActionInterface *actions = a->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(recorder.urls.size(), 1);
    QCOMPARE(recorder.urls[0].scheme(), u"https"_s);
    // A keyboard reaches them too, with Tab, after the other controls.
    QCOMPARE(window->findChild<QWidget *>(link)->focusPolicy(), Qt::TabFocus);
    QVERIFY(a->state().focusable);
}

// What the notifications of the window said while `run` ran.
static QStringList notificationsDuring(const std::function<void()> &run,
                                       const QList<std::pair<QObject *, QAccessible::Event>> &events)
{
    const qsizetype from = events.size();
    run();
    QStringList said;
    for (qsizetype i = from; i < events.size(); ++i) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(events[i].first);
        if (events[i].second == QAccessible::ObjectShow && a && a->role() == QAccessible::Notification)
            said.append(a->text(QAccessible::Name));
    }
    return said;
}

void TestAccessibility::repairsAreHeard_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed"); // over the whole text; a backspace empties the field
    QTest::addColumn<QString>("heard"); // the new text said with the hint, or nothing

    const QString sheets = toQt(calc::help::sheetCountHint());
    const QString copies = toQt(calc::help::quantityHint());
    QTest::newRow("sheets: 0 becomes 1") << u"EditJournalMassPage"_s << u"0"_s << u"Исправлено: 1. "_s + sheets;
    QTest::newRow("sheets: above the limit") << u"EditJournalMassPage"_s << u"301"_s << u"Исправлено: 300. "_s + sheets;
    QTest::newRow("sheets: emptied") << u"EditJournalMassPage"_s << u"\b"_s << u"Исправлено: 1. "_s + sheets;
    QTest::newRow("sheets: a number kept") << u"EditJournalMassPage"_s << u"96"_s << QString();
    QTest::newRow("copies: a letter dropped") << u"EditJournalMass"_s << u"5x"_s << u"Исправлено: 5. "_s + copies;
    QTest::newRow("copies: 0 becomes 1") << u"EditJournalMass"_s << u"0"_s << u"Исправлено: 1. "_s + copies;
    QTest::newRow("copies: a number kept") << u"EditJournalMass"_s << u"250"_s << QString();
}

// Where a rule changes what was typed, the ear hears the new number and the field's hint, once
// for the keystroke, however many nested runs the rule makes.
void TestAccessibility::repairsAreHeard()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, heard);
    auto *edit = window->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    QStringList said;
    if (typed == u"\b"_s) {
        said = notificationsDuring([&] { QTest::keyClick(edit, Qt::Key_Backspace); }, events);
    } else {
        // Every key but the last keeps what it typed (a digit, a letter dropped at once is the last).
        for (qsizetype i = 0; i + 1 < typed.size(); ++i)
            QTest::keyClicks(edit, typed.mid(i, 1));
        said = notificationsDuring([&] { QTest::keyClicks(edit, typed.right(1)); }, events);
    }
    QCOMPARE(said, heard.isEmpty() ? QStringList{} : QStringList{heard});
}

void TestAccessibility::orderBeforeACalculationIsExplained()
{
    QAccessibleActionInterface *actions = of(window->LabelZakaz)->actionInterface();
    QVERIFY(actions);
    const QStringList said = notificationsDuring(
        [&] { actions->doAction(QAccessibleActionInterface::pressAction()); }, events);
    QCOMPARE(said, QStringList{toQt(calc::help::nothingToOrderText())});
    QVERIFY(recorder.urls.isEmpty());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
