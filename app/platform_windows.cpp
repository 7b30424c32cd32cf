#include "platform.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

// The end of a Windows session reaches Qt as WM_QUERYENDSESSION and WM_ENDSESSION, which it
// answers with commitDataRequest and aboutToQuit; the program is killed soon after, so what
// must go goes on aboutToQuit (see runMainWindow). There are no signals to catch.
void platform::quitOnTermination(QApplication &)
{
}

void platform::provideTahoma()
{
    // A system font of every Windows.
}

QMargins platform::expectedFrameMargins(QWidget *window)
{
    // Windows computes the frame of a window from its style, shown or not.
    window->winId();
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}
