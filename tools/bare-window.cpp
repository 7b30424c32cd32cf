// The yardstick for start-up: a bare Qt Widgets program showing the same kinds and number of
// widgets as the calculator's window, with Qt's defaults for everything else.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(813, 348);
    window.setWindowTitle(QStringLiteral("bare"));

    auto *tabs = new QTabWidget(&window);
    tabs->setGeometry(0, 0, 289, 324);
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral("Page"));
    new QLabel(QStringLiteral("Label one"), page);
    new QLabel(QStringLiteral("Label two"), page);
    new QPushButton(QStringLiteral("Button"), page);
    for (int g = 0; g < 4; ++g) {
        auto *group = new QGroupBox(QStringLiteral("Group"), page);
        group->setGeometry(7 + 136 * (g % 2), 12 + 90 * (g / 2), 130, 84);
        for (int i = 0; i < (g == 0 ? 3 : 2); ++i)
            (new QRadioButton(QStringLiteral("Item"), group))->setGeometry(8, 18 + 21 * i, 116, 18);
    }
    new QLineEdit(QStringLiteral("24"), page);
    new QLineEdit(QStringLiteral("100"), page);
    auto *spinner = new QWidget(page);
    new QToolButton(spinner);
    new QToolButton(spinner);

    auto *answer = new QGroupBox(QStringLiteral("Answer"), &window);
    answer->setGeometry(292, 0, 521, 324);
    for (int i = 0; i < 3; ++i)
        new QLabel(QStringLiteral("Label"), answer);
    (new QLineEdit(answer))->setGeometry(7, 36, 62, 21);
    (new QLineEdit(answer))->setGeometry(75, 36, 95, 21);
    (new QPlainTextEdit(QStringLiteral("Some text"), answer))->setGeometry(2, 82, 517, 240);
    (new QPushButton(QStringLiteral("Print"), answer))->setGeometry(176, 34, 91, 25);

    auto *footer = new QFrame(&window);
    footer->setGeometry(0, 324, 813, 24);
    for (int i = 0; i < 7; ++i)
        (new QLabel(QStringLiteral("Link"), footer))->move(8 + 100 * i, 6);

    window.show();
    return app.exec();
}
