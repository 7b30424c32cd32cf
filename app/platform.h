#pragma once
// What differs between the platforms the program runs on; one source file per platform.

class QApplication;
class QWidget;

#include <QMargins>

namespace platform {

// Makes the ways the system ends a program (a signal on Unix) end it as closing the window
// does: the event loop ends and the window goes, with everything it owns.
void quitOnTermination(QApplication &app);

// Before the application starts: a platform plugin asked for that may not be installed is
// followed by one that is (Wayland's by X11's); after, a line on stderr says so if it was missing.
void choosePlatformPlugin();
void reportPlatformPlugin();

// Makes the window's font, Tahoma, available where the system may not have it.
void provideTahoma();

// Tells the system the program is running, for as long as it runs: on Windows a named mutex,
// which the installer looks for before it replaces any file.
void markRunning();

// Keeps a window of fixed size its size wherever the desktop may force another on it: under
// Wayland a compositor can configure any window maximized or full screen, which the window must
// then fill, or the compositor ends the program's connection.
void keepFixedSize(QWidget *window);

// The frame the window manager will put around the top-level window, asked before the window
// is shown; null where that cannot be known in advance.
QMargins expectedFrameMargins(QWidget *window);

} // namespace platform
