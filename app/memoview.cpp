/*
 * Keeps the written text beside the editor's converted copy, so text() never depends on the
 * document's line breaks.
 */
#include "memoview.h"

MemoView::MemoView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setUndoRedoEnabled(false);
}

void MemoView::setText(const QString &text)
{
    // Returning here spares the user's selection and scroll position, which setPlainText() would
    // reset.
    if (text == m_text)
        return;
    m_text = text;
    QString shown = text;
    shown.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    setPlainText(shown);
}

void MemoView::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    update();
}

void MemoView::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    // Only queues a repaint, which runs once the focus change is handled.
    update();
}
