// The yardstick for start-up: a bare Qt Widgets program showing what the calculator's window
// shows at start (the same kinds and number of widgets, in the same places, with the same texts),
// made of Qt's own classes with Qt's defaults for everything else, and no logic behind them.
#include "coretext.h"
#include "helptexts.h"
#include "shop.h"
#include "firstpaint.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// No layout manages these widgets, so adjustSize() has to fit the label to its text; without it a
// long text could be cut off. The parent owns the label and deletes it.
void addLabel(QWidget *parent, const char16_t *text, int x, int y)
{
    auto *label = new QLabel(QString::fromUtf16(text), parent);
    label->move(x, y);
    label->adjustSize();
}

// The radio buttons share the group box as parent, which makes them exclusive: checking one
// unchecks its siblings. checked counts from zero, and an index outside items leaves the whole
// group unchecked.
void addGroup(QWidget *parent, const char16_t *title, QRect geometry, std::initializer_list<const char16_t *> items,
              int checked)
{
    auto *group = new QGroupBox(QString::fromUtf16(title), parent);
    group->setGeometry(geometry);
    int index = 0;
    for (const char16_t *text : items) {
        auto *item = new QRadioButton(QString::fromUtf16(text), group);
        // Three items are spaced 21 pixels apart, at y 18, 39 and 60, and end at 78 inside a box
        // 84 high. Two are spaced 19 apart, at 18 and 37, and end at 55 inside a box of 58.
        item->setGeometry(8, 18 + (items.size() == 3 ? 21 : 19) * index, 116, 18);
        // The increment comes after the comparison and after the geometry above has used index, so
        // both see the same item.
        item->setChecked(index++ == checked);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before the first widget is made. Being declared before window, it also outlives
    // it.
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(813, 348);
    window.setWindowTitle(QStringLiteral(u"Калькулятор заказных журналов, бланков и удостоверений"));

    auto *tabs = new QTabWidget(&window);
    tabs->setGeometry(0, 0, 289, 324);
    // Made without a parent because addTab() below gives it to the tab widget, which then owns it.
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral(u"Журналы"));
    addLabel(page, u"Кол-во листов:", 143, 17);
    addLabel(page, u"Кол-во журналов:", 7, 169);
    (new QPushButton(QStringLiteral(u"Рассчитать"), page))->setGeometry(7, 268, 266, 25);
    addGroup(page, u" Формат журнала ", {7, 12, 130, 84}, {u"А5", u"А4", u"А3"}, 1);
    addGroup(page, u" Ориентация журнала ", {7, 102, 130, 58}, {u"книжный", u"альбомный"}, 0);
    addGroup(page, u" Материал страниц ", {143, 38, 130, 58}, {u"газетная бумага", u"офсетная бумага"}, 0);
    addGroup(page, u" Материал обложки ", {143, 102, 130, 58}, {u"хром-эрзац", u"картон"}, 0);
    (new QLineEdit(QStringLiteral("24"), page))->setGeometry(231, 14, 26, 21);
    (new QLineEdit(QStringLiteral("100"), page))->setGeometry(101, 166, 36, 21);
    auto *spinner = new QWidget(page);
    // Starts at 257, where the sheet count's field ends (231 + 26), with the same top and height.
    spinner->setGeometry(257, 14, 16, 21);
    for (const Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
        auto *button = new QToolButton(spinner);
        button->setArrowType(arrow);
        // The heights 10 and 11 together fill the 21 pixels of the spinner.
        button->setGeometry(0, arrow == Qt::UpArrow ? 0 : 10, 16, arrow == Qt::UpArrow ? 10 : 11);
    }

    auto *answer = new QGroupBox(QStringLiteral(u" Ответ "), &window);
    answer->setGeometry(292, 0, 521, 324);
    addLabel(answer, u"цена (руб)", 7, 20);
    addLabel(answer, u"стоимость", 75, 20);
    addLabel(answer, u"Описание", 11, 63);
    (new QLineEdit(answer))->setGeometry(7, 36, 62, 21);
    (new QLineEdit(answer))->setGeometry(75, 36, 95, 21);
    (new QPushButton(QStringLiteral(u"Распечатать"), answer))->setGeometry(176, 34, 91, 25);
    QString help = toQt(calc::help::generalHelp(links::siteHost()));
    help.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    (new QPlainTextEdit(help, answer))->setGeometry(2, 82, 517, 240);

    auto *footer = new QFrame(&window);
    // Takes the strip below the tabs and the answer: 324 + 24 gives the window's fixed height of
    // 348.
    footer->setGeometry(0, 324, 813, 24);
    footer->setFrameStyle(QFrame::Panel | QFrame::Raised);
    const struct {
        const char16_t *text;
        int x;
    } footerLinks[] = {{u"ПРАЙС-ЛИСТ", 8}, {u"ЗАКАЗАТЬ", 108},      {u"ВЕРКАНТА", 196},
                 {u"журналы", 411},  {u"бланки", 486},        {u"удостоверения", 554},
                 {u"нормативная литература", 659}};
    for (const auto &link : footerLinks)
        addLabel(footer, link.text, link.x, 6);

    // Called before show(), while nothing has been painted yet; painting needs the event loop that
    // exec() starts.
    exitAfterFirstPaintIfAsked(window);
    window.show();
    return app.exec();
}
