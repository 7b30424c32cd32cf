#pragma once
// Colours a user can tell apart on whatever palette the desktop gives: the window keeps its own
// colours where they are readable and moves them only as far as needed where they are not.

#include <QColor>
#include <QList>
#include <QProxyStyle>

// WCAG's contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// `colour` where it has at least `ratio` against `background`; otherwise `colour` made lighter
// (on a dark background) or darker (on a light one), its hue kept, until it does.
QColor readableOn(const QColor &colour, const QColor &background, double ratio);

// `colour` made lighter or darker, its hue kept, until it has at least `ratio` against each of
// `backgrounds`, or as far as it goes.
QColor readableOnAll(const QColor &colour, const QList<QColor> &backgrounds, double ratio);

// What a control may stand on under a style: the window, and the lighter fills the style paints
// behind controls (a tab page's, a group box's) and in them (a button's, a field's).
QList<QColor> controlBackgrounds(const QPalette &palette);

// The style's look, with a keyboard focus frame of at least 3:1 against whatever is painted
// behind the control, on every palette: where the style's own outline is fainter, a 1 px frame
// of the highlight colour, made readable, is drawn over it. The memo, whose frame the style
// leaves as it is when focused, gets that frame too.
class ReadableFocusStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit ReadableFocusStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    // The colour the focus frame is drawn in on `palette`.
    static QColor focusColour(const QPalette &palette);
};
