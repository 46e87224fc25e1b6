/*
 * Starts the configured program detached, with the percent-encoded URL as its argument; success
 * means started, not that a page opened.
 */
#include "Cadro/platform/CommandBrowserLauncher.h"

#include <QProcess>

namespace cadro::platform {

bool CommandBrowserLauncher::open(const QUrl &url)
{
    return QProcess::startDetached(m_program, {url.toString(QUrl::FullyEncoded)});
}

} // namespace cadro::platform
