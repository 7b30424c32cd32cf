// Drives the real window headless, as a user would: keys, clicks, pastes and the spinner.
#include "cases.h"
#include "coretext.h"
#include "Unit1.h"
#include "Unit2.h"
#include "application.h"
#include "firstpaint.h"
#include "helptexts.h"
#include "inputrules.h"
#include "numbers.h"
#include "readability.h"
#include "shop.h"
#include "shopsettings.h"
#include "testsupport.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QStyleOption>
#include <QTest>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>

#include <memory>

using namespace Qt::Literals::StringLiterals;

// Drives the calculator's main window from outside: the tests send keys, clicks and mouse moves,
// then compare texts, focus, colours and painted pixels with what is expected. init() gives each
// test a fresh window and cleanup() closes it, while the application and the URL recorder last for
// the whole run. Expected values come from literals, from the calc core called directly, or from
// shared case tables that the _data functions turn into rows. The texts of the last calculation
// are read from calc::OrderSummary and calc::OrderCostLine, which lie outside the window. Tests
// that change the application's font, its palette or TMPDIR put the old value back.
class TestWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds the private slots by name and runs them in the order declared here. This one
    // runs once, init() and cleanup() run around each data row, and a slot ending in _data fills
    // the table for its namesake. Renaming one of a pair without the other leaves QFETCH without
    // its columns.
    void initTestCase();
    void init();
    void cleanup();

    void startsWithTheDefaults();
    void tabOrder();
    void windowIsFixed();
    void captionsShowWhole();
    void captionsFitWithoutTahoma_data();
    void captionsFitWithoutTahoma();
    void captionsShowWholeUnderAThemeFont_data();
    void captionsShowWholeUnderAThemeFont();
    void startGivesTheWindowItsIcon();
    void deferredWorkRunsOnceEvenUnpainted();
    void placement_data();
    void placement();
    void tooltipsOnlyWhereDesigned();
    void accessibleNames();

    void editing_data();
    void editing();
    void typingInTheQuantityLeavesTheMemo();
    void clickingTheQuantityShowsItsHint();
    void spinner_data();
    void spinner();
    void spinnerRepeatsWhileHeld();
    void radioGroups_data();
    void radioGroups();
    void radioGroupsByArrowKey_data();
    void radioGroupsByArrowKey();

    void calculation();
    void calculationByKeyboard_data();
    void calculationByKeyboard();
    void changesAfterACalculation();
    void staleResult_data();
    void staleResult();
    void doubleClickSelectsTheWholePrice_data();
    void doubleClickSelectsTheWholePrice();

    void webLinks_data();
    void webLinks();
    void linksByKeyboard_data();
    void linksByKeyboard();
    void orderMailBeforeAnyCalculation();
    void orderMailCarriesTheLastCalculation();
    void hoverColours();
    void readableOnEveryPalette_data();
    void readableOnEveryPalette();
    void buttonsWithoutAnAction();

    void qtWordsAreRussian_data();
    void qtWordsAreRussian();

private:
    // Maps a case table's field name to its control: "sheets" is the number of sheets, any other
    // name the number of journals.
    FieldEdit *field(const QString &name) const;
    // Every caption, label and title that its font shows cut, with where.
    QStringList cutCaptions() const;

    // Replaced by init() before every test row, so no test may count on input left by an earlier
    // one.
    std::unique_ptr<TForm1> window;
    // Collects the web and mail addresses the window opens, so a test can count and compare them.
    // It outlives the single test. The "file" scheme is not in the list: linksByKeyboard() adds a
    // recorder of its own for that.
    UrlRecorder recorder{{u"https"_s, u"http"_s, u"mailto"_s}};
};

void TestWindow::initTestCase()
{
    prepareApplication(*qApp);
}

void TestWindow::init()
{
    // The recorder is shared by all tests, so addresses left from the last one would upset the
    // counts that webLinks() and the mail tests compare.
    recorder.urls.clear();
    window = openWindow();
    QVERIFY(window);
}

// Qt Test calls this after every row. startGivesTheWindowItsIcon() also calls it by hand, so there
// closeWindow() is given the same member twice in a row.
void TestWindow::cleanup()
{
    closeWindow(window);
}

FieldEdit *TestWindow::field(const QString &name) const
{
    return name == u"sheets" ? window->EditJournalMassPage : window->EditJournalMass;
}

// --- The window as it opens ---------------------------------------------------------------

void TestWindow::startsWithTheDefaults()
{
    QCOMPARE(window->windowTitle(), u"Калькулятор заказных журналов, бланков и удостоверений"_s);
    QCOMPARE(window->RGJournalFormat->selectedItem()->text(), u"А4"_s);
    QCOMPARE(window->RGJournalOrient->selectedItem()->text(), u"книжный"_s);
    QCOMPARE(window->RGJournalMatPage->selectedItem()->text(), u"газетная бумага"_s);
    QCOMPARE(window->RGJournalMatOblojka->selectedItem()->text(), u"хром-эрзац"_s);
    QCOMPARE(window->EditJournalMassPage->text(), u"24"_s);
    QCOMPARE(window->EditJournalMass->text(), u"100"_s);
    QVERIFY(window->EditPrice->text().isEmpty());
    QVERIFY(window->EditPriceAll->text().isEmpty());
    QCOMPARE(window->MemoDescription->text(), toQt(calc::help::generalHelp(links::siteHost())));
    // tabOrder() and the palette test start from this focus, so a change here shifts what they see
    // first.
    QCOMPARE(QApplication::focusWidget(), window->EditPrice);
    QCOMPARE(window->PageControl1->count(), 1);
    QCOMPARE(window->PageControl1->tabText(0), u"Журналы"_s);
    QVERIFY(!window->ButtonJournalCalc->isDefault() && !window->ButtonJournalCalc->autoDefault());
    QVERIFY(window->EditPrice->isReadOnly() && window->EditPriceAll->isReadOnly());
    QVERIFY(window->MemoDescription->isReadOnly());
}

// Walks the focus once round the window with Tab and once back with Shift+Tab. The list names 21
// stops, the first and last both EditPrice, so 20 presses close the circle. That also lets the
// reversed backward walk be compared with the same list.
void TestWindow::tabOrder()
{
    const QStringList expected = {
        u"EditPrice"_s, u"MemoDescription"_s, u"ButtonPrint"_s, u"EditPriceAll"_s, u"PageControl1"_s,
        u"ButtonJournalCalc"_s, u"RGJournalFormat"_s, u"RGJournalOrient"_s, u"EditJournalMassPage"_s,
        u"RGJournalMatPage"_s, u"RGJournalMatOblojka"_s, u"EditJournalMass"_s,
        // Then what a mouse reaches beyond them, in the order they stand on the screen.
        u"LabelDescription"_s, u"LabelPricelist"_s, u"LabelZakaz"_s, u"LabelVerkanta"_s, u"LabelJournal"_s,
        u"LabelBlank"_s, u"LabelUdostov"_s, u"LabelLiteratura"_s, u"EditPrice"_s,
    };
    // Name the focus by the control the design names: a radio button by its group, the tab bar
    // by its page control.
    const auto focusName = [] {
        QWidget *w = QApplication::focusWidget();
        if (!w)
            return QString();
        if (qobject_cast<QRadioButton *>(w)) {
            // Tab has to enter a group at its selected item. Landing on another one yields a name
            // that is not in the expected list, so the comparison fails and says which group it
            // was.
            if (!static_cast<QAbstractButton *>(w)->isChecked())
                return u"unselected item of "_s + w->parentWidget()->objectName();
            return w->parentWidget()->objectName();
        }
        if (qobject_cast<QTabBar *>(w))
            return w->parentWidget()->objectName();
        return w->objectName();
    };
    QStringList forward{focusName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward.append(focusName());
    }
    QCOMPARE(forward, expected);

    QStringList backward{focusName()};
    // Starts from EditPrice, where the forward walk ended. If that walk went astray the comparison
    // above has already left the function, so this loop runs only from the right place.
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward.append(focusName());
    }
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(backward, expected);
}

