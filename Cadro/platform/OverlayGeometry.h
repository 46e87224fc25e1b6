#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <chrono>
#include <optional>

namespace cadro::platform {

// One screen as the overlay sees it, in Qt's global coordinates (logical pixels, origin
// at the top-left of the virtual desktop, y downwards): its whole area and the part of
// it that panels and docks leave free.
struct ScreenArea {
    QRectF frame;
    QRectF available;

    bool operator==(const ScreenArea &) const = default;
};

// The overlay window's geometry rules, free of any window so that they can be checked as
// tables. The window is far larger than what it shows: 960 wide, reaching 12 above the
// free area of its screen, with its content laid out near its top. `contentTop` is the
// distance from the window's top edge to the top of its highest clickable region; none
// reads as the root view's top padding.
namespace overlay {

inline constexpr QSizeF initialSize{960, 760};
inline constexpr qreal panelWidth = 960;
inline constexpr qreal defaultContentTop = 18;
// The content's top edge never rests higher than this far below the free area's top.
inline constexpr qreal restingInset = 6;
// A content top less than this far above the resting line is left where it is.
inline constexpr qreal settleThreshold = 0.5;
// A running settle whose target lies closer than this to a new one carries on.
inline constexpr qreal settleRetargetTolerance = 1;
inline constexpr std::chrono::milliseconds settleDuration{350};

qreal contentTopOr(std::optional<qreal> contentTop);

// The window's frame on a screen with the given free area, its content resting on the
// line for the default content top; with no screen, the initial rectangle at the origin.
QRectF placement(const std::optional<QRectF> &available);

// The highest the window's top edge may go on a screen with the given free area.
qreal highestTop(const QRectF &available, std::optional<qreal> contentTop);

// The first screen whose whole area contains the point.
std::optional<ScreenArea> screenAt(QPointF point, const QList<ScreenArea> &screens);

// Where the settle animation's window top is `elapsed` into a move from `from` to `to`:
// the system's default ease in and out over settleDuration, `to` from then on.
qreal settleTopAt(qreal from, qreal to, std::chrono::nanoseconds elapsed);

} // namespace overlay

// One drag of the overlay by its bar or panel header. The window follows the pointer;
// only its top is limited, by the resting line of the screen under the pointer (or, with
// the pointer off every screen, of the window's own screen), so the window may go down
// and sideways off screen.
class OverlayDrag {
public:
    // A change of the gesture: `pointer` is the pointer's global position, `translation`
    // its move since the gesture began, `origin` the window's current top-left. Returns
    // the window's new top-left. The first change remembers where the gesture began.
    QPointF changed(QPointF pointer, QPointF translation, QPointF origin, const QList<ScreenArea> &screens,
                    const std::optional<ScreenArea> &ownScreen, std::optional<qreal> contentTop);
    void ended() { m_start.reset(); }
    bool isActive() const { return m_start.has_value(); }

private:
    struct Start {
        QPointF pointer;
        QPointF origin;
    };
    std::optional<Start> m_start;
};

// Brings the content down to the resting line when it has grown above it. Only ever moves
// the window down, and does not restart an animation that already heads for the place.
class OverlaySettle {
public:
    // The top the window should animate to for its current frame, or none when it stays
    // (close enough to the line, below it, no screen, or already on its way there). A
    // returned target counts as running until `finished`.
    std::optional<qreal> request(const QRectF &frame, std::optional<qreal> contentTop,
                                 const QList<ScreenArea> &screens, const std::optional<ScreenArea> &ownScreen,
                                 const std::optional<ScreenArea> &primaryScreen);
    void finished() { m_settlingTo.reset(); }
    std::optional<qreal> settlingTo() const { return m_settlingTo; }

private:
    std::optional<qreal> m_settlingTo;
};

} // namespace cadro::platform
