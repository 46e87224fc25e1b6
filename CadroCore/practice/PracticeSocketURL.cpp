/*
 * Builds the address in one pass, from the checks on its inputs through the path to the query, and
 * gives up with no value at the first part that fails.
 */
#include "CadroCore/practice/PracticeSocketURL.h"

#include "CadroCore/live/LiveSocketURL.h"

namespace cadro::PracticeSocketURL {

std::optional<QUrl> make(const QUrl &webSocketBase, const QString &sessionID, const QString &token)
{
    if (sessionID.isEmpty())
        return std::nullopt;
    if (!webSocketBase.isValid() || webSocketBase.isRelative() || webSocketBase.host().isEmpty())
        return std::nullopt;
    // One path segment, whatever the id holds: a "/" or ".." in it cannot climb the path.
    const auto segment = LiveSocketURL::percentEncode(sessionID);
    if (!segment)
        return std::nullopt;

    // Taken fully encoded because StrictMode below expects escapes. A base path "/api" and the id
    // "a/b" give "/api/ws/practice/a%2Fb".
    QString path = webSocketBase.path(QUrl::FullyEncoded);
    if (!path.endsWith(u'/'))
        path += u'/';
    path += QStringLiteral("ws/practice/") + *segment;

    QUrl url = webSocketBase;
    url.setPath(path, QUrl::StrictMode);
    // Drops a query the base brought along, so an empty token leaves none.
    url.setQuery(QString());
    if (!token.isEmpty()) {
        const auto encoded = LiveSocketURL::percentEncode(token);
        if (!encoded)
            return std::nullopt;
        url.setQuery(QStringLiteral("token=") + *encoded, QUrl::StrictMode);
    }
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace cadro::PracticeSocketURL
