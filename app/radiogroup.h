#pragma once
// A framed column of radio buttons with one selected item, like a classic radio group:
// itemIndex() is the selected item (0 for the first, -1 for none), and selectionChanged() is
// raised once each time the user selects another item, by mouse or arrow key. Selecting the
// item already selected raises nothing. Tab stops at the selected item only; all four arrow keys
// move within the group.

#include <QButtonGroup>
#include <QGroupBox>

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    // Takes the radio buttons among the group's children, in their order, as its items.
    void collectItems();
    int itemIndex() const { return m_items.checkedId(); }
    QAbstractButton *item(int index) const { return m_items.button(index); }
    QAbstractButton *selectedItem() const { return m_items.checkedButton(); }

Q_SIGNALS:
    void selectionChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateTabStops();

    QButtonGroup m_items;
};
