/*
 * Makes a text label work like a button: a left press and release inside it, or Return, Enter or
 * Space, ends in the same clicked() signal. The two mouse handlers share m_pressedInside, so a
 * release counts only after a left press here. The focus handlers must run in pairs, since each
 * undoes the other's change of size and margins.
 */
#include "linklabel.h"

#include "readability.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

LinkLabel::LinkLabel(QWidget *parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Tab only: a click still leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Keypad Enter carries KeypadModifier, so that one is let through; with Ctrl, Alt or Shift the
    // key goes on to QLabel.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        // A held key presses once: its repeats are swallowed here.
        if (!event->isAutoRepeat())
            Q_EMIT clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

// The frame stands clear of the letters: while it shows, the label takes 2 pixels more on every
// side, its text staying where it was.
constexpr int focusRoom = 2;

void LinkLabel::focusInEvent(QFocusEvent *event)
{
    // A label at (10, 20) of 50 x 13 becomes (8, 18) of 54 x 17.
    setGeometry(geometry().adjusted(-focusRoom, -focusRoom, focusRoom, focusRoom));
    setContentsMargins(focusRoom, focusRoom, focusRoom, focusRoom);
    QLabel::focusInEvent(event);
}

void LinkLabel::focusOutEvent(QFocusEvent *event)
{
    setContentsMargins(0, 0, 0, 0);
    setGeometry(geometry().adjusted(focusRoom, focusRoom, -focusRoom, -focusRoom));
    QLabel::focusOutEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(ReadableFocusStyle::focusColour(palette()), 1));
    // A 1-pixel outline extends one pixel past the rectangle's size, so without the -1 its right
    // and bottom sides would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressedInside = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressedInside && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressedInside = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    Q_EMIT entered();
}

void LinkLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    Q_EMIT left();
}
