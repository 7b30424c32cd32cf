// The window as a Wayland compositor drives it (weston, through tests/wayland-session.sh): a
// window of fixed size that the desktop asks to fill the screen keeps its size, and the program
// goes on.
#include "Unit1.h"
#include "application.h"
#include "testsupport.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

class TestWayland : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void offersNoMaximize();
    void aStateRequestKeepsTheWindow_data();
    void aStateRequestKeepsTheWindow();

private:
    std::unique_ptr<TForm1> window;
};

void TestWayland::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    prepareApplication(*qApp);
}

void TestWayland::init()
{
    window = openWindow();
    QVERIFY(window);
}

void TestWayland::cleanup()
{
    closeWindow(window);
}

void TestWayland::offersNoMaximize()
{
    const Qt::WindowFlags flags = window->windowHandle()->flags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowFullscreenButtonHint));
    // Made larger in the normal state (a title bar's edge dragged), it is its own size again.
    const QSize size = window->size();
    window->resize(size + QSize(300, 200));
    QTRY_COMPARE(window->size(), size);
}

void TestWayland::aStateRequestKeepsTheWindow_data()
{
    QTest::addColumn<int>("state");
    // What the title bar's maximize button asks, and a desktop's own full-screen key.
    QTest::newRow("maximized") << int(Qt::WindowMaximized);
    QTest::newRow("full screen") << int(Qt::WindowFullScreen);
}

// The compositor then configures the window at the whole screen's size, which a window of fixed
// size cannot take: it must not answer with its own size under that state, which the compositor
// takes as a protocol error and ends the program for.
void TestWayland::aStateRequestKeepsTheWindow()
{
    QFETCH(int, state);
    const QSize size = window->size();
    QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    QCOMPARE(window->EditPrice->text(), QStringLiteral("57,44"));
    window->windowHandle()->setWindowStates(Qt::WindowStates(state));
    // Repainted, as a pointer moving over the window repaints it.
    for (int i = 0; i < 20; ++i) {
        window->update();
        QTest::qWait(50);
    }
    QTRY_COMPARE(window->windowHandle()->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowStates());
    QCOMPARE(window->size(), size);
    QVERIFY(window->isVisible());
    QCOMPARE(window->EditPrice->text(), QStringLiteral("57,44"));
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
