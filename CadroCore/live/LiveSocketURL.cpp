/*
 * Joins a base address, a session id and an optional token into one WebSocket URL. The id and the
 * token both go through percentEncode() first, so a delimiter inside either cannot change the
 * structure of the URL. An id that cannot be encoded ends the build with none, while such a token
 * is left out and the URL is still made. A query on the base address is replaced.
 */
#include "CadroCore/live/LiveSocketURL.h"

#include <QStringConverter>

namespace cadro::LiveSocketURL {

namespace {
bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
           || c == '_' || c == '~';
}

bool isValidUtf16(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}
} // namespace

std::optional<QString> percentEncode(const QString &text)
{
    // toUtf8() would quietly turn a lone surrogate into U+FFFD and send a different token.
    if (!isValidUtf16(text))
        return std::nullopt;
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size() * 3);
    for (char byte : bytes) {
        if (isUnreserved(byte)) {
            out += QLatin1Char(byte);
        } else {
            // A plain char may be signed, and a negative one would shift to a negative index into
            // hex. The byte 0xC3 gives hex[12] and hex[3], so "%C3".
            const auto b = static_cast<unsigned char>(byte);
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0x0F]);
        }
    }
    return out;
}

std::optional<QUrl> make(const QUrl &webSocketBase, const QString &sessionID, const std::optional<QString> &token)
{
    if (!webSocketBase.isValid() || webSocketBase.isRelative() || webSocketBase.host().isEmpty())
        return std::nullopt;
    // The id is one segment: a "/" in it is encoded, and the dot segments, which a server
    // would resolve against the path before it, are refused.
    if (sessionID.isEmpty() || sessionID == u"." || sessionID == u"..")
        return std::nullopt;
    const auto segment = percentEncode(sessionID);
    if (!segment)
        return std::nullopt;

    // Taken in encoded form because the encoded id is appended to it: base path "/v1" and id "a/b"
    // give "/v1/ws/a%2Fb".
    QString path = webSocketBase.path(QUrl::FullyEncoded);
    if (!path.endsWith(u'/'))
        path += u'/';
    path += QStringLiteral("ws/") + *segment;

    QString query;
    if (token && !token->isEmpty()) {
        if (const auto encoded = percentEncode(*token))
            query = QStringLiteral("token=") + *encoded + u'&';
    }
    query += QStringLiteral("audio=dual");

    QUrl url = webSocketBase;
    // Strict mode takes the existing %XX sequences as they are; a malformed part makes the URL
    // invalid, which the check below turns into none.
    url.setPath(path, QUrl::StrictMode);
    url.setQuery(query, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace cadro::LiveSocketURL
