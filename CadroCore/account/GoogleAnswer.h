#pragma once

#include "CadroCore/account/GoogleSignInError.h"
#include "CadroCore/common/Expected.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace cadro {

// Who signed in with Google: the ID token for the service's exchange, and the name its
// claims give, for display only (the service verifies the token, we do not).
struct GoogleIdentity {
    QString idToken;
    std::optional<QString> name;

    bool operator==(const GoogleIdentity &) const = default;
};

// Reads the two answers of one sign-in attempt, as the reply handler hands them over.
struct GoogleAnswer {
    // The browser's answer on the loopback port. None when it does not carry the attempt's
    // `state`: it came from someone else and is refused unread. Otherwise the code to
    // exchange, or why the attempt ends (the user's refusal is a cancellation).
    static std::optional<Expected<QString, GoogleSignInError>> readCallback(const QVariantMap &query,
                                                                            const QString &state);
    // The fields of the token answer: its ID token and the name in the token's claims.
    static Expected<GoogleIdentity, GoogleSignInError> readTokens(const QVariantMap &tokens);
    // The "name" claim of an ID token (a JWT); none when the token cannot be read or has no
    // non-empty name. The signature is not checked here.
    static std::optional<QString> nameFromIdToken(const QString &idToken);
};

} // namespace cadro
