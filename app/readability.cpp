#include "readability.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace {

// Each channel is turned back from its sRGB encoding to linear light before weighting, so black
// gives 0 and white 1.
double luminance(const QColor &colour)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// Fusion's outline of a focused control: its highlight, a quarter darker.
QColor styleOutline(const QPalette &palette)
{
    return palette.color(QPalette::Highlight).darker(125);
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &colour, const QColor &background, double ratio)
{
    return readableOnAll(colour, {background}, ratio);
}

QColor readableOnAll(const QColor &colour, const QList<QColor> &backgrounds, double ratio)
{
    const auto weakest = [&](const QColor &c) {
        double least = 21;
        for (const QColor &background : backgrounds)
            least = std::min(least, contrastRatio(c, background));
        return least;
    };
    if (backgrounds.isEmpty() || weakest(colour) >= ratio)
        return colour;
    double darkness = 0;
    for (const QColor &background : backgrounds)
        darkness += luminance(background) < 0.18 ? 1 : -1;
    const QColor hsl = colour.toHsl();
    const int hue = hsl.hslHue(), saturation = hsl.hslSaturation();
    int lightness = hsl.lightness();
    QColor moved = colour;
    while (weakest(moved) < ratio && lightness > 0 && lightness < 255) {
        lightness = std::clamp(lightness + (darkness > 0 ? 5 : -5), 0, 255);
        moved = QColor::fromHsl(hue, saturation, lightness).toRgb();
    }
    return moved;
}

QList<QColor> controlBackgrounds(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window), button = palette.color(QPalette::Button);
    // Fusion fills a tab page with its button colour, lightened for contrast, and a group box's
    // inside a little lighter than what is behind it.
    return {window, window.lighter(110), button, button.lighter(125), palette.color(QPalette::Base)};
}

ReadableFocusStyle::ReadableFocusStyle(QStyle *base)
    : QProxyStyle(base)
{
}

QColor ReadableFocusStyle::focusColour(const QPalette &palette)
{
    return readableOnAll(styleOutline(palette), controlBackgrounds(palette), 3.0);
}

void ReadableFocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // The memo's frame, which the style does not mark when the memo has the focus.
    const bool memo = element == PE_Frame && widget && widget->inherits("QPlainTextEdit");
    const bool framed = element == PE_PanelLineEdit || element == PE_PanelButtonCommand
        || element == PE_FrameFocusRect || memo;
    if (!framed || !(option->state & State_HasFocus))
        return;
    // Buttons and focus rectangles show the focus only when it came by keyboard, as the style does.
    if (element != PE_PanelLineEdit && !memo && !(option->state & State_KeyboardFocusChange))
        return;
    // The style's own focus rectangle (a choice's) is faint on every palette; its outline of a
    // field or a button, where it reads.
    const QPalette &palette = option->palette;
    const bool outlined = element == PE_PanelLineEdit || element == PE_PanelButtonCommand;
    if (outlined && focusColour(palette) == styleOutline(palette))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(focusColour(palette), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}
