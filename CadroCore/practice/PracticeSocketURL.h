#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace cadro::PracticeSocketURL {

// The address of a practice call's WebSocket: the base address with the path components
// "ws", "practice" and the session id, and the query "token=<token>" with the token
// percent-encoded by hand (all but A-Z, a-z, 0-9, "-", ".", "_" and "~"), since QUrl
// would leave "+" and "=" as they are and the server reads "+" as a space. An empty
// token gives no query.
//
// None when the session id is empty, the base is not an absolute address with a host, or
// the id or token cannot be written as UTF-8.
std::optional<QUrl> make(const QUrl &webSocketBase, const QString &sessionID, const QString &token);

} // namespace cadro::PracticeSocketURL
