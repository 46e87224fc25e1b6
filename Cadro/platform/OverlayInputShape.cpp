/*
 * Turns hit regions into pixel rectangles and sends them to the X server as the window's input
 * shape, remembering the last shape and window id to recognise an unchanged request.
 */
#include "Cadro/platform/OverlayInputShape.h"

#include "Cadro/platform/X11Connection.h"

#include <QWindow>

#include <xcb/shape.h>

#include <algorithm>
#include <limits>

namespace cadro::platform {

QList<QRect> OverlayInputShape::rectangles(const QList<QRectF> &hitRegions, qreal devicePixelRatio)
{
    QList<QRect> out;
    out.reserve(hitRegions.size());
    for (const QRectF &region : hitRegions) {
        const QRectF grown = region.adjusted(-margin, -margin, margin, margin);
        const QRectF scaled(grown.topLeft() * devicePixelRatio, grown.size() * devicePixelRatio);
        // At ratio 1.25 a region at (10, 10) of 20 by 20 grows to (6, 6) of 28 by 28, scales to
        // (7.5, 7.5) of 35 by 35 and widens to (7, 7) of 36 by 36.
        out.append(scaled.toAlignedRect());
    }
    return out;
}

bool OverlayInputShape::apply(QWindow &window, const QList<QRectF> &hitRegions)
{
    const auto x = X11Connection::current();
    if (!x)
        return false;
    const QList<QRect> shape = rectangles(hitRegions, window.devicePixelRatio());
    const quintptr id = window.winId();
    // The id is compared because a recreated native window lacks the shape. Before the first send
    // m_applied holds nothing, which differs even from an empty list.
    if (m_applied == shape && m_window == id)
        return false;
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(x->connection, &xcb_shape_id);
    if (!extension || !extension->present)
        return false;

    // X rectangles are 16-bit; the overlay is never that large.
    constexpr int lowest = std::numeric_limits<int16_t>::min(), highest = std::numeric_limits<int16_t>::max();
    QList<xcb_rectangle_t> wire;
    wire.reserve(shape.size());
    for (const QRect &r : shape)
        wire.append({int16_t(std::clamp(r.x(), lowest, highest)), int16_t(std::clamp(r.y(), lowest, highest)),
                     uint16_t(std::clamp(r.width(), 0, int(std::numeric_limits<uint16_t>::max()))),
                     uint16_t(std::clamp(r.height(), 0, int(std::numeric_limits<uint16_t>::max())))});
    xcb_shape_rectangles(x->connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         xcb_window_t(id), 0, 0, uint32_t(wire.size()), wire.constData());
    // xcb buffers requests; without the flush the shape could wait for later traffic.
    xcb_flush(x->connection);
    m_applied = shape;
    m_window = id;
    return true;
}

} // namespace cadro::platform
