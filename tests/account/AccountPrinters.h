#pragma once

#include "CadroCore/account/AuthState.h"
#include "tests/support/QtPrinters.h"

#include <ostream>

// Readable failure output for the account types the tests compare; the Qt and API types
// come from the shared printers.
namespace cadro {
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
