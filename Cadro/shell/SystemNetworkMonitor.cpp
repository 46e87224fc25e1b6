/*
 * Loads a reachability backend and emits satisfied() on each change to Online.
 */
#include "Cadro/shell/SystemNetworkMonitor.h"

#include <QNetworkInformation>

namespace cadro::shell {

void SystemNetworkMonitor::start()
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation *information = QNetworkInformation::instance();
    // Only changes are reported, so being online already at start emits nothing.
    connect(information, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                // Local or site-only reachability does not count.
                if (reachability == QNetworkInformation::Reachability::Online)
                    emit satisfied();
            });
}

} // namespace cadro::shell
