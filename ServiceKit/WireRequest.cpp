/*
 * Looks up values in a received request by scanning its lists from the front, so the first of
 * several equal names wins, and parses the body anew on each call.
 */
#include "ServiceKit/WireRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace cadro::service {

QByteArray WireRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// Tells a header sent with an empty value from an absent one, which header() cannot.
bool WireRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString WireRequest::queryItem(const QString &name) const
{
    for (const auto &[key, value] : queryItems)
        if (key == name)
            return value;
    return {};
}

bool WireRequest::hasQueryItem(const QString &name) const
{
    for (const auto &entry : queryItems)
        if (entry.first == name)
            return true;
    return false;
}

QJsonValue WireRequest::json() const
{
    // Wrapped in an array so that bare scalars parse too.
    QJsonParseError error;
    // An empty body becomes "[]" and "1,2" becomes "[1,2]"; both parse, so the size check is what
    // makes them undefined.
    const QJsonDocument document = QJsonDocument::fromJson("[" + body + "]", &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return QJsonValue(QJsonValue::Undefined);
    return document.array().at(0);
}

} // namespace cadro::service
