#pragma once

#include "Cadro/shell/NetworkMonitor.h"
#include "Cadro/shell/OverlayHost.h"

#include <QObject>

#include <functional>
#include <memory>

namespace cadro::shell {

class DesktopController;

// What start-up builds the running application from. Every part left empty is the
// default named beside it, so that a surface that does not exist yet plugs in here later
// without a change to the order of start-up.
struct StartupParts {
    // The update gate: shown or hidden from the cached policy, then the remote
    // configuration fetched. None: the fetch only, forced.
    std::function<void(DesktopController &)> startUpdateGate;
    // The overlay window the bar and the panel are drawn in. None: no window.
    std::function<std::unique_ptr<OverlayHost>(DesktopController &)> makeOverlay;
    // The status item and its menu, kept for the life of the controller. None: no item.
    std::function<std::unique_ptr<QObject>(DesktopController &)> makeStatusItem;
    // Network reachability for restore retries. None: the system's (QNetworkInformation).
    std::unique_ptr<NetworkMonitor> network;
};

} // namespace cadro::shell
