#include "radiogroup.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent)
{
    m_items.setExclusive(true);
    connect(&m_items, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // A change toggles two buttons, the old one off and the new one on; only the second is
        // passed on.
        if (!checked)
            return;
        updateTabStops();
        Q_EMIT selectionChanged();
    });
}

void RadioGroup::collectItems()
{
    int id = 0;
    for (QRadioButton *button : findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
        m_items.addButton(button, id++);
        button->installEventFilter(this);
    }
    updateTabStops();
}

void RadioGroup::updateTabStops()
{
    // The other items keep click focus, and the arrow keys still move among them.
    for (QAbstractButton *button : m_items.buttons())
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

bool RadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    // Qt moves among the items by their places, and they stand in a column: Left and Right go
    // as Up and Down do.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
            QKeyEvent vertical(QEvent::KeyPress, key->key() == Qt::Key_Left ? Qt::Key_Up : Qt::Key_Down,
                               key->modifiers(), key->text(), key->isAutoRepeat(), ushort(key->count()));
            QCoreApplication::sendEvent(watched, &vertical);
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}
