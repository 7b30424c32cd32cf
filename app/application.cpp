#include "application.h"

#include "Unit1.h"
#include "firstpaint.h"
#include "platform.h"
#include "readability.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>
#include <QTranslator>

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
    QApplication app(argc, argv);
    platform::reportPlatformPlugin();
    prepareApplication(app);
    TForm1 window;
    return runMainWindow(app, window);
}
