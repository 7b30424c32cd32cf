#include "fieldedit.h"

#include "accessibility.h"

#include <QMouseEvent>
#include <QSignalBlocker>

FieldEdit::FieldEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::textWasChanged);
    // Qt tells assistive technology of a field's first caret move, even to where the caret
    // already is. Left for the first focus, that comes before the focus itself, and a screen
    // reader then takes the focus as already told: an empty field was passed over in silence.
    setCursorPosition(0);
}

void FieldEdit::textWasChanged()
{
    announceFieldValue(this);
    Q_EMIT changed();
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
    textWasChanged();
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

void FieldEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (isReadOnly() && event->button() == Qt::LeftButton) {
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}
