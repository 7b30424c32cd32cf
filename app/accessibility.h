#pragma once
// What assistive technology (a screen reader, voice control) is told of the window's own
// widgets: the footer captions are links it can press, the sheets field is a spin button with
// a value and a range, and the one-line fields report their text whole.

#include <QWidget>

class FieldEdit;

// Registers the interfaces; once per application, before the window is shown.
void installAccessibility();

// Tells assistive technology that a field's number changed (a spin button's value).
void announceFieldValue(FieldEdit *field);

// A message for assistive technology to speak at once, wherever the focus is: a notification
// that appears to it, and to nobody else, as it has no size and draws nothing.
class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget *parent);

    void announce(const QString &text);
    QString text() const { return m_text; }

private:
    QString m_text;
};
