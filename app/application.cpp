#include "application.h"

#include "Unit1.h"
#include "firstpaint.h"
#include "platform.h"
#include "readability.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Qt's own words (context menus, dialogs, the print preview) in Russian, as the window is;
// without the translation the program still runs.
void loadQtTranslation(QApplication &app)
{
    // Embedded at build time, so it matches the Qt the program was built with.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/translations/qtbase_ru.qm")) || !QCoreApplication::installTranslator(translator))
        delete translator;
}

// Set once the window has been seen: finding Qt's image readers and decoding the images took a
// tenth of the start, and the desktop entry (or the .exe) gives the icon until then.
void setWindowIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/" JC_APP_ID "-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

// The factor the window must be scaled down by to fit the primary screen's free area, frame
// included, as Qt scales it now: 1 where it fits.
double scaleToFit()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
    // The window and a window manager's frame round it, in the screen's own pixels.
    const QSize outer = TForm1::designSize() + QSize(16, 48);
    const QSize room = screen->availableGeometry().size();
    const double scale = std::min({1.0, double(room.width()) / outer.width(), double(room.height()) / outer.height()});
    return std::floor(scale * 100) / 100;
}

} // namespace

void keepDesignScale()
{
    if (qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING") != u"0")
        return;
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    std::fputs("journal-calculator: QT_ENABLE_HIGHDPI_SCALING=0 is left aside: the window is scaled to the screen "
               "as a whole, as its design needs\n",
               stderr);
}

void prepareApplication(QApplication &app)
{
    app.setApplicationName(QStringLiteral("journal-calculator"));
    app.setApplicationDisplayName(QStringLiteral(u"Калькулятор заказных журналов, бланков и удостоверений"));
    // Lets the desktop match the window with its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(JC_APP_ID));
#ifndef Q_OS_WIN
    // The desktop's own style may need more room than the window's rectangles give.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(new ReadableFocusStyle(fusion));
#endif
    loadQtTranslation(app);
    platform::provideTahoma();
    app.setFont(windowFont());
}

int runMainWindow(QApplication &app, TForm1 &window)
{
    platform::quitOnTermination(app);
    platform::markRunning();
    // Where the session ends the process right after this signal (Windows), the quote's files
    // cannot wait for the window to go.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, &TForm1::discardQuoteFiles);
    Form1 = &window;
    afterFirstPaint(window, setWindowIcon);
    exitAfterFirstPaintIfAsked(window);
    window.show();
    const int code = app.exec();
    Form1 = nullptr;
    return code;
}

int runCalculator(int argc, char **argv)
{
    keepDesignScale();
    platform::choosePlatformPlugin();
    // On a screen too small for the window as Qt scales it (a netbook), Qt starts once more with
    // the window scaled down to fit, as a whole, before anything is shown.
    for (bool scaled = false;; scaled = true) {
        QApplication app(argc, argv);
        const double scale = scaled ? 1.0 : scaleToFit();
        if (scale < 1 && scale > 0.3) {
            const double given = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
            qputenv("QT_SCALE_FACTOR", QByteArray::number((given > 0 ? given : 1.0) * scale));
            continue;
        }
        platform::reportPlatformPlugin();
        prepareApplication(app);
        TForm1 window;
        return runMainWindow(app, window);
    }
}
