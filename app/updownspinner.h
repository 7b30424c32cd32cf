#pragma once
// Two small arrow buttons beside a field that step the number shown in it. Every step starts
// from the field's text, stays within the range (no wrap-around), and writes plain digits back
// into the field, which raises the field's change event. Holding a button repeats the step;
// Up and Down in the field step too.

#include <QWidget>

class FieldEdit;
class QToolButton;

class UpDownSpinner : public QWidget {
    Q_OBJECT
public:
    explicit UpDownSpinner(QWidget *parent = nullptr);

    void attach(FieldEdit *field, int minimum, int maximum);
    void step(int direction);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    FieldEdit *m_field = nullptr;
    QToolButton *m_up;
    QToolButton *m_down;
    int m_minimum = 0;
    int m_maximum = 0;
};
