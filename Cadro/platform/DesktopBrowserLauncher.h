#pragma once

#include "CadroCore/account/BrowserLauncher.h"

namespace cadro::platform {

// The user's default browser, through the desktop's URL handler (xdg-open and the portal
// behind QDesktopServices). False when the desktop could not hand the address on.
class DesktopBrowserLauncher final : public BrowserLauncher {
public:
    bool open(const QUrl &url) override;
};

} // namespace cadro::platform
