#include "Cadro/shell/NoticePlacement.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace cadro::shell {
namespace {

constexpr double kInset = 6;          // from the icon and the screen's edges
constexpr double kMargin = 16;        // the content's transparent margin
constexpr double kTrailingReach = 41; // 25 past the icon's middle, plus the margin

} // namespace

std::optional<NoticePlacement> placeNotice(const std::optional<QRect> &anchor, QSize size,
                                           const QList<NoticeScreen> &screens, int mainScreen)
{
    const double w = size.width();
    const double h = size.height();
    if (anchor) {
        const QRectF icon(*anchor);
        const auto screen = std::find_if(screens.begin(), screens.end(),
                                         [&](const NoticeScreen &s) { return s.frame.intersects(*anchor); });
        if (screen != screens.end()) {
            const QRectF free(screen->available);
            double x = icon.center().x() - w + kTrailingReach;
            if (!(x > free.left() + kInset))
                x = free.left() + kInset;
            x = std::min(x, free.right() - w - kInset);
            // A tray at the bottom of the screen: the notice stands above its icon.
            const bool below = icon.center().y() <= QRectF(screen->frame).center().y();
            const double y = below ? icon.bottom() + kInset - kMargin : icon.top() - kInset + kMargin - h;
            return NoticePlacement{QPoint(int(std::lround(x)), int(std::lround(y))), below};
        }
    }
    if (screens.isEmpty())
        return std::nullopt;
    const QRectF free(screens.value(mainScreen, screens.first()).available);
    return NoticePlacement{QPoint(int(std::lround(free.right() - w - kInset)), int(std::lround(free.top() + kInset))),
                           true};
}

} // namespace cadro::shell
