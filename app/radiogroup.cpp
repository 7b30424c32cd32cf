/*
 * Keeps one radio button of a framed group selected and moves the Tab stop along with the
 * selection. collectItems() has to run after the buttons exist as direct children.
 */
#include "radiogroup.h"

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
    for (QRadioButton *button : findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        m_items.addButton(button, id++);
    updateTabStops();
}

void RadioGroup::updateTabStops()
{
    // The other items keep click focus, and the arrow keys still move among them.
    for (QAbstractButton *button : m_items.buttons())
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}