void TestWindow::windowIsFixed()
{
    QCOMPARE(window->size(), QSize(813, 348));
    // Equal minimum and maximum sizes are what make the window fixed: a layout or a window manager
    // has no room between them.
    QCOMPARE(window->minimumSize(), QSize(813, 348));
    QCOMPARE(window->maximumSize(), QSize(813, 348));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);

    // A trip through the minimised state must bring back neither another size nor lost input.
    window->showMinimized();
    window->showNormal();
    QCOMPARE(window->size(), QSize(813, 348));
    QCOMPARE(window->EditJournalMass->text(), u"100"_s);
}

// In the font the platform really gives the window, every caption shows whole: a label, a
// button's or a choice's text, a frame's title, each within its room.
void TestWindow::captionsShowWhole()
{
    // On a screen of more dots per inch (the tests' X server told so), scaled as a whole,
    // whatever QT_ENABLE_HIGHDPI_SCALING says.
    if (const int dpi = qEnvironmentVariableIntValue("JC_TEST_SCREEN_DPI")) {
        // A screen of 144 dots per inch, for example, must give a device pixel ratio of 144 / 96 =
        // 1.5 while the logical resolution stays at 96, so sizes in the code keep meaning the
        // same. Without the variable the value is 0 and the block is skipped.
        QCOMPARE(window->devicePixelRatioF(), dpi / 96.0);
        QCOMPARE(window->logicalDpiY(), 96);
    }
    // QFontInfo tells which font was really matched, where QFont would only repeat the family
    // asked for. A substitute for Tahoma therefore fails here, before any caption is measured.
    const QFontInfo used(window->font());
    QCOMPARE(used.family(), u"Tahoma"_s);
    QCOMPARE(used.pixelSize(), 11);
    const QStringList cut = cutCaptions();
    QVERIFY2(cut.isEmpty(), qPrintable(u"cut: "_s + cut.join(u"; "_s)));
}

void TestWindow::captionsFitWithoutTahoma_data()
{
    QTest::addColumn<QString>("family");
    // What fontconfig gives for Tahoma where Debian's fonts-wine is not installed, and others.
    QTest::newRow("DejaVu Sans") << u"DejaVu Sans"_s;
    QTest::newRow("Liberation Sans") << u"Liberation Sans"_s;
    // A family that does not exist makes the font system choose by itself, so designFont() has to
    // cope with a substitute that nobody named.
    QTest::newRow("a family not installed") << u"Not A Font"_s;
}

// The font standing in for Tahoma is no wider than Tahoma on any caption of the window, so no
// caption reaches its field.
void TestWindow::captionsFitWithoutTahoma()
{
    QFETCH(QString, family);
    const QFontMetrics tahoma(designFont(u"Tahoma"_s)), standIn(designFont(family));
    // The widths are compared with Tahoma's, so Tahoma itself must be present. Otherwise both
    // sides could be the same substitute and the test would prove nothing.
    QCOMPARE(QFontInfo(designFont(u"Tahoma"_s)).family(), u"Tahoma"_s);
    QStringList wider;
    QStringList captions;
    for (const QLabel *label : window->findChildren<QLabel *>())
        captions.append(label->text());
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        captions.append(button->text());
    for (const QGroupBox *box : window->findChildren<QGroupBox *>())
        captions.append(box->title());
    for (const QString &caption : captions) {
        // One pixel more than Tahoma is let through, as advances are whole pixels: a caption of 80
        // pixels in Tahoma may take 81 in the other font, but not 82.
        if (!caption.isEmpty() && standIn.horizontalAdvance(caption) > tahoma.horizontalAdvance(caption) + 1)
            wider.append(u"\"%1\" %2 > %3"_s.arg(caption).arg(standIn.horizontalAdvance(caption)).arg(tahoma.horizontalAdvance(caption)));
    }
    QVERIFY2(wider.isEmpty(), qPrintable(wider.join(u"; "_s)));
}

void TestWindow::captionsShowWholeUnderAThemeFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("DejaVu Sans 10 pt") << u"DejaVu Sans"_s << 10 << false;
    QTest::newRow("DejaVu Sans 16 pt") << u"DejaVu Sans"_s << 16 << false;
    QTest::newRow("DejaVu Sans 20 pt") << u"DejaVu Sans"_s << 20 << false;
    QTest::newRow("DejaVu Serif 12 pt bold") << u"DejaVu Serif"_s << 12 << true;
}

// A platform theme (qt6ct, a desktop's settings) sets the application's font once the program
// runs, after the window is built: the window keeps its own.
void TestWindow::captionsShowWholeUnderAThemeFont()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(bool, bold);
    const QFont before = QApplication::font();
    QFont theme(family, points, bold ? QFont::Bold : QFont::Normal);
    QApplication::setFont(theme);
    // Lets the font change reach the widgets before they are measured.
    QCoreApplication::processEvents();
    const QStringList cut = cutCaptions();
    QStringList otherFonts;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        const QFontInfo used(widget->font());
        // Looks at the font each widget really uses. Family, size and weight are all checked,
        // because the theme rows change all three: 16 points or bold in the right family would
        // still be wrong.
        if (used.family() != u"Tahoma" || used.pixelSize() != 11 || used.bold())
            otherFonts.append(widget->objectName());
    }
    // The font goes back before the checks below, since a failing QVERIFY2 returns at once and
    // would leave the theme's font to the tests that follow.
    QApplication::setFont(before);
    QVERIFY2(otherFonts.isEmpty(), qPrintable(u"not the window's font: "_s + otherFonts.join(u", "_s)));
    QVERIFY2(cut.isEmpty(), qPrintable(u"cut: "_s + cut.join(u"; "_s)));
}

// Returns one line of text for every fault found, and an empty list when all captions show whole.
// Labels, buttons and group boxes are measured in separate passes, because the room for the text
// comes from a different place in each: the label's own contents, or the rectangle the style sets
// aside.
QStringList TestWindow::cutCaptions() const
{
    QStringList cut;
    // Measures a text in the widget's own font and notes it when it needs more than its room.
    // boundingRect() is given no wrapping flag and may return a rectangle larger than the room,
    // which is how an overflow shows: a text 90 pixels wide in a room of 80 is reported as 90 in
    // 80.
    const auto check = [&cut](const QWidget *w, const QString &text, const QRect &room) {
        const QRect needed = w->fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter, text);
        if (needed.width() > room.width() || needed.height() > room.height())
            cut.append(u"%1 (\"%2\": %3×%4 in %5×%6)"_s.arg(w->objectName(), text)
                           .arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height()));
    };
    // A label takes the size of its text: it must stay clear of its neighbours and in its frame.
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        check(label, label->text(), label->contentsRect());
        const QWidget *parent = label->parentWidget();
        // Both rectangles are in the parent's coordinates, so they can be compared without
        // mapping.
        if (!parent->contentsRect().contains(label->geometry()))
            cut.append(label->objectName() + u" (out of "_s + parent->objectName() + u")"_s);
        for (const QWidget *other : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Hidden neighbours do not count, as they cover nothing. The label itself is measured
            // even while hidden, so LabelStale has to fit its place before it is ever shown.
            if (other != label && !other->isWindow() && other->isVisible() && other->geometry().intersects(label->geometry()))
                cut.append(label->objectName() + u" (over "_s + other->objectName() + u")"_s);
        }
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // Buttons without a text, such as those that carry a picture or an arrow, have nothing to
        // be cut.
        if (button->text().isEmpty())
            continue;
        QStyleOptionButton option;
        // initFrom() fills in the rectangle, state and font metrics, but knows nothing of the
        // caption. The text is set by hand so that the style answers for the button as it is
        // painted.
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton *>(button);
        check(button, button->text(),
              button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents,
                                              &option, button));
        // A choice's circle inside its row, the row inside its group's frame, clear of the next row.
        if (!radio)
            continue;
        const QRect circle = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
        const QWidget *group = button->parentWidget();
        // The circle is in the button's coordinates and the button in its group's, so each is held
        // against the rectangle of its own owner.
        if (!button->rect().contains(circle) || !group->contentsRect().contains(button->geometry()))
            cut.append(u"%1 (circle %2×%3 in a row of %4×%5)"_s.arg(button->objectName()).arg(circle.width())
                           .arg(circle.height()).arg(button->width()).arg(button->height()));
        for (const QRadioButton *other : group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
            if (other != button && other->geometry().intersects(button->geometry()))
                cut.append(button->objectName() + u" (over "_s + other->objectName() + u")"_s);
        }
    }
    for (QGroupBox *box : window->findChildren<QGroupBox *>()) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        // The style needs the title and the wanted parts in the option to place the label, because
        // both the height of the title and its start depend on them.
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // The style sizes the title to its text: it shows whole if its letters end within the
        // frame (the closing blank paints nothing).
        QString letters = box->title();
        while (letters.endsWith(u' '))
            letters.chop(1);
        // For a title that starts at 8 and whose letters take 90 pixels the end is 98, which
        // passes in a box 100 wide even if a closing blank would reach 102.
        const int end = title.left() + box->fontMetrics().horizontalAdvance(letters);
        if (title.left() < 0 || title.top() < 0 || end > box->width())
            cut.append(u"%1 (title from %2 to %3 in %4)"_s.arg(box->objectName()).arg(title.left()).arg(end)
                           .arg(box->width()));
    }
    return cut;
}

