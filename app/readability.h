#pragma once
// Colours a user can tell apart on whatever palette the desktop gives: the window keeps its own
// colours where they are readable and moves them only as far as needed where they are not.

#include <QColor>
#include <QProxyStyle>

// WCAG's contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// `colour` where it has at least `ratio` against `background`; otherwise `colour` made lighter
// (on a dark background) or darker (on a light one), its hue kept, until it does.
QColor readableOn(const QColor &colour, const QColor &background, double ratio);

// The style's look, with a keyboard focus frame of at least 3:1 against the window's
// background on every palette: where the style's own outline is fainter, a 1 px frame of the
// highlight colour, made readable, is drawn over it.
class ReadableFocusStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit ReadableFocusStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    // The colour the focus frame is drawn in on `palette`.
    static QColor focusColour(const QPalette &palette);
};
