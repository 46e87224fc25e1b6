#pragma once

#include "Cadro/shell/DesktopState.h"

#include <QList>
#include <QRectF>

namespace cadro::shell {

// The one floating window in which the bar and the large panel are drawn, as the desktop
// controller drives it. The controller never sizes or moves it; the window does that
// itself.
class OverlayHost {
public:
    // Stacking levels: the bar above ordinary windows and menus, the panel just above
    // ordinary windows.
    static constexpr int kBarLevel = 25;
    static constexpr int kPanelLevel = 3;

    virtual ~OverlayHost() = default;

    virtual void setLevel(int level) = 0;
    // Whether the user lets screen sharing and recordings capture the window; applied by
    // setSharingType, which the controller calls whenever the window is shown.
    virtual bool userAllowsCapture() const = 0;
    virtual void setUserAllowsCapture(bool allowed) = 0;
    // Readable by screen capture (true) or kept out of it (false).
    virtual void setSharingType(bool readable) = 0;
    virtual void setAppearance(BarTheme theme) = 0;

    // Shows the window without taking focus (the bar).
    virtual void orderFrontRegardless() = 0;
    // Brings the application forward, then shows the window with keyboard focus (the panel).
    virtual void activateAndMakeKey() = 0;
    // Hides the window.
    virtual void orderOut() = 0;

    // The rectangles that take clicks, in the window's own coordinates (origin at its
    // top-left, y downwards), after every assignment of the controller's hit regions:
    // clicks anywhere else pass to the windows below, and the window settles when the top
    // of its content moved. A window that draws nothing ignores them.
    virtual void applyHitRegions(const QList<QRectF> &regions) { (void)regions; }
    // Gives the window the keyboard focus when the application is active and no other
    // window of it has the focus or is modal; run after the application's focus changed.
    virtual void refreshFocus() {}
};

} // namespace cadro::shell
