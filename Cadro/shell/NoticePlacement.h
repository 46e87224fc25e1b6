#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace cadro::shell {

// A screen as the notice placement sees it: its whole frame and the part free of panels
// and docks.
struct NoticeScreen {
    QRect frame;
    QRect available;
};

// Where the hidden-bar notice window goes, and whether it hangs below its icon (arrow
// up) or stands above it (arrow down, for a panel at the bottom of the screen).
struct NoticePlacement {
    QPoint origin;
    bool belowIcon = true;

    bool operator==(const NoticePlacement &) const = default;
};

// The window of `size`, whose content keeps a transparent margin of 16 on every side:
// - with an `anchor` (the tray icon's rectangle) on one of `screens` (the first whose
//   frame meets it): the surface 6 clear of the icon, its trailing edge 25 right of the
//   icon's middle, moved to stay 6 inside the available area (the right edge wins);
// - otherwise in the top-right corner of the main screen's available area (`mainScreen`,
//   else the first), 6 inside it.
// None when there is no screen at all.
std::optional<NoticePlacement> placeNotice(const std::optional<QRect> &anchor, QSize size,
                                           const QList<NoticeScreen> &screens, int mainScreen);

} // namespace cadro::shell
