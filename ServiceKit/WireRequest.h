#pragma once

#include "ServiceKit/WireReply.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

namespace cadro::service {

// One request as the server received it.
struct WireRequest {
    // Arrival order across the whole service, from 0 (WebSocket handshakes included).
    int sequence = 0;
    QString method;
    // The path exactly as sent, percent-encoding kept ("/sessions/a%2Fb/end").
    QString path;
    // The query as sent, without "?"; empty when there was none.
    QString rawQuery;
    // The query's name/value pairs in order, percent-decoded.
    QList<QPair<QString, QString>> queryItems;
    WireHeaders headers;
    QByteArray body;
    bool isWebSocketUpgrade = false;

    // The first header of that name, compared without case; empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    // The first query value of that name (decoded); empty when absent.
    QString queryItem(const QString &name) const;
    bool hasQueryItem(const QString &name) const;
    // The body parsed as JSON; undefined when it is not JSON.
    QJsonValue json() const;
};

} // namespace cadro::service
