#pragma once

#include <QString>

namespace cadro::local {

// A request the service will not carry out, with the status and the error body
// ({"detail": ..., "code": ...}) the client reads. Handlers throw it; the dispatcher
// catches it, rolls the request's transaction back and answers with it. It never leaves
// the local service.
struct Refusal {
    int status = 400;
    QString detail;
    QString code;
};

[[noreturn]] inline void refuse(int status, const QString &detail, const QString &code = {})
{
    throw Refusal{status, detail, code};
}

} // namespace cadro::local
