#pragma once

#include "CadroCore/account/AuthState.h"
#include "CadroCore/api/APIError.h"

#include <QByteArray>
#include <QString>

#include <ostream>

// Readable failure output for the types the account tests compare.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << '"' << b.toStdString() << '"'; }
QT_END_NAMESPACE

namespace cadro {
inline void PrintTo(const APIError &e, std::ostream *os)
{
    *os << "APIError(kind " << int(e.kind()) << ", status " << e.status() << ", message \""
        << e.message().toStdString() << "\")";
}

inline void PrintTo(const AuthState &s, std::ostream *os)
{
    switch (s.kind()) {
    case AuthState::Kind::Unknown:
        *os << "unknown";
        return;
    case AuthState::Kind::SignedOut:
        *os << "signedOut";
        return;
    case AuthState::Kind::SignedIn:
        *os << "signedIn(" << s.userId() << ", " << s.email().toStdString() << ")";
        return;
    }
}
} // namespace cadro
