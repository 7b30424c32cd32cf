#include "application.h"

#include "Unit1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QStyleFactory>

namespace {

const QLatin1StringView tahoma("Tahoma");

// Debian's fonts-wine ships a Tahoma-compatible font where fontconfig does not look.
void loadTahoma()
{
    if (QFontDatabase::families().contains(tahoma))
        return;
    for (const char *path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/lib/wine/fonts/tahoma.ttf"}) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(path)) >= 0)
            return;
    }
}

} // namespace

void prepareApplication(QApplication &app)
{
    app.setApplicationName(QStringLiteral("journal-calculator"));
    app.setApplicationDisplayName(QStringLiteral(u"Калькулятор заказных журналов, бланков и удостоверений"));
    // Lets the desktop match the window with its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(JC_APP_ID));
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/" JC_APP_ID "-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
#ifndef Q_OS_WIN
    // The desktop's own style may need more room than the window's rectangles give.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
#endif
    loadTahoma();
    QFont font(tahoma);
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
}

int runCalculator(int argc, char **argv)
{
    QApplication app(argc, argv);
    prepareApplication(app);
    TForm1 window;
    Form1 = &window;
    window.show();
    const int code = app.exec();
    Form1 = nullptr;
    return code;
}
