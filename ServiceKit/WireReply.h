#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <chrono>
#include <memory>

namespace cadro::service {

class HeldReply;

// Header lines in the order they go on the wire; names keep the case they were given.
using WireHeaders = QList<QPair<QByteArray, QByteArray>>;

// One scripted answer of the server: `WireReply{401, R"({"detail":"expired"})"}`,
// then the other members set as needed.
//
// A non-empty body without a "Content-Type" header goes out as application/json. A
// "Content-Length" header given here replaces the real one and the connection is closed
// after the answer, which is how a test sends a truncated body.
struct WireReply {
    enum class Transport {
        Answer,  // a normal HTTP answer
        Drop,    // abort the TCP connection without a byte of answer
        Garbage, // write `body` as it stands (no status line, no headers), then close
    };

    WireReply(int status = 200, QByteArray body = {}, WireHeaders headers = {})
        : status(status), body(std::move(body)), headers(std::move(headers)) {}

    int status = 200;
    QByteArray body;
    WireHeaders headers;
    // Waits this long after the request arrived before answering (a timer, never a sleep).
    std::chrono::milliseconds delay{0};
    // When set, the answer waits until the hold is released (see HeldReply).
    std::shared_ptr<HeldReply> hold;
    Transport transport = Transport::Answer;

    // A JSON answer; `json` is written compactly.
    static WireReply json(int status, const QJsonValue &json);
    // The service's error shape: {"detail": detail[, "code": code]}.
    static WireReply error(int status, const QString &detail, const QString &code = {});
    // The connection is aborted instead of answered. QNetworkAccessManager sends a
    // request once more on a new connection when its connection closes before any answer
    // byte, so a test that wants the client to see the failure scripts a drop for every
    // attempt (WireServer::setHandler) rather than enqueueing one.
    static WireReply dropConnection();
    // Bytes that are not HTTP, then the connection closes.
    static WireReply garbage(QByteArray bytes = QByteArrayLiteral("this is not HTTP\r\n\r\n"));
};

} // namespace cadro::service
