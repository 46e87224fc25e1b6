/*
 * Hands the address to Qt's desktop services and discards the result.
 */
#include "Cadro/shell/UrlOpener.h"

#include <QDesktopServices>

namespace cadro::shell {

void DesktopUrlOpener::open(const QUrl &url) { QDesktopServices::openUrl(url); }

} // namespace cadro::shell
