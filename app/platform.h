#pragma once
// What differs between the platforms the program runs on; one source file per platform.

class QApplication;
class QWidget;

#include <QMargins>

namespace platform {

// Makes the ways the system ends a program (a signal on Unix) end it as closing the window
// does: the event loop ends and the window goes, with everything it owns.
void quitOnTermination(QApplication &app);

// Makes the window's font, Tahoma, available where the system may not have it.
void provideTahoma();

// Tells the system the program is running, for as long as it runs: on Windows a named mutex,
// which the installer looks for before it replaces any file.
void markRunning();

// The frame the window manager will put around the top-level window, asked before the window
// is shown; null where that cannot be known in advance.
QMargins expectedFrameMargins(QWidget *window);

} // namespace platform
