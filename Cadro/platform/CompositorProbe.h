#pragma once

namespace cadro::platform {

// Whether a compositing manager runs on the X display: some client owns the
// _NET_WM_CM_S<screen> selection. Only then do translucent windows show what lies
// behind them; without one their transparent parts are drawn black. False when the
// application does not run on X11.
bool isCompositorRunning();

} // namespace cadro::platform
