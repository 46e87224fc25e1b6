/*
 * Parses a request body into one JSON object and hands out its fields with their types checked.
 * The constructor settles whether there is an object at all; each typed reader then goes through
 * `present`, which refuses a missing or null field, before it checks the type. Refusals leave by
 * way of `refuse`, so a reader that returns has a value of the right type.
 */
#include "LocalService/JsonInput.h"

#include "LocalService/Refusal.h"
#include "ServiceKit/WireRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace cadro::local {

namespace {

// Does not return, so the readers can use the value right after their check.
[[noreturn]] void invalidField(const char *key, const char *expected)
{
    refuse(422, QStringLiteral("Field \"%1\" must be %2.").arg(QLatin1StringView(key), QLatin1StringView(expected)),
           QStringLiteral("validation_error"));
}

} // namespace

JsonInput::JsonInput(const service::WireRequest &request)
{
    // An empty body reads as "{}": calls without fields may send none.
    if (request.body.trimmed().isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    // Valid JSON is not enough: a body of `[]` parses but is refused as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        refuse(422, QStringLiteral("The request body must be a JSON object."), QStringLiteral("validation_error"));
    m_object = document.object();
}

// An explicit null counts as absent, which is why an optional field sent as null reads as none.
bool JsonInput::has(const char *key) const
{
    const QJsonValue value = m_object.value(QLatin1StringView(key));
    return !value.isUndefined() && !value.isNull();
}

QJsonValue JsonInput::present(const char *key) const
{
    const QJsonValue value = m_object.value(QLatin1StringView(key));
    if (value.isUndefined() || value.isNull())
        refuse(422, QStringLiteral("Field \"%1\" is required.").arg(QLatin1StringView(key)),
               QStringLiteral("validation_error"));
    return value;
}

QString JsonInput::text(const char *key) const
{
    const QJsonValue value = present(key);
    if (!value.isString())
        invalidField(key, "a string");
    return value.toString();
}

bool JsonInput::boolean(const char *key) const
{
    const QJsonValue value = present(key);
    if (!value.isBool())
        invalidField(key, "a boolean");
    return value.toBool();
}

qint64 JsonInput::integer(const char *key) const
{
    const QJsonValue value = present(key);
    const double number = value.toDouble();
    if (!value.isDouble() || number != double(qint64(number)))
        invalidField(key, "an integer");
    return qint64(number);
}

QStringList JsonInput::textList(const char *key) const
{
    const QJsonValue value = present(key);
    if (!value.isArray())
        invalidField(key, "a list of strings");
    QStringList texts;
    // One item that is not a string refuses the whole list; an empty list is accepted.
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            invalidField(key, "a list of strings");
        texts.append(item.toString());
    }
    return texts;
}

QJsonObject JsonInput::object(const char *key) const
{
    const QJsonValue value = present(key);
    if (!value.isObject())
        invalidField(key, "an object");
    return value.toObject();
}

QJsonArray JsonInput::array(const char *key) const
{
    const QJsonValue value = present(key);
    if (!value.isArray())
        invalidField(key, "a list");
    return value.toArray();
}

} // namespace cadro::local
