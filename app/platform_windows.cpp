#include "platform.h"

#include <windows.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>

// The end of a Windows session reaches Qt as WM_QUERYENDSESSION and WM_ENDSESSION, which it
// answers with commitDataRequest and aboutToQuit; the program is killed soon after, so what
// must go goes on aboutToQuit (see runMainWindow). There are no signals to catch.
void platform::quitOnTermination(QApplication &)
{
}

void platform::markRunning()
{
    // Held until the process ends, when Windows releases it; the installer only asks whether it
    // exists. The name is the installer's too.
    static const HANDLE running = CreateMutexW(nullptr, FALSE, L"" JC_APP_ID L".running");
    (void)running;
}

void platform::choosePlatformPlugin()
{
    // The installer ships the one plugin Windows needs.
}

void platform::reportPlatformPlugin()
{
}

void platform::provideTahoma()
{
    // A system font of every Windows.
}

void platform::keepFixedSize(QWidget *)
{
    // Windows keeps a window of fixed size at its size, and offers no maximize for it.
}

QMargins platform::expectedFrameMargins(QWidget *window)
{
    // Windows computes the frame of a window from its style, shown or not.
    window->winId();
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}