// The icon is set only once the window has been seen; it must still come, in the sizes that title
// bars and task bars ask for.
void TestWindow::startGivesTheWindowItsIcon()
{
    cleanup(); // the start path shows a window of its own
    // A window without an icon of its own reports the application's. An icon left there would
    // satisfy the first poll and hide that the start path set none.
    QApplication::setWindowIcon(QIcon());
    TForm1 started;
    QList<QSize> sizes;
    QTimer poll;
    // The lambda runs inside runMainWindow()'s event loop. Once an icon is there it records the
    // sizes and closes the window, and the closing is what lets runMainWindow() return.
    connect(&poll, &QTimer::timeout, &started, [&] {
        if (!started.windowIcon().isNull()) {
            sizes = started.windowIcon().availableSizes();
            started.close();
        }
    });
    poll.start(10);
    // If no icon comes, the window is closed after five seconds, so the test ends with an empty
    // list of sizes and fails instead of hanging.
    QTimer::singleShot(5000, &started, &QWidget::close);
    QCOMPARE(runMainWindow(*qApp, started), 0);
    QCOMPARE(sizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
}

// A window that starts minimised is not painted until it is restored: what waits for the first
// paint comes anyway, and only once.
void TestWindow::deferredWorkRunsOnceEvenUnpainted()
{
    QWidget unpainted;
    int runs = 0;
    afterFirstPaint(unpainted, [&runs] { ++runs; });
    // The widget has not been shown yet, so no paint can have set off the work. It has to come
    // from elsewhere within three seconds.
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 3000);
    unpainted.show();
    QVERIFY(QTest::qWaitForWindowExposed(&unpainted));
    // Showing the widget now brings the first paint. The short wait gives a second run the time to
    // happen, so that the count below can catch it.
    QTest::qWait(50);
    QCOMPARE(runs, 1);
}

// The position is the middle of the free space, rounded down: on one monitor (1920 - 819) / 2 =
// 550 and (1080 - 377) / 2 = 351. The desktop's own corner is added, so the monitor on the left
// gives -1280 + (3200 - 820) / 2 = -90. Where the window is larger than the desktop the result is
// that corner, which keeps the title bar in reach.
void TestWindow::placement_data()
{
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("one monitor") << QRect(0, 0, 1920, 1080) << QSize(819, 377) << QPoint(550, 351);
    QTest::newRow("two monitors side by side") << QRect(0, 0, 3840, 1080) << QSize(819, 377) << QPoint(1510, 351);
    QTest::newRow("monitor left of the primary") << QRect(-1280, 0, 3200, 1024) << QSize(820, 380)
                                                 << QPoint(-90, 322);
    QTest::newRow("desktop smaller than the window") << QRect(0, 0, 640, 300) << QSize(819, 377) << QPoint(0, 0);
    QTest::newRow("small desktop with an offset") << QRect(-100, -50, 640, 300) << QSize(819, 377)
                                                  << QPoint(-100, -50);
}

void TestWindow::placement()
{
    QFETCH(QRect, desktop);
    QFETCH(QSize, outer);
    QFETCH(QPoint, position);
    QCOMPARE(centredPosition(desktop, outer), position);
}

void TestWindow::tooltipsOnlyWhereDesigned()
{
    const QStringList withHint = {u"EditPrice"_s,    u"EditPriceAll"_s, u"ButtonPrint"_s,
                                  u"LabelDescription"_s, u"LabelPricelist"_s, u"LabelZakaz"_s};
    // findChildren() does not return the window itself, so its own tooltip is checked apart.
    QVERIFY(window->toolTip().isEmpty());
    QStringList found;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->toolTip().isEmpty())
            found.append(w->objectName());
    }
    // Sorted on both sides, as findChildren() follows the object tree and that order is of no
    // interest here.
    found.sort();
    QStringList expected = withHint;
    expected.sort();
    QCOMPARE(found, expected);
    QCOMPARE(window->EditPriceAll->toolTip(), u"Общая стоимость заказа с максимальной  скидкой"_s);
}

void TestWindow::accessibleNames()
{
    const auto name = [](QWidget *w) {
        // The interface belongs to Qt and must not be deleted. When a control has none the name
        // comes out empty, and the comparison reports that instead of a crash.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name) : QString();
    };
    QCOMPARE(name(window->EditJournalMassPage), u"Кол-во листов:"_s);
    QCOMPARE(name(window->EditJournalMass), u"Кол-во журналов:"_s);
    QCOMPARE(name(window->EditPrice), u"цена (руб)"_s);
    QCOMPARE(name(window->EditPriceAll), u"стоимость"_s);
    QCOMPARE(name(window->MemoDescription), u"Описание"_s);
    QCOMPARE(name(window->RGJournalFormat), u"Формат журнала"_s);
    QCOMPARE(name(window->RGJournalMatOblojka), u"Материал обложки"_s);
    QCOMPARE(name(window->ButtonJournalCalc), u"Рассчитать"_s);
    QCOMPARE(name(window->RGJournalOrient->item(1)), u"альбомный"_s);

    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    QAccessibleInterface *price = QAccessible::queryAccessibleInterface(window->EditPrice);
    // A screen reader reads the price through the text interface and the value, so both must be
    // there and follow the calculation just made.
    QVERIFY(price->textInterface());
    QCOMPARE(price->text(QAccessible::Value), window->EditPrice->text());
    QVERIFY(!window->EditPrice->text().isEmpty());
}

// --- Input rules ------------------------------------------------------------------------------

void TestWindow::editing_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret"); // -1: select all first
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("resultCaret");

    const QJsonArray rows = sharedCases("editing");
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        QStringList actions;
        for (const QJsonValue &action : row[u"actions"].toArray()) {
            const QJsonArray parts = action.toArray();
            // An action in the case table is an array of a word, a text, a count and a tail, all
            // but the word optional. ["type", "5", 3, "x"] becomes "type:555x" and ["undo"] stays
            // "undo". The count lets a table ask for a very long text in few characters.
            const QString text = parts.at(1).toString().repeated(parts.size() > 2 ? parts.at(2).toInt() : 1)
                + (parts.size() > 3 ? parts.at(3).toString() : QString());
            actions.append(parts.size() > 1 ? parts.at(0).toString() + u':' + text : parts.at(0).toString());
        }
        QTest::newRow(qPrintable(row[u"name"].toString()))
            << row[u"field"].toString() << row[u"start"].toString() << row[u"caret"].toInt() << actions
            << row[u"result"].toString() << row[u"resultCaret"].toInt();
    }
}

