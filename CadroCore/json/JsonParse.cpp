#include "CadroCore/json/JsonParse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace cadro::json {

Expected<QJsonValue, QString> parse(const QByteArray &text)
{
    // Wrapping the text in an array lets the document parser read a bare scalar; a text
    // that smuggles in a second value ("1,2") yields two elements and is refused.
    QByteArray wrapped;
    wrapped.reserve(text.size() + 2);
    wrapped += '[';
    wrapped += text;
    wrapped += ']';
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError)
        return Unexpected{QStringLiteral("invalid JSON: %1").arg(error.errorString())};
    const QJsonArray array = doc.array();
    if (array.size() != 1)
        return Unexpected{QStringLiteral("invalid JSON: expected exactly one value")};
    return array.first();
}

} // namespace cadro::json
