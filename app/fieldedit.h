#pragma once
// A one-line field whose change and click events behave as the calculator's handlers expect:
//  - changed() follows every change of the text, by the user or by writeText(), and a
//    writeText() of a different text raises it at once, nested, before writeText() returns;
//  - writeText() of the text already shown does nothing;
//  - writeText() leaves the caret at the start of the text;
//  - clicked() follows a left click inside the field, never a move of the focus by keyboard;
//  - a double click in a read-only field selects its whole value: a price is copied whole, not
//    the part before or after its decimal comma.

#include <QLineEdit>

#include <optional>

class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FieldEdit(QWidget *parent = nullptr);

    void writeText(const QString &text);
    // The caret for the input rules: the start of the selection, or the cursor.
    int caretPosition() const;
    void placeCaret(int position);

    // The range a spinner steps the field's number in; a field with one is a spin button to
    // assistive technology.
    struct Range {
        int minimum;
        int maximum;
    };
    void setStepRange(Range range) { m_stepRange = range; }
    const std::optional<Range> &stepRange() const { return m_stepRange; }

Q_SIGNALS:
    void changed();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void textWasChanged();

    bool m_pressedInside = false;
    std::optional<Range> m_stepRange;
};
