#pragma once

class QApplication;

// The style and the font of the whole program: Tahoma at 11 pixels, in a style whose
// controls fit the window's tight rectangles.
void prepareApplication(QApplication &app);

// Starts the calculator: prepares the application, shows the one window and runs until it is
// closed. Returns the exit code.
int runCalculator(int argc, char **argv);
