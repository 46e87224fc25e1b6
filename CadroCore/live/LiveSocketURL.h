#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace cadro {

// The address of a live session's WebSocket: the base address, the path components
// "ws" and the session id, and the query "token=<token>&audio=dual" ("audio=dual" alone
// without a token).
namespace LiveSocketURL {

// None when the base address is not an absolute URL, or when the session id cannot be
// one path segment (empty, "." or "..").
std::optional<QUrl> make(const QUrl &webSocketBase, const QString &sessionID, const std::optional<QString> &token);

// Every character but A-Z, a-z, 0-9, "-", ".", "_" and "~" as its UTF-8 bytes, each
// "%" and two upper-case hex digits. None for text that is not valid UTF-16 (a lone
// surrogate has no UTF-8 form).
std::optional<QString> percentEncode(const QString &text);

} // namespace LiveSocketURL
} // namespace cadro
