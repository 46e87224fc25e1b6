/*
 * Computes colours from fixed values and the caller's `dark` flag, keeping no state. The role and
 * disabled colours are a base ink or accent passed through withOpacity(), while adjustBrightness()
 * and mix() work on RGB channels as fractions from 0 to 1.
 */
#include "Cadro/toolkit/Palette.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace cadro::toolkit::Palette {

QColor ink(bool dark)
{
    return dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QColor paper(bool dark)
{
    return dark ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

QColor positive(bool dark)
{
    return dark ? QColor(0, 255, 162) : QColor(0, 163, 107);
}

QColor accent()
{
    return QColor(255, 0, 212);
}

QColor violet()
{
    return QColor(138, 43, 226);
}

QColor disabledFill(bool dark)
{
    return withOpacity(ink(dark), 0.07);
}

QColor disabledInk(bool dark)
{
    return withOpacity(ink(dark), 0.64);
}

QColor ink(InkRole::Value role, bool dark)
{
    return withOpacity(ink(dark), InkRole::opacity(role));
}

QColor accent(AccentRole::Value role)
{
    return withOpacity(accent(), AccentRole::opacity(role));
}

QColor withOpacity(const QColor &color, double opacity)
{
    QColor out = color;
    // Scales the opacity the colour already has, so repeated calls compound: 0.5 at 0.64 gives
    // 0.32.
    out.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return out;
}

QColor adjustBrightness(const QColor &color, double delta)
{
    // A colour may be held in another model such as HSV; converting first makes the channel reads
    // and the kept alpha refer to one RGB value.
    const QColor rgb = color.toRgb();
    auto shift = [delta](float channel) { return float(std::clamp(channel + delta, 0.0, 1.0)); };
    return QColor::fromRgbF(shift(rgb.redF()), shift(rgb.greenF()), shift(rgb.blueF()), rgb.alphaF());
}

QColor mix(const QColor &from, const QColor &to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    auto lerp = [t](float x, float y) { return float(x + (y - x) * t); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
                            lerp(a.alphaF(), b.alphaF()));
}

bool systemPrefersDark()
{
    // The palette belongs to a GUI application; without one the answer is light.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QPalette palette = QGuiApplication::palette();
    // Dark means the window background is darker than its text; equal lightness counts as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

} // namespace cadro::toolkit::Palette
