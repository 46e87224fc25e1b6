#pragma once

#include <QList>
#include <QRect>
#include <QRectF>

#include <optional>

class QWindow;

namespace cadro::platform {

// Lets clicks fall through the overlay window wherever it shows nothing: the window's X11
// input shape is the union of the hit regions its views report, each grown by a margin
// so that a pointer just outside a control still reaches it. Everywhere else the pointer
// goes to the windows below. The shape is sent to the X server only when it changes.
//
// The window must not use Qt::WindowTransparentForInput: Qt sets the input shape itself
// for that flag.
class OverlayInputShape {
public:
    static constexpr qreal margin = 4;

    // The shape's pixel rectangles for hit regions in the window's logical coordinates:
    // each region grown by the margin, scaled, and widened to whole pixels.
    static QList<QRect> rectangles(const QList<QRectF> &hitRegions, qreal devicePixelRatio);

    // Sets the window's input shape for the hit regions, no regions meaning that every
    // click falls through. Returns whether the X server was asked; false when the shape
    // is what it already was, or when the application does not run on X11.
    bool apply(QWindow &window, const QList<QRectF> &hitRegions);

private:
    std::optional<QList<QRect>> m_applied;
    quintptr m_window = 0;
};

} // namespace cadro::platform
