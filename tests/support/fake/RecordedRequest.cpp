/*
 * Looks up headers and query items of a received request and reads its body as JSON. The lookups
 * return the first match; header names ignore case, query names must match exactly. A missing name
 * and an empty value both read as empty, so the has-methods tell them apart.
 */
#include "tests/support/fake/RecordedRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace cadro::test {

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString RecordedRequest::queryItem(const QString &name) const
{
    for (const auto &[key, value] : queryItems)
        if (key == name)
            return value;
    return {};
}

bool RecordedRequest::hasQueryItem(const QString &name) const
{
    for (const auto &entry : queryItems)
        if (entry.first == name)
            return true;
    return false;
}

QJsonValue RecordedRequest::json() const
{
    // Wrapped in an array so that bare scalars parse too.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson("[" + body + "]", &error);
    // An empty body becomes "[]" and "1,2" becomes two elements; both give Undefined, while a body
    // of "null" gives a JSON null.
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return QJsonValue(QJsonValue::Undefined);
    return document.array().at(0);
}

} // namespace cadro::test
