#pragma once

#include <QString>

#include <optional>

namespace cadro {

// An account link of the `cadro` URL scheme: confirm the e-mail address, or reset the
// password, with the one-time token the link carries.
struct AuthDeepLink {
    enum class Kind {
        confirmEmail,
        resetPassword,
    };

    Kind kind = Kind::confirmEmail;
    QString token;

    // Reads the link text as the system opened it (QUrl would lower-case the host, which
    // must match exactly). Never fails: anything that is not an account link gives none.
    static std::optional<AuthDeepLink> parse(const QString &url);

    bool operator==(const AuthDeepLink &) const = default;
};

} // namespace cadro
