#pragma once

#include "Cadro/shell/NetworkMonitor.h"

namespace cadro::shell {

// The network path as the system's reachability backend reports it (QNetworkInformation,
// NetworkManager on most desktops). Without a backend it never fires: restores are then
// retried on activation only.
class SystemNetworkMonitor final : public NetworkMonitor {
    Q_OBJECT
public:
    using NetworkMonitor::NetworkMonitor;
    void start() override;
};

} // namespace cadro::shell
