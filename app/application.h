#pragma once

class QApplication;
class TForm1;

// Before the application starts: Qt's scaling of the screen kept on, should the environment turn
// it off. The window is a design of pixels, which only that scaling keeps whole on a screen of
// more than 96 dpi: without it the fonts and a style's parts grow with the screen's dpi and the
// controls' rectangles do not. A line on stderr says so.
void keepDesignScale();

// The style and the font of the whole program: Tahoma at 11 pixels, in a style whose
// controls fit the window's tight rectangles; and Qt's own words in Russian.
void prepareApplication(QApplication &app);

// Shows the window as Form1 and runs until it is closed, or until the system ends the program
// (a signal, the end of the session), which ends it the same way. Returns the exit code.
int runMainWindow(QApplication &app, TForm1 &window);

// Starts the calculator: prepares the application, shows the one window and runs until it is
// closed. Returns the exit code.
int runCalculator(int argc, char **argv);
