#pragma once

#include "tests/support/fake/FakeService.h"

#include <QJsonObject>
#include <QString>

namespace cadro::test {

// The demo account of the local service: the one e-mail and password it signs in.
inline constexpr const char *demoEmail = "demo@cadro.local";
inline constexpr const char *demoPassword = "cadro-demo";

// The answers the fake service gives when it runs as a program for local runs of the
// application: the remote configuration, the demo account (sign-in, profile, refresh,
// sign-out), history and practice. Without stored tokens the application starts signed
// out; after signing in with the demo account it starts signed in. Tests script their
// own and do not use these.
void installCannedRoutes(FakeService &service);

// An identity token as the providers issue them (a JWT) with these claims and a signature
// nobody checks: the local service signs in the account of its "email" claim.
QString localIdentityToken(const QJsonObject &claims);

} // namespace cadro::test
