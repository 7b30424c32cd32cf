#pragma once

#include <functional>

class QWidget;

// Runs `action` once, as soon as `window` has been painted and shown for the first time (or a
// second from now, if it has not been by then): for what the first sight of the window does not
// need.
void afterFirstPaint(QWidget &window, std::function<void()> action);

// For the start-up benchmark only: with JC_EXIT_AFTER_FIRST_PAINT in the environment the
// process ends right after `window`'s first paint, so that time and instruction counts to it can
// be taken from outside. Installed last, it ends the process before anything deferred runs.
void exitAfterFirstPaintIfAsked(QWidget &window);