// Brings one field to a start text and caret, plays the actions as real key presses, and checks
// the field after every action as well as at the end. A new kind of action in the case table needs
// a branch of its own in the chain below.
void TestWindow::editing()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QStringList, actions);
    QFETCH(QString, result);
    QFETCH(int, resultCaret);

    FieldEdit *edit = field(fieldName);
    edit->setFocus();
    edit->writeText(start);
    // A caret of -1 selects the whole text, so the first action replaces it, as when a user
    // reaches a field by Tab and types.
    if (caret < 0)
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    else
        edit->setCursorPosition(caret);

    for (const QString &action : actions) {
        if (action.startsWith(u"type:")) {
            QTest::keyClicks(edit, action.mid(5));
        } else if (action.startsWith(u"paste:")) {
            // The text goes through the system clipboard and Ctrl+V, so it takes the path of a
            // real paste, where one insertion can bring many characters, letters or line breaks at
            // once.
            QGuiApplication::clipboard()->setText(action.mid(6));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (action == u"backspace") {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else if (action == u"delete") {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else if (action == u"cut") {
            QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        } else if (action == u"undo") {
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        }
        // After every single action the field holds a count within its bounds.
        const int count = calc::readCount(toCore(edit->text()));
        // The bounds hold in between, not only at the end: 1 to 300 sheets, 1 to 10000 journals.
        // So the field may not be empty for a moment either, even right after everything was cut
        // or deleted.
        QVERIFY2(count >= 1 && count <= (edit == window->EditJournalMass ? 10000 : 300), qPrintable(edit->text()));
        QVERIFY2(!edit->text().startsWith(u'0'), qPrintable(edit->text()));
    }
    QCOMPARE(edit->text(), result);
    QCOMPARE(edit->cursorPosition(), resultCaret);
    QVERIFY(!edit->hasSelectedText());
    // Editing the number of sheets also puts its hint into the memo. The number of journals does
    // not, which typingInTheQuantityLeavesTheMemo() holds fast.
    if (edit == window->EditJournalMassPage)
        QCOMPARE(window->MemoDescription->text(), toQt(calc::help::sheetCountHint()));
}

void TestWindow::typingInTheQuantityLeavesTheMemo()
{
    const QString memo = window->MemoDescription->text();
    window->EditJournalMass->setFocus();
    // The letter is refused and the digit accepted, so both a rejected and a real change are tried
    // before the memo is compared.
    QTest::keyClicks(window->EditJournalMass, u"5x"_s);
    QTest::keyClick(window->EditJournalMass, Qt::Key_Backspace);
    QCOMPARE(window->MemoDescription->text(), memo);
}

void TestWindow::clickingTheQuantityShowsItsHint()
{
    // Reaching the field by keyboard shows nothing.
    window->EditJournalMassPage->setFocus();
    // The three presses follow the order tabOrder() sets: sheets, paper, cover, number of
    // journals. Each goes to the item that is selected, because that is where the focus stands
    // inside a group.
    QTest::keyClick(window->EditJournalMassPage, Qt::Key_Tab);
    QTest::keyClick(window->RGJournalMatPage->selectedItem(), Qt::Key_Tab);
    QTest::keyClick(window->RGJournalMatOblojka->selectedItem(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->EditJournalMass);
    QCOMPARE(window->MemoDescription->text(), toQt(calc::help::generalHelp(links::siteHost())));

    // A click changes the memo but not the number, which the last check makes sure of.
    QTest::mouseClick(window->EditJournalMass, Qt::LeftButton);
    QCOMPARE(window->MemoDescription->text(), toQt(calc::help::quantityHint()));
    QCOMPARE(window->EditJournalMass->text(), u"100"_s);
}

void TestWindow::spinner_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("result");

    const QJsonArray rows = sharedCases("spinner");
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        QStringList steps;
        for (const QJsonValue &step : row[u"steps"].toArray())
            steps.append(step.toString());
        QTest::newRow(qPrintable(row[u"name"].toString()))
            << (row[u"typed"].toBool() ? u"typed "_s : QString()) + row[u"start"].toString() << steps
            << row[u"result"].toString();
    }
}

void TestWindow::spinner()
{
    QFETCH(QString, start);
    QFETCH(QStringList, steps);
    QFETCH(QString, result);

    FieldEdit *edit = window->EditJournalMassPage;
    edit->setFocus();
    // The prefix is six characters long, hence mid(6). Both ways of setting the start are needed,
    // since a step must count from what the user typed as well as from what the program wrote.
    if (start.startsWith(u"typed "))
        typeOver(edit, start.mid(6));
    else
        edit->writeText(start);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString &step = steps[i];
        const QString before = edit->text();
        // Emptied before every step, so that a hint found afterwards was raised by this step and
        // not by an earlier one.
        window->MemoDescription->setText(QString());
        if (step == u"up")
            QTest::mouseClick(window->UpDownJournaMassPage->upButton(), Qt::LeftButton);
        else if (step == u"down")
            QTest::mouseClick(window->UpDownJournaMassPage->downButton(), Qt::LeftButton);
        else
            QTest::keyClick(edit, step == u"key up" ? Qt::Key_Up : Qt::Key_Down);
        // A step at a bound changes nothing, so it raises nothing either.
        QCOMPARE(window->MemoDescription->text(),
                 edit->text() == before ? QString() : toQt(calc::help::sheetCountHint()));
    }
    QCOMPARE(edit->text(), result);
}

// From the default 24 a single press has to reach 27, so at least two steps must come from the
// repeat and not from the press itself. The waiting macro keeps the event loop going, without
// which the repeat timer would not fire.
void TestWindow::spinnerRepeatsWhileHeld()
{
    QToolButton *up = window->UpDownJournaMassPage->upButton();
    QTest::mousePress(up, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(calc::readCount(toCore(window->EditJournalMassPage->text())) >= 27, 5000);
    QTest::mouseRelease(up, Qt::LeftButton);
}

void TestWindow::radioGroups_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("memo"); // empty: unchanged

    // Finds the help function for a group by the control's name. A group that a changing row names
    // must be a key here, as value() gives a null pointer for an unknown name and the result is
    // called at once.
    const QHash<QString, std::u16string_view (*)(int)> help{{u"RGJournalFormat"_s, &calc::help::formatText},
                                                            {u"RGJournalOrient"_s, &calc::help::orientationText},
                                                            {u"RGJournalMatPage"_s, &calc::help::paperText},
                                                            {u"RGJournalMatOblojka"_s, &calc::help::coverText}};
    const QJsonArray rows = sharedCases("radioGroups");
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        const QString group = row[u"group"].toString();
        const int item = row[u"item"].toInt();
        QTest::newRow(qPrintable(row[u"name"].toString()))
            << group << item << (row[u"changes"].toBool() ? toQt(help.value(group)(item)) : QString());
    }
}

void TestWindow::radioGroups()
{
    QFETCH(QString, group);
    QFETCH(int, item);
    QFETCH(QString, memo);

    auto *radioGroup = window->findChild<RadioGroup *>(group);
    QVERIFY(radioGroup);
    const QString before = window->MemoDescription->text();
    // Connected before the choice is made, or the signal would be missed.
    QSignalSpy events(radioGroup, &RadioGroup::selectionChanged);
    choose(radioGroup, item);
    QCOMPARE(radioGroup->itemIndex(), item);
    // Choosing the item that is already selected raises nothing, any other choice raises the
    // signal exactly once. The test asks for null and not for empty, so a help text that happened
    // to be empty would still count as a change.
    QCOMPARE(events.count(), memo.isNull() ? 0 : 1);
    QCOMPARE(window->MemoDescription->text(), memo.isNull() ? before : memo);
}

void TestWindow::radioGroupsByArrowKey_data()
{
    QTest::addColumn<int>("back");    // the key to the item before
    QTest::addColumn<int>("forward"); // the key to the item after
    // Left and Right move as Up and Down do, as in a classic radio group.
    QTest::newRow("Up and Down") << int(Qt::Key_Up) << int(Qt::Key_Down);
    QTest::newRow("Left and Right") << int(Qt::Key_Left) << int(Qt::Key_Right);
    // Key and modifier travel in one integer. Key_Up is 0x01000013 and the keypad modifier
    // 0x20000000, which together make 0x21000013, and the press lambda takes them apart again with
    // the modifier mask. The other rows carry no modifier, so the same lambda serves them.
    QTest::newRow("the keypad's arrows") << (Qt::Key_Up | Qt::KeypadModifier).toCombined()
                                         << (Qt::Key_Down | Qt::KeypadModifier).toCombined();
}

