#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace cadro {

// One query item of a link: the name and, when the item has an "=", its value. Both are
// percent-decoded; a "+" stays a "+".
struct LinkQueryItem {
    QString name;
    std::optional<QString> value;

    bool operator==(const LinkQueryItem &) const = default;
};

// The parts of an absolute URL that the account link parsers look at, split from the
// text exactly as it was opened. The scheme and host keep their letter case (QUrl would
// lower-case both, and the links are matched case-sensitively), the path is
// percent-decoded, the query is kept as an ordered list of items and the fragment is
// dropped.
//
// Splitting refuses text longer than maxLength, characters that may not appear in a URL
// (spaces, controls, non-ASCII), malformed percent escapes, escapes that do not decode to
// UTF-8, a malformed scheme or a non-numeric port: such a link is not ours to read.
struct LinkComponents {
    static constexpr qsizetype maxLength = 8192;

    QString scheme;
    std::optional<QString> host; // none without "//" authority
    QString path;                // percent-decoded
    std::optional<QList<LinkQueryItem>> query; // none without "?"

    static std::optional<LinkComponents> split(const QString &text);

    // The first item named exactly `name` (case-sensitive); later ones are never looked at.
    const LinkQueryItem *firstItem(QStringView name) const;
};

} // namespace cadro
