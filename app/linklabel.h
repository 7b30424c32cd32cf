#pragma once
// A caption that acts as a link: it tells when it is clicked and when the pointer enters and
// leaves it. How it looks meanwhile is up to whoever listens. A keyboard reaches it with Tab,
// after the window's other controls, and Enter or Space presses it as a click does; it then
// shows a focus frame.

#include <QLabel>

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

    // As a click does; for assistive technology, which presses the link without a mouse.
    void activate() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_pressedInside = false;
};