void TestWindow::radioGroupsByArrowKey()
{
    QFETCH(int, back);
    QFETCH(int, forward);
    const auto press = [](int key) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    };
    QSignalSpy events(window->RGJournalFormat, &RadioGroup::selectionChanged);
    // А4 is the item at index 1, so there is one neighbour on each side: forward leads to 2, and
    // two steps back lead to 0. Every step moves the selection and not just the focus, hence three
    // events in all.
    QAbstractButton *a4 = window->RGJournalFormat->selectedItem();
    a4->setFocus();
    press(forward);
    QCOMPARE(window->RGJournalFormat->itemIndex(), 2);
    QCOMPARE(events.count(), 1);
    QCOMPARE(window->MemoDescription->text(), toQt(calc::help::formatText(2)));
    press(back);
    press(back);
    QCOMPARE(window->RGJournalFormat->itemIndex(), 0);
    QCOMPARE(events.count(), 3);
    QCOMPARE(window->MemoDescription->text(), toQt(calc::help::formatText(0)));
    // The focus stays in the group.
    QCOMPARE(QApplication::focusWidget(), window->RGJournalFormat->item(0));
}

// --- The calculation ----------------------------------------------------------------------

void TestWindow::calculation()
{
    // The defaults, 24 sheets and 100 journals, give 57,44 for one journal and 100 times that,
    // 5744, for the run. A whole amount shows no decimals.
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    QCOMPARE(window->EditPrice->text(), u"57,44"_s);
    QCOMPARE(window->EditPriceAll->text(), u"5744"_s);
    const QStringList lines = window->MemoDescription->text().split(u"\r\n"_s);
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], u"Журнал А4 формата, книжного расположения, 24 листа, газетная бумага, обложка - "
                       u"хром-эрзац - 100 штук"_s);
    QCOMPARE(lines[2], u"Ориентировочная стоимость заказа - 5744 рубля"_s);
    // Seven lines have six breaks between them. The text above is split at carriage return plus
    // line feed, while the editor's own plain text has single line feeds, so both views are
    // checked.
    QCOMPARE(window->MemoDescription->toPlainText().count(u'\n'), 6);

    // A case with decimals: А3, offset, 96 sheets, 7 journals.
    choose(window->RGJournalFormat, 2);
    choose(window->RGJournalMatPage, 1);
    typeOver(window->EditJournalMassPage, u"96"_s);
    typeOver(window->EditJournalMass, u"7"_s);
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    // Here the expected prices come from the core itself, given the same choices as the window.
    // This checks the way from controls to core and back to text, not the arithmetic. The core
    // counts in hundredths and priceText() sets the comma.
    const auto prices = calc::calculatePrices({calc::FormatA3, calc::Offset, calc::ChromeErsatz, 96, 7});
    QCOMPARE(window->EditPrice->text(), toQt(calc::priceText(prices->unitHundredths, u",")));
    QCOMPARE(window->EditPriceAll->text(), toQt(calc::priceText(prices->runHundredths, u",")));
    // Makes sure the case really has decimals, since otherwise the word ending below would not be
    // tried on a number with a comma.
    QVERIFY(window->EditPriceAll->text().contains(u','));
    QCOMPARE(toQt(calc::OrderCostLine),
             u"Ориентировочная стоимость заказа - "_s + window->EditPriceAll->text() + u" "_s
                 + u"рубл"_s + toQt(calc::WordEnding(toCore(window->EditPriceAll->text()), u'3')));
}

void TestWindow::calculationByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    // The main Enter key and the one on the keypad have different key codes in Qt, so each gets
    // its row.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestWindow::calculationByKeyboard()
{
    QFETCH(int, key);
    window->ButtonJournalCalc->setFocus();
    QTest::keyClick(window->ButtonJournalCalc, Qt::Key(key));
    QCOMPARE(window->EditPriceAll->text(), u"5744"_s);
}

void TestWindow::changesAfterACalculation()
{
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    // The summary is kept by the core and describes the last calculation. Changing a choice or a
    // number afterwards may alter the memo, but not the summary or the prices, as the order mail
    // is to carry what was calculated.
    const QString summary = toQt(calc::OrderSummary);
    choose(window->RGJournalOrient, 1);
    QCOMPARE(window->MemoDescription->text(), toQt(calc::help::orientationText(1)));
    QCOMPARE(window->EditPrice->text(), u"57,44"_s);
    QCOMPARE(toQt(calc::OrderSummary), summary);

    window->EditJournalMassPage->setFocus();
    QTest::keyClick(window->EditJournalMassPage, Qt::Key_Up);
    QCOMPARE(window->MemoDescription->text(), toQt(calc::help::sheetCountHint()));
    QCOMPARE(window->EditPriceAll->text(), u"5744"_s);
    QCOMPARE(toQt(calc::OrderSummary), summary);

    // The same inputs again give the same texts, nothing accumulated.
    QTest::keyClick(window->EditJournalMassPage, Qt::Key_Down);
    choose(window->RGJournalOrient, 0);
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    QCOMPARE(toQt(calc::OrderSummary), summary);
}

void TestWindow::staleResult_data()
{
    // The actions stay in their JSON form, as perform() in the test support reads them one by one.
    QTest::addColumn<QJsonArray>("actions");
    QTest::addColumn<bool>("stale");
    const QJsonArray rows = sharedCases("stale");
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        QTest::newRow(qPrintable(row[u"name"].toString())) << row[u"actions"].toArray() << row[u"stale"].toBool();
    }
}

void TestWindow::staleResult()
{
    QFETCH(QJsonArray, actions);
    QFETCH(bool, stale);
    // A fresh window has no result yet, so there is nothing that could be out of date. The mark
    // may appear only after a first calculation.
    QVERIFY(!window->resultIsStale()); // nothing calculated, nothing stale
    QVERIFY(window->LabelStale->isHidden());
    // Gives the actions a result to make stale. What they leave behind decides the outcome, which
    // the table holds in its second column.
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    for (const QJsonValue &value : actions)
        perform(window.get(), value.toArray());
    const QString unit = window->EditPrice->text(), run = window->EditPriceAll->text();
    QCOMPARE(window->resultIsStale(), stale);
    QCOMPARE(window->LabelStale->isVisible(), stale);
    QCOMPARE(window->LabelStale->text(), u"Расчет для прежних данных"_s);
    // The list names its element type because the four controls are of different classes and the
    // compiler could not find a common one. The description lets a screen reader tell what sighted
    // users see from the colour and the label.
    for (QWidget *widget : std::initializer_list<QWidget *>{window->EditPrice, window->EditPriceAll,
                                                             window->ButtonPrint, window->LabelDescription})
        QCOMPARE(widget->accessibleDescription(), stale ? u"расчет для прежних данных"_s : QString());
    // The figures stay as they were, drawn in another colour.
    QCOMPARE(window->EditPrice->text(), unit);
    QCOMPARE(window->EditPriceAll->text(), run);
    // Compares two truths: the figures differ in colour from the window's text exactly when the
    // result is stale, so a current result drawn in the wrong colour fails as well.
    QCOMPARE(window->EditPrice->palette().color(QPalette::Text) != window->palette().color(QPalette::Text), stale);
    // "Рассчитать" takes the mark away.
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    QVERIFY(!window->resultIsStale());
    QVERIFY(window->LabelStale->isHidden());
    QCOMPARE(window->EditPrice->accessibleDescription(), QString());
}

