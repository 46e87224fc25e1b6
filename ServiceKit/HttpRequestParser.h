#pragma once

#include "ServiceKit/WireReply.h"

#include <QByteArray>
#include <QString>

namespace cadro::service {

// One HTTP/1.x request taken off the front of a connection's input.
struct ParsedHttpRequest {
    QString method;
    QString target; // origin-form, as sent
    int minorVersion = 1;
    WireHeaders headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const;
    // Whether a comma-separated header (Connection, Upgrade) lists `token`, without case.
    bool headerHasToken(const QByteArray &name, const QByteArray &token) const;
    bool wantsKeepAlive() const;
};

struct HttpParseResult {
    enum class Status { NeedMore, Complete, Failed };
    Status status = Status::NeedMore;
    ParsedHttpRequest request;
    // For Failed: the status to answer with and why.
    int errorStatus = 400;
    QString error;
};

// Size limits of the parser; a request beyond them is answered 431 or 413.
inline constexpr qsizetype kMaxHttpHeadBytes = 64 * 1024;
inline constexpr qsizetype kMaxHttpBodyBytes = 64 * 1024 * 1024;

// Removes one complete request (head and Content-Length body) from the front of
// `buffer`; leaves the buffer alone when more bytes are needed or the input is bad.
HttpParseResult takeHttpRequest(QByteArray &buffer);

} // namespace cadro::service
