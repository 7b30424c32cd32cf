/*
 * Steps the number in a neighbouring field, from two auto-repeating buttons or from the field's
 * own Up and Down keys. Both routes end in step(), which reads the field's text afresh each time,
 * so typed changes count. Until attach() supplies the field and its range, a step does nothing.
 */
#include "updownspinner.h"

#include "coretext.h"
#include "fieldedit.h"
#include "inputrules.h"

#include <QKeyEvent>
#include <QToolButton>

UpDownSpinner::UpDownSpinner(QWidget *parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    const struct {
        QToolButton *button;
        Qt::ArrowType arrow;
        const char16_t *name;
        int direction;
    } buttons[] = {{m_up, Qt::UpArrow, u"Больше", 1}, {m_down, Qt::DownArrow, u"Меньше", -1}};
    for (const auto &b : buttons) {
        b.button->setArrowType(b.arrow);
        b.button->setAutoRepeat(true);
        b.button->setAutoRepeatDelay(400);
        b.button->setAutoRepeatInterval(60);
        // Without this a click would take the focus out of the field being edited.
        b.button->setFocusPolicy(Qt::NoFocus);
        b.button->setAccessibleName(QString::fromUtf16(b.name));
        // The direction is copied into the lambda, since the local table is gone once the
        // constructor returns.
        connect(b.button, &QToolButton::clicked, this, [this, direction = b.direction] { step(direction); });
    }
}

void UpDownSpinner::attach(FieldEdit *field, int minimum, int maximum)
{
    m_field = field;
    m_minimum = minimum;
    m_maximum = maximum;
    field->setStepRange({minimum, maximum});
    field->installEventFilter(this);
}

void UpDownSpinner::step(int direction)
{
    if (!m_field)
        return;
    // Where no next value comes back, the field's text is left alone.
    if (const auto next = calc::spinnerStep(toCore(m_field->text()), direction, m_minimum, m_maximum))
        m_field->writeText(toQt(*next));
}

bool UpDownSpinner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Arrows on the numeric pad carry this modifier and should count as plain arrows.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            step(key->key() == Qt::Key_Up ? 1 : -1);
            // Returning true keeps the field from handling the same key as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownSpinner::resizeEvent(QResizeEvent *)
{
    const int upHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upHeight);
    // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
    m_down->setGeometry(0, upHeight, width(), height() - upHeight);
}