void TestWindow::doubleClickSelectsTheWholePrice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    // The three rows cover a price with two decimals, with one and with none.
    QTest::newRow("price of one journal, with kopecks") << u"EditPrice"_s << u"3"_s << u"405,73"_s;
    QTest::newRow("cost of the run, with kopecks") << u"EditPriceAll"_s << u"3"_s << u"1217,2"_s;
    QTest::newRow("cost of the run, whole roubles") << u"EditPriceAll"_s << u"100"_s << u"5744"_s;
}

void TestWindow::doubleClickSelectsTheWholePrice()
{
    QFETCH(QString, name);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    typeOver(window->EditJournalMass, quantity);
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    auto *edit = window->findChild<FieldEdit *>(name);
    QCOMPARE(edit->text(), price);
    // On the digits after the comma, and on those before it.
    for (const int x : {edit->width() - 12, 8}) {
        // Clears the selection of the earlier round, which would otherwise pass for the result of
        // this one.
        edit->deselect();
        QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
        QCOMPARE(edit->selectedText(), price);
    }
    // An editable field still selects a word.
    window->EditJournalMass->setFocus();
    // The number of journals is one word of digits, so selecting the word gives the whole number
    // here too.
    QTest::mouseDClick(window->EditJournalMass, Qt::LeftButton, {}, QPoint(8, window->EditJournalMass->height() / 2));
    QCOMPARE(window->EditJournalMass->selectedText(), quantity);
}

// --- Links and the e-mail order -----------------------------------------------------------

void TestWindow::webLinks_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("target");
    // Site and page values are taken from the settings and the paths are written out, so a changed
    // setting does not break the test but a changed path does.
    const QString site = QString::fromUtf16(links::settings::site);
    const auto page = [](const char16_t *n) { return QString::fromUtf16(n); };
    QTest::newRow("price list") << u"LabelPricelist"_s << site + u"/inside/verkanta/journal_price.xls"_s;
    QTest::newRow("Verkanta") << u"LabelVerkanta"_s
                              << site + u"/zhurnaly_blanki_i_udostovereniya_na_zakaz/?ua:"_s
            + page(links::settings::pageVerkanta);
    QTest::newRow("journals") << u"LabelJournal"_s
                              << site + u"/zhurnaly_po_kontrolyu_i_uchetu/?uid:"_s
            + page(links::settings::pageJournals);
    QTest::newRow("forms") << u"LabelBlank"_s << site + u"/blanki/?uid:"_s + page(links::settings::pageForms);
    QTest::newRow("certificates") << u"LabelUdostov"_s
                                  << site + u"/udostovereniya/?uid:"_s + page(links::settings::pageCertificates);
    QTest::newRow("literature") << u"LabelLiteratura"_s
                                << site + u"/normativnaya_literatura/?uid:"_s
            + page(links::settings::pageLiterature);
}

void TestWindow::webLinks()
{
    QFETCH(QString, label);
    QFETCH(QString, target);
    auto *link = window->findChild<LinkLabel *>(label);
    QVERIFY(link);
    // Clicked once before a calculation and once after it: the address must not depend on whether
    // there is a result.
    QTest::mouseClick(link, Qt::LeftButton);
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(recorder.urls.size(), 2);
    QCOMPARE(recorder.urls[0].toString(QUrl::FullyEncoded), target);
    QCOMPARE(recorder.urls[1], recorder.urls[0]);
}

void TestWindow::linksByKeyboard_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("scheme"); // of what it opens after a calculation
    const struct {
        const char *name;
        QString label, scheme;
    } links[] = {{"description", u"LabelDescription"_s, u"file"_s},
                 {"price list", u"LabelPricelist"_s, u"https"_s},
                 {"order", u"LabelZakaz"_s, u"mailto"_s},
                 {"Verkanta", u"LabelVerkanta"_s, u"https"_s},
                 {"journals", u"LabelJournal"_s, u"https"_s},
                 {"forms", u"LabelBlank"_s, u"https"_s},
                 {"certificates", u"LabelUdostov"_s, u"https"_s},
                 {"literature", u"LabelLiteratura"_s, u"https"_s}};
    // Eight links by three keys make 24 rows, with names such as "order, Space".
    for (const auto &link : links) {
        for (const auto &[keyName, key] : {std::pair{"Enter", int(Qt::Key_Return)}, std::pair{"Space", int(Qt::Key_Space)},
                                           std::pair{"keypad Enter", int(Qt::Key_Enter)}})
            QTest::addRow("%s, %s", link.name, keyName) << link.label << key << link.scheme;
    }
}

// Everything a click opens, a keyboard opens: the link reached by Tab, then Enter or Space.
void TestWindow::linksByKeyboard()
{
    QFETCH(QString, label);
    QFETCH(int, key);
    QFETCH(QString, scheme);
    UrlRecorder documents{{u"file"_s}};
    const QTemporaryDir temporary;
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    // What the description link writes goes into a folder of this test's own. The guard below is
    // declared after the folder, so the variable is put back first and the folder removed last.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", savedTemporary); });
    auto *link = window->findChild<LinkLabel *>(label);
    QVERIFY(link);
    // The description and the order open nothing until something has been calculated, as
    // buttonsWithoutAnAction() and orderMailBeforeAnyCalculation() show.
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    window->EditJournalMass->setFocus(Qt::TabFocusReason);
    // The eight links follow the number of journals in the tab order, so one to eight presses are
    // enough. The limit of 20 is one full round, which ends the loop when a link cannot be reached
    // at all.
    for (int presses = 0; presses < 20 && QApplication::focusWidget() != link; ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), link);
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(link, Qt::Key(key), modifiers);
    // Both recorders are added up, so a link that opened something under a second scheme as well
    // would be noticed.
    const QList<QUrl> opened = recorder.urls + documents.urls;
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].scheme(), scheme);
    // Pressed once, opened once: a held key does not repeat it.
    QTest::keyPress(link, Qt::Key(key), modifiers);
    // The last argument marks the event as an automatic repeat, as the system sends it while a key
    // is held. Only the key press before it may open the link, which brings the total to two.
    QKeyEvent repeat(QEvent::KeyPress, key, modifiers, QString(), true);
    QApplication::sendEvent(link, &repeat);
    QTest::keyRelease(link, Qt::Key(key), modifiers);
    QCOMPARE(recorder.urls.size() + documents.urls.size(), 2);
    // The focus shows on it, in a readable colour.
    const QImage painted = link->grab().toImage();
    // The middle of the left edge lies outside the letters, so the pixel there shows the focus
    // frame and nothing else.
    QCOMPARE(painted.pixelColor(0, link->height() / 2).rgba(), ReadableFocusStyle::focusColour(link->palette()).rgba());
}

void TestWindow::orderMailBeforeAnyCalculation()
{
    QTest::mouseClick(window->LabelZakaz, Qt::LeftButton);
    QVERIFY(recorder.urls.isEmpty());
}

void TestWindow::orderMailCarriesTheLastCalculation()
{
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    // Calculated twice, for 100 and then for 3 journals, so a mail that kept the first result
    // would be found out by its number and its price.
    typeOver(window->EditJournalMass, u"3"_s);
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    QTest::mouseClick(window->LabelZakaz, Qt::LeftButton);
    QCOMPARE(recorder.urls.size(), 1);

    const QUrl url = recorder.urls[0];
    QCOMPARE(url.scheme(), u"mailto"_s);
    QCOMPARE(url.path(), QString::fromUtf16(links::settings::orderEmail));
    const QByteArray encoded = url.toEncoded();
    QVERIFY2(encoded.contains("%0D%0A%D0%9E"), encoded.constData()); // a break, then "О" of the cost line
    QVERIFY(!encoded.contains("%0d"));
    QVERIFY(!encoded.contains(' '));

    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(u"subject"_s, QUrl::FullyDecoded), u"ЖУРНАЛЫ НА ЗАКАЗ"_s);
    // The decoded text shows the word endings as well: 3 takes "штуки" and 1217,2 takes "рубля".
    QCOMPARE(query.queryItemValue(u"body"_s, QUrl::FullyDecoded),
             u"Журнал А4 формата, книжного расположения, 24 листа, газетная бумага, обложка - хром-эрзац - "
             u"3 штуки\r\nОриентировочная стоимость заказа - 1217,2 рубля\r\n\r\nНЕ ЗАБУДЬТЕ ПРИКРЕПИТЬ "
             u"РЕКВИЗИТЫ, УКАЗАТЬ КОНТАКТЫ, ОСТАВИТЬ КОММЕНТАРИЙ И ПРИСЛАТЬ ТЕХНИЧЕСКОЕ ЗАДАНИЕ"_s);
}

