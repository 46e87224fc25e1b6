/*
 * Takes a link apart by hand: the whole text is checked for length and characters, the fragment is
 * cut off, then scheme and query are taken, and what remains yields host and path. Separators are
 * searched in the still encoded text and percent-decoding follows each cut, so an escaped "&", "="
 * or "?" stays data. A failure in any step refuses the whole link instead of returning part of it.
 */
#include "CadroCore/account/LinkComponents.h"

#include <QStringDecoder>

namespace cadro {
namespace {

// Plain ASCII ranges: QChar's isLetter and isDigit would also accept characters of other scripts,
// which percentDecode would then cut down to one byte.
bool isAlpha(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// RFC 3986: unreserved, gen-delims, sub-delims and "%". Anything else means the text is
// not a URL as written by the service or a browser.
bool isUrlCharacter(QChar c)
{
    if (isAlpha(c) || isDigit(c))
        return true;
    switch (c.unicode()) {
    case u'-': case u'.': case u'_': case u'~':
    case u':': case u'/': case u'?': case u'#': case u'[': case u']': case u'@':
    case u'!': case u'$': case u'&': case u'\'': case u'(': case u')':
    case u'*': case u'+': case u',': case u';': case u'=':
    case u'%':
        return true;
    default:
        return false;
    }
}

int hexValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Strict percent-decoding: a "%" must be followed by two hex digits and the decoded bytes
// must be valid UTF-8. "+" is not a space here.
std::optional<QString> percentDecode(QStringView text)
{
    if (!text.contains(u'%'))
        return text.toString();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'%') {
            bytes.append(char(c.unicode())); // ASCII only, checked by the caller
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it, while
        // "%41" passes and gives 4 * 16 + 1 = 65, an "A".
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(char(high * 16 + low));
        // Stops on the second digit; the loop's own ++i then moves past it.
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

bool isValidScheme(QStringView scheme)
{
    if (scheme.isEmpty() || !isAlpha(scheme.front()))
        return false;
    for (QChar c : scheme)
        if (!isAlpha(c) && !isDigit(c) && c != u'+' && c != u'-' && c != u'.')
            return false;
    return true;
}

// The host of an authority "[userinfo@]host[:port]"; none when the port is not numeric.
std::optional<QString> hostOf(QStringView authority)
{
    // The last "@" ends the userinfo, which is dropped: "a@b@c" has the host "c".
    const qsizetype at = authority.lastIndexOf(u'@');
    QStringView hostPort = at < 0 ? authority : authority.mid(at + 1);
    qsizetype portStart = -1;
    // A bracketed address holds colons of its own, so a port may only follow the "]". The brackets
    // stay in the result: "[::1]:80" gives "[::1]".
    if (hostPort.startsWith(u'[')) {
        const qsizetype close = hostPort.indexOf(u']');
        if (close < 0)
            return std::nullopt;
        if (close + 1 < hostPort.size()) {
            if (hostPort[close + 1] != u':')
                return std::nullopt;
            portStart = close + 1;
        }
    } else {
        if (hostPort.contains(u'[') || hostPort.contains(u']'))
            return std::nullopt;
        portStart = hostPort.indexOf(u':');
    }
    // Only digits are checked, not the range, and an empty port passes: "host:" gives "host".
    if (portStart >= 0) {
        for (QChar c : hostPort.mid(portStart + 1))
            if (!isDigit(c))
                return std::nullopt;
        hostPort = hostPort.left(portStart);
    }
    return hostPort.toString();
}

// An empty query gives an empty list, but empty items between separators are kept: "a=1&&b" gives
// three items, the second with an empty name, and the last two without a value.
std::optional<QList<LinkQueryItem>> splitQuery(QStringView query)
{
    QList<LinkQueryItem> items;
    if (query.isEmpty())
        return items;
    for (QStringView raw : query.split(u'&')) {
        // Only the first "=" separates, so "a=b=c" has the value "b=c".
        const qsizetype equals = raw.indexOf(u'=');
        LinkQueryItem item;
        auto name = percentDecode(equals < 0 ? raw : raw.left(equals));
        if (!name)
            return std::nullopt;
        item.name = std::move(*name);
        if (equals >= 0) {
            auto value = percentDecode(raw.mid(equals + 1));
            if (!value)
                return std::nullopt;
            item.value = std::move(*value);
        }
        items.append(std::move(item));
    }
    return items;
}

} // namespace

std::optional<LinkComponents> LinkComponents::split(const QString &text)
{
    if (text.isEmpty() || text.size() > maxLength)
        return std::nullopt;
    for (QChar c : text)
        if (!isUrlCharacter(c))
            return std::nullopt;

    QStringView rest(text);
    // Cut first, so that a ":" or "?" inside the fragment is not taken for a separator.
    const qsizetype hash = rest.indexOf(u'#');
    if (hash >= 0)
        rest = rest.left(hash);

    const qsizetype colon = rest.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    LinkComponents parts;
    const QStringView scheme = rest.left(colon);
    if (!isValidScheme(scheme))
        return std::nullopt;
    parts.scheme = scheme.toString();
    rest = rest.mid(colon + 1);

    const qsizetype question = rest.indexOf(u'?');
    if (question >= 0) {
        auto query = splitQuery(rest.mid(question + 1));
        if (!query)
            return std::nullopt;
        parts.query = std::move(*query);
        rest = rest.left(question);
    }

    if (rest.startsWith(u"//")) {
        rest = rest.mid(2);
        const qsizetype slash = rest.indexOf(u'/');
        const QStringView authority = slash < 0 ? rest : rest.left(slash);
        auto host = hostOf(authority);
        if (!host)
            return std::nullopt;
        parts.host = std::move(*host);
        // The path keeps its leading slash and is empty when nothing follows the authority.
        rest = slash < 0 ? QStringView() : rest.mid(slash);
    }

    auto path = percentDecode(rest);
    if (!path)
        return std::nullopt;
    parts.path = std::move(*path);
    return parts;
}

// The pointer refers into this object's own list, so it holds only while the object lives and its
// query is unchanged.
const LinkQueryItem *LinkComponents::firstItem(QStringView name) const
{
    if (!query)
        return nullptr;
    for (const LinkQueryItem &item : *query)
        if (item.name == name)
            return &item;
    return nullptr;
}

} // namespace cadro
