/*
 * Builds each socket in two layers, a QWebSocketTask for the connection and a TaskLiveSocket over
 * it, from one shared clock and one set of options.
 */
#include "CadroCore/live/QWebSocketLiveSocketFactory.h"

#include "CadroCore/live/QWebSocketTask.h"

#include <QNetworkRequest>

namespace cadro {

QWebSocketLiveSocketFactory::QWebSocketLiveSocketFactory(ClientIdentity identity, std::shared_ptr<LiveClock> clock,
                                                         TaskLiveSocket::Options options)
    : m_identity(std::move(identity)), m_clock(std::move(clock)), m_options(options)
{
}

std::shared_ptr<LiveSocket> QWebSocketLiveSocketFactory::make(const QUrl &url)
{
    QNetworkRequest request(url);
    m_identity.apply(request);
    // Both layers get the same grace: the task as whole milliseconds, the socket through
    // m_options.
    const auto grace = std::chrono::duration_cast<std::chrono::milliseconds>(m_options.closeGrace);
    return TaskLiveSocket::create(std::make_shared<QWebSocketTask>(std::move(request), grace), m_clock, m_options);
}

} // namespace cadro
