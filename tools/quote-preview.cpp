// Opens the print preview of the quote for the window's default journal, without the window
// itself: a way to look at the printed page.
#include "Unit1.h"
#include "application.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    prepareApplication(app);
    TForm1 form;
    form.ButtonJournalCalcClick(nullptr);
    form.ButtonPrintClick(nullptr);
    return app.exec();
}
