#include "CadroCore/live/QWebSocketLiveSocketFactory.h"

#include "CadroCore/live/QWebSocketTask.h"

#include <QNetworkRequest>

namespace cadro {

QWebSocketLiveSocketFactory::QWebSocketLiveSocketFactory(Headers identityHeaders, std::shared_ptr<LiveClock> clock,
                                                         TaskLiveSocket::Options options)
    : m_headers(std::move(identityHeaders)), m_clock(std::move(clock)), m_options(options)
{
}

std::shared_ptr<LiveSocket> QWebSocketLiveSocketFactory::make(const QUrl &url)
{
    QNetworkRequest request(url);
    for (const auto &[name, value] : m_headers)
        request.setRawHeader(name, value);
    return TaskLiveSocket::create(std::make_shared<QWebSocketTask>(std::move(request)), m_clock, m_options);
}

} // namespace cadro
