#include "fieldedit.h"

#include <QMouseEvent>
#include <QSignalBlocker>

FieldEdit::FieldEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::changed);
}

void FieldEdit::writeText(const QString &text)
{
    if (text == this->text())
        return;
    {
        const QSignalBlocker quiet(this);
        setText(text);
        setCursorPosition(0);
    }
    Q_EMIT changed();
}

int FieldEdit::caretPosition() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void FieldEdit::placeCaret(int position)
{
    deselect();
    setCursorPosition(qBound(0, position, static_cast<int>(text().size())));
}

void FieldEdit::mousePressEvent(QMouseEvent *event)
{
    m_pressedInside = event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
}

void FieldEdit::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressedInside && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressedInside = false;
    QLineEdit::mouseReleaseEvent(event);
    if (click)
        Q_EMIT clicked();
}
