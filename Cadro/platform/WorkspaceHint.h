#pragma once

class QWindow;

namespace cadro::platform {

// Asks the window manager to show the window on every workspace (_NET_WM_DESKTOP
// 0xFFFFFFFF, as the window-manager hints specify). Set before the window is mapped;
// nothing happens off X11.
void showOnAllWorkspaces(QWindow &window);

} // namespace cadro::platform