void TestWindow::hoverColours()
{
    // Taken from a link the mouse does not touch in this test, so it is the resting colour that
    // the other links must return to.
    const QColor textColour = window->LabelBlank->palette().color(QPalette::WindowText);
    const auto colour = [](QLabel *l) { return l->palette().color(QPalette::WindowText); };
    // Blue, where blue reads on the footer; the tests run on Fusion's light palette unless a
    // platform theme gives another.
    const QColor footer = window->Panel1->palette().color(QPalette::Window);
    // By the WCAG formula blue on white has a contrast of about 8.6:1, but on a dark grey such as
    // #353535 only about 1.4:1. Below 4.5:1 the test therefore accepts any other colour, provided
    // that it differs from the resting one and can be read.
    const bool blueReads = contrastRatio(QColor(0, 0, 255), footer) >= 4.5;
    const auto isHover = [&](QLabel *l) {
        return blueReads ? colour(l) == QColor(0, 0, 255) : colour(l) != textColour && contrastRatio(colour(l), footer) >= 4.5;
    };

    QTest::mouseMove(window->LabelPricelist);
    QTRY_VERIFY(isHover(window->LabelPricelist));
    QVERIFY(window->LabelPricelist->font().underline());

    // Moves straight from one link to the next, so the first has to lose its colour and underline
    // without the mouse ever resting elsewhere.
    QTest::mouseMove(window->LabelZakaz);
    QTRY_VERIFY(isHover(window->LabelZakaz));
    QVERIFY(window->LabelZakaz->font().underline());
    QCOMPARE(colour(window->LabelPricelist), textColour);
    QVERIFY(!window->LabelPricelist->font().underline());

    QTest::mouseMove(window->MemoDescription);
    QTRY_COMPARE(colour(window->LabelZakaz), textColour);
    QVERIFY(!window->LabelZakaz->font().underline());
    QCOMPARE(colour(window->LabelLiteratura), textColour);

    // On a dark theme the label goes back to the theme's light text, not to black.
    QPalette dark = window->Panel1->palette();
    dark.setColor(QPalette::WindowText, Qt::white);
    // The labels inherit the panel's palette. The background stays as it was, so the footer colour
    // read above still holds for isHover().
    window->Panel1->setPalette(dark);
    QTest::mouseMove(window->LabelJournal);
    QTRY_VERIFY(isHover(window->LabelJournal));
    QTest::mouseMove(window->MemoDescription);
    QTRY_COMPARE(colour(window->LabelJournal), QColor(Qt::white));
}

namespace {

// The palettes users have: Fusion's own light one, qt6ct's "darker" scheme, GNOME's Adwaita-dark;
// and qt6ct's other schemes as its package installs them ("qt6ct dusk"), or none where it is not.
QPalette paletteNamed(const QString &name)
{
    if (name == u"light")
        return QApplication::style()->standardPalette();
    if (name.startsWith(u"qt6ct ") && name != u"qt6ct darker") {
        // "qt6ct dusk" gives "dusk" once the first six characters are cut. When the file cannot be
        // opened an empty palette comes back, whose resolve mask of 0 tells the caller to skip the
        // row.
        QFile file(u"/usr/share/qt6ct/colors/%1.conf"_s.arg(name.mid(6)));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QPalette palette;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.startsWith("active_colors="))
                continue;
            // The line lists the colours in the order of QPalette's roles, after a key of 14
            // characters. The loop stops at whichever ends first, the list or the roles Qt knows,
            // so a file with more or fewer entries does no harm.
            const QList<QByteArray> colours = line.mid(14).split(',');
            for (int role = 0; role < colours.size() && role < QPalette::NColorRoles; ++role)
                palette.setColor(QPalette::ColorRole(role), QColor(QString::fromLatin1(colours[role].trimmed())));
        }
        return palette;
    }
    struct Role {
        QPalette::ColorRole role;
        const char *colour;
    };
    const std::initializer_list<Role> darker = {
        {QPalette::WindowText, "#ffffff"}, {QPalette::Button, "#424245"}, {QPalette::Light, "#979797"},
        {QPalette::Midlight, "#5e5c5b"}, {QPalette::Dark, "#302f2e"}, {QPalette::Mid, "#4a4947"},
        {QPalette::Text, "#ffffff"}, {QPalette::BrightText, "#ffffff"}, {QPalette::ButtonText, "#ffffff"},
        {QPalette::Base, "#3d3d3d"}, {QPalette::Window, "#222020"}, {QPalette::Shadow, "#e7e4e0"},
        {QPalette::Highlight, "#12608a"}, {QPalette::HighlightedText, "#f9f9f9"}, {QPalette::Link, "#0986d3"}};
    const std::initializer_list<Role> adwaitaDark = {
        {QPalette::WindowText, "#eeeeec"}, {QPalette::Button, "#353535"}, {QPalette::Light, "#4f4f4f"},
        {QPalette::Midlight, "#3e3e3e"}, {QPalette::Dark, "#1b1b1b"}, {QPalette::Mid, "#282828"},
        {QPalette::Text, "#eeeeec"}, {QPalette::BrightText, "#ffffff"}, {QPalette::ButtonText, "#eeeeec"},
        {QPalette::Base, "#2d2d2d"}, {QPalette::Window, "#353535"}, {QPalette::Shadow, "#000000"},
        {QPalette::Highlight, "#15539e"}, {QPalette::HighlightedText, "#ffffff"}, {QPalette::Link, "#3584e4"}};
    QPalette palette;
    // The colours of "qt6ct darker" are built in, so that row runs without the package. Any name
    // not handled above ends up with the Adwaita-dark colours.
    for (const Role &role : name == u"qt6ct darker" ? darker : adwaitaDark)
        palette.setColor(role.role, QColor(QLatin1StringView(role.colour)));
    return palette;
}

// The colour in `area` of `image` that stands out most from `background`, and by how much.
double strongestContrast(const QImage &image, const QRect &area, const QColor &background)
{
    // 1 is the lowest ratio there is, that of a colour with itself, and also what comes back for
    // an empty area or one outside the image. The strongest pixel is what counts, because
    // smoothing blends the edges of letters into the background.
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.rect().contains(x, y))
                best = std::max(best, contrastRatio(image.pixelColor(x, y), background));
        }
    }
    return best;
}

} // namespace

void TestWindow::readableOnEveryPalette_data()
{
    QTest::addColumn<QString>("palette");
    QTest::newRow("light") << u"light"_s;
    QTest::newRow("qt6ct darker") << u"qt6ct darker"_s;
    QTest::newRow("qt6ct dusk") << u"qt6ct dusk"_s;
    QTest::newRow("qt6ct waves") << u"qt6ct waves"_s;
    QTest::newRow("Adwaita-dark") << u"Adwaita-dark"_s;
}

