/*
 * Passes the URL to Qt's desktop services and returns their answer.
 */
#include "Cadro/platform/DesktopBrowserLauncher.h"

#include <QDesktopServices>

namespace cadro::platform {

bool DesktopBrowserLauncher::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace cadro::platform
