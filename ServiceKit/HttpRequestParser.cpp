/*
 * Cuts one HTTP/1.x request off the front of a byte buffer. takeHttpRequest keeps no state between
 * calls: while the head or body is incomplete it reports NeedMore, and the next call starts again
 * from the front. It finds the end of the head, checks the request line and headers, then works
 * out the body length. Only a complete request is removed, and a refusal carries the HTTP status
 * to answer with.
 */
#include "ServiceKit/HttpRequestParser.h"

#include <QList>

namespace cadro::service {

namespace {

bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView text)
{
    // Without this test an empty text would pass the loop below.
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (!isTokenChar(c))
            return false;
    return true;
}

HttpParseResult failure(int status, const QString &why)
{
    HttpParseResult result;
    result.status = HttpParseResult::Status::Failed;
    result.errorStatus = status;
    result.error = why;
    return result;
}

} // namespace

// Returns the first match when a header is repeated. An absent header and an empty one look the
// same to the caller.
QByteArray ParsedHttpRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool ParsedHttpRequest::headerHasToken(const QByteArray &name, const QByteArray &token) const
{
    // Looks through repeated headers too. "Connection: keep-alive, Upgrade" matches the token
    // "upgrade" after splitting and trimming.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &part : value.split(','))
            if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

bool ParsedHttpRequest::wantsKeepAlive() const
{
    // "close" wins even when "keep-alive" is also listed. Otherwise HTTP/1.1 stays open by default
    // and 1.0 has to ask for it.
    if (headerHasToken("Connection", "close"))
        return false;
    return minorVersion >= 1 || headerHasToken("Connection", "keep-alive");
}

HttpParseResult takeHttpRequest(QByteArray &buffer)
{
    // Tolerate the empty lines a client may send between requests.
    qsizetype start = 0;
    while (buffer.size() >= start + 2 && buffer.at(start) == '\r' && buffer.at(start + 1) == '\n')
        start += 2;
    // These line ends are removed even when the request behind them is still incomplete.
    if (start > 0)
        buffer.remove(0, start);

    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        // Bounds the buffer for a client that never finishes its head.
        if (buffer.size() > kMaxHttpHeadBytes)
            return failure(431, QStringLiteral("Request header too large"));
        return {};
    }
    if (headEnd > kMaxHttpHeadBytes)
        return failure(431, QStringLiteral("Request header too large"));

    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    QList<QByteArray> trimmedLines;
    for (const QByteArray &line : lines) {
        // Splitting at LF alone exposes lines that lack a CR. The last line has none, because its
        // CRLF is part of the terminator that left(headEnd) cut off.
        if (!line.endsWith('\r') && &line != &lines.last())
            return failure(400, QStringLiteral("Header line not ended by CRLF"));
        trimmedLines.append(line.endsWith('\r') ? line.chopped(1) : line);
    }

    HttpParseResult result;
    ParsedHttpRequest &request = result.request;

    const QList<QByteArray> parts = trimmedLines.first().split(' ');
    // A doubled space yields an empty extra part, so "GET  /a HTTP/1.1" has four parts and is
    // refused.
    if (parts.size() != 3 || !isToken(parts[0]) || parts[1].isEmpty())
        return failure(400, QStringLiteral("Malformed request line"));
    if (parts[2] == "HTTP/1.1")
        request.minorVersion = 1;
    else if (parts[2] == "HTTP/1.0")
        request.minorVersion = 0;
    else
        return failure(505, QStringLiteral("HTTP version not supported"));
    if (!parts[1].startsWith('/'))
        return failure(400, QStringLiteral("Request target is not a path"));
    for (char c : parts[1])
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return failure(400, QStringLiteral("Malformed request target"));
    request.method = QString::fromLatin1(parts[0]);
    request.target = QString::fromLatin1(parts[1]);

    for (qsizetype i = 1; i < trimmedLines.size(); ++i) {
        const QByteArray &line = trimmedLines[i];
        const qsizetype colon = line.indexOf(':');
        // Covers a missing colon (-1) and an empty name (0). A space before the colon or at the
        // start of a folded line fails the token test.
        if (colon <= 0 || !isToken(line.left(colon)))
            return failure(400, QStringLiteral("Malformed header line"));
        request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }

    // The body's end is found through Content-Length alone; the chunks of a chunked body would be
    // taken for the next request.
    if (!request.header("Transfer-Encoding").isEmpty())
        return failure(501, QStringLiteral("Transfer-Encoding is not supported"));

    qint64 length = 0;
    bool sawLength = false;
    for (const auto &[key, value] : request.headers) {
        if (key.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        bool ok = !value.isEmpty();
        // Digits are checked by hand because toLongLong would also accept a sign such as "+5".
        for (char c : value)
            ok = ok && c >= '0' && c <= '9';
        // Any 18-digit number fits in qint64, so the conversion cannot overflow. A repeated header
        // is accepted only with an equal value: 5 and 5 pass, 5 and 6 give 400.
        const qint64 parsed = ok && value.size() <= 18 ? value.toLongLong(&ok) : -1;
        if (!ok || parsed < 0 || (sawLength && parsed != length))
            return failure(400, QStringLiteral("Malformed Content-Length"));
        length = parsed;
        sawLength = true;
    }
    // Tested before waiting for the body, so an oversized request is refused from its head alone.
    if (length > kMaxHttpBodyBytes)
        return failure(413, QStringLiteral("Request body too large"));

    const qsizetype bodyStart = headEnd + 4;
    if (buffer.size() - bodyStart < length)
        return {};
    request.body = buffer.mid(bodyStart, length);
    // Bytes of a following request stay. With headEnd 40 and length 5, the body starts at 44 and
    // 49 bytes are removed.
    buffer.remove(0, bodyStart + length);
    result.status = HttpParseResult::Status::Complete;
    return result;
}

} // namespace cadro::service