// Measured from the pixels the window paints: the hovered link against the footer, 4.5:1; the
// keyboard focus frame against the pixels it is drawn over, 3:1; the stale figures against
// their field, 4.5:1.
void TestWindow::readableOnEveryPalette()
{
    QFETCH(QString, palette);
    const QPalette before = QApplication::palette();
    const QPalette chosen = paletteNamed(palette);
    // An empty mask means that no colour was set, which is how a missing scheme shows. The light
    // palette comes from the style and is let through whatever its mask says.
    if (chosen.resolveMask() == 0 && palette != u"light")
        QSKIP("qt6ct's colour schemes are not installed");
    QApplication::setPalette(chosen);
    // A failing check returns from the middle of the test, so the guard is what keeps this palette
    // from reaching the tests that follow.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    QCoreApplication::processEvents();

    QTest::mouseMove(window->LabelZakaz);
    // Waits for the underline and not for the colour, since the colour is what is to be judged.
    QTRY_VERIFY(window->LabelZakaz->font().underline());
    const QImage footer = window->Panel1->grab().toImage();
    // The label lies directly on the panel, so its geometry can be used as it is in the panel's
    // image. The corner pixel of the label serves as the background, as no letter reaches it.
    const QRect link = window->LabelZakaz->geometry();
    const QColor footerBackground = footer.pixelColor(link.topLeft());
    const double linkContrast = strongestContrast(footer, link, footerBackground);
    QVERIFY2(linkContrast >= 4.5, qPrintable(u"hovered link %1:1"_s.arg(linkContrast, 0, 'f', 2)));
    // Takes the mouse off the link, so that no hover colour gets into the images taken next.
    QTest::mouseMove(window->MemoDescription);

    // The frame a keyboard's focus draws, on the buttons, a number field, a choice and the memo:
    // the pixels the focus changes, against the background painted behind the control (a tab
    // page's, a group box's), at 3:1 all round it: as many such pixels as two of its sides have,
    // spread over at least half its width and height (a frame, not a ring on a choice's circle).
    // Where the window keeps the system's own style (Windows), the system draws the focus.
    const bool ownFocusFrames = qobject_cast<const ReadableFocusStyle *>(QApplication::style());
    const std::initializer_list<QWidget *> focusedControls = {window->ButtonJournalCalc, window->EditJournalMass,
                                                             window->ButtonPrint, window->RGJournalFormatItem1,
                                                             window->MemoDescription};
    // With another style the list is empty and no focus frame is measured.
    for (QWidget *focused : ownFocusFrames ? focusedControls : std::initializer_list<QWidget *>{}) {
        QWidget *parent = focused->parentWidget();
        // Two pixels are added on every side, as a frame may be drawn outside the control. They
        // also put the image's first pixel outside the control, where the background behind it
        // shows. The picture without focus must be taken before the key presses below.
        const QRect area = focused->geometry().adjusted(-2, -2, 2, 2);
        const QImage unfocused = parent->grab(area).toImage();
        const QColor behind = unfocused.pixelColor(0, 0);
        // Reached by Tab, as the style shows a keyboard's focus only.
        for (int presses = 0; presses < 40 && !focused->hasFocus(); ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(focused->hasFocus());
        const QImage painted = parent->grab(area).toImage();
        int strong = 0;
        double best = 1;
        QRect spread;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                // Looks only at pixels that the focus changed, so the control's border and
                // caption, which may be strong in themselves, do not count as a frame.
                if (painted.pixelColor(x, y) == unfocused.pixelColor(x, y))
                    continue;
                const double frame = contrastRatio(painted.pixelColor(x, y), behind);
                best = std::max(best, frame);
                if (frame >= 3) {
                    ++strong;
                    // Grows to the smallest rectangle that holds all strong pixels. It starts out
                    // null, and uniting a null rectangle with the first pixel gives just that
                    // pixel.
                    spread |= QRect(x, y, 1, 1);
                }
            }
        }
        // A choice's frame goes round its circle and caption, not its whole row.
        QSize framed = focused->size();
        if (auto *radio = qobject_cast<QRadioButton *>(focused)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            framed = radio->style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, radio).united(
                radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio)).size();
        }
        // For a button of 80 by 24 this asks for at least 48 strong pixels that span 40 by 12. The
        // count alone could be met by one thick line, and the span alone by two stray dots, so
        // both are needed.
        QVERIFY2(strong >= 2 * framed.height() && spread.width() * 2 >= framed.width()
                     && spread.height() * 2 >= framed.height(),
                 qPrintable(u"%1's focus frame: %2 pixels at 3:1 over %3x%4 (at best %5:1)"_s.arg(focused->objectName())
                                .arg(strong)
                                .arg(spread.width())
                                .arg(spread.height())
                                .arg(best, 0, 'f', 2)));
    }

    // The stale figures: their strongest pixels against the field.
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    // Any number other than the 100 just calculated makes the figures stale.
    typeOver(window->EditJournalMass, u"250"_s);
    QVERIFY(window->resultIsStale());
    for (QLineEdit *figure : {window->EditPrice, window->EditPriceAll}) {
        const QImage field = figure->grab().toImage();
        const QColor base = figure->palette().color(QPalette::Base);
        // Three pixels are left out along each edge, or the field's border could pass for readable
        // text.
        const double text = strongestContrast(field, field.rect().adjusted(3, 3, -3, -3), base);
        QVERIFY2(text >= 4.5, qPrintable(u"%1 when stale: %2:1"_s.arg(figure->objectName()).arg(text, 0, 'f', 2)));
    }
}

void TestWindow::buttonsWithoutAnAction()
{
    const QString memo = window->MemoDescription->text();
    // Nothing has been calculated yet in this window, so there is nothing to print or describe,
    // and the tab clicked is the only one and already open.
    QTest::mouseClick(window->ButtonPrint, Qt::LeftButton);
    QTest::mouseClick(window->LabelDescription, Qt::LeftButton);
    QTest::mouseClick(window->PageControl1->tabBar(), Qt::LeftButton,
                      {}, window->PageControl1->tabBar()->tabRect(0).center());
    QCOMPARE(window->MemoDescription->text(), memo);
    QVERIFY(recorder.urls.isEmpty());
    QVERIFY(QApplication::topLevelWidgets().size() <= 2); // nothing opened besides the window
}

// --- Qt's own words, Russian as the window is ------------------------------------------------

void TestWindow::qtWordsAreRussian_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("a field's context menu") << u"field"_s;
    QTest::newRow("the memo's context menu") << u"memo"_s;
    QTest::newRow("the print preview") << u"preview"_s;
    QTest::newRow("the tab bar's scroll buttons") << u"tabbar"_s;
}

void TestWindow::qtWordsAreRussian()
{
    QFETCH(QString, where);
    QStringList words;
    std::unique_ptr<QMenu> menu;
    if (where == u"field") {
        // The caller owns a standard context menu, hence the smart pointer. The menu is built but
        // not shown, since a shown one would wait for the user.
        menu.reset(window->EditJournalMass->createStandardContextMenu());
    } else if (where == u"memo") {
        menu.reset(window->MemoDescription->createStandardContextMenu());
    } else if (where == u"preview") {
        QPrintPreviewDialog preview(window.get());
        // The dialog is only constructed, which is enough to create its actions with their texts.
        for (const QAction *action : preview.findChildren<QAction *>())
            words.append(action->text());
    } else {
        for (const QToolButton *button : window->PageControl1->tabBar()->findChildren<QToolButton *>())
            words.append(button->accessibleName());
    }
    if (menu) {
        for (const QAction *action : menu->actions())
            words.append(action->text());
    }
    words.removeAll(QString());
    // Separators have no text and were just dropped. Without this check a menu or dialog with no
    // words at all would pass.
    QVERIFY(!words.isEmpty());
    // Every word with a letter in it is written in Cyrillic; shortcuts and names do not count.
    const QRegularExpression latinWord(u"\\b[A-Za-z]{3,}\\b"_s);
    for (QString word : words) {
        // The mark for the shortcut letter can stand inside a word and would split it: "Co&py"
        // would look like two words of two letters and slip past the pattern.
        word.remove(u'&');
        // What follows a tab is the key combination, such as Ctrl+C, whose "Ctrl" would otherwise
        // count as an English word.
        word.remove(QRegularExpression(u"\\t.*$"_s));
        QVERIFY2(!latinWord.match(word).hasMatch(), qPrintable(where + u": "_s + word));
    }
}

// As the program starts: Qt's scaling kept on before the application exists.
int main(int argc, char **argv)
{
    keepDesignScale();
    QApplication app(argc, argv);
    // Created after the application and so destroyed before it, as its window member needs a
    // living QApplication. The main() that QTEST_MAIN writes would leave no place for the call
    // above.
    TestWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_window.moc"
