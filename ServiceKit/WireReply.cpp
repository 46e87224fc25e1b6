/*
 * Builds ready-made replies: the JSON ones carry their content type as a header, the two faulty
 * ones are told apart by their transport value.
 */
#include "ServiceKit/WireReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cadro::service {

WireReply WireReply::json(int status, const QJsonValue &json)
{
    // QJsonDocument holds an object or an array only, so 42 is written as "[42]"; mid(1) leaves
    // "42]" and chopped(1) leaves "42".
    QByteArray body;
    if (json.isObject())
        body = QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
    else if (json.isArray())
        body = QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact);
    else // a bare scalar: wrap and unwrap so QJsonDocument writes it
        body = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    return WireReply(status, body, {{"Content-Type", "application/json"}});
}

WireReply WireReply::error(int status, const QString &detail, const QString &code)
{
    QJsonObject object{{QStringLiteral("detail"), detail}};
    // Without a code the key is left out rather than sent as an empty string.
    if (!code.isEmpty())
        object.insert(QStringLiteral("code"), code);
    return json(status, object);
}

WireReply WireReply::dropConnection()
{
    WireReply reply;
    reply.transport = Transport::Drop;
    return reply;
}

WireReply WireReply::garbage(QByteArray bytes)
{
    WireReply reply;
    reply.body = std::move(bytes);
    reply.transport = Transport::Garbage;
    return reply;
}

} // namespace cadro::service
