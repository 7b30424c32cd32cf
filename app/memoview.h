#pragma once
// The read-only memo. Its text is the exact text written into it, CR LF breaks and all; the
// view shows each CR LF as a line break. The user can scroll, select and copy, not type.

#include <QPlainTextEdit>

class MemoView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoView(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // Replaces the whole text; writing the text already shown changes nothing.
    void setText(const QString &text);

protected:
    // The frame shows the focus: repainted as the focus comes and goes.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_text;
};
