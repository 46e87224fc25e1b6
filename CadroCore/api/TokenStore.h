#pragma once

#include "CadroCore/common/Expected.h"

#include <QString>
#include <optional>

namespace cadro {

struct AuthTokens;

// Why a token could not be stored: the status code of the failed store operation.
struct TokenStoreError {
    qint32 status = 0;

    // "Couldn't save your sign-in securely (error <status>). Please try again."
    QString message() const;
    bool operator==(const TokenStoreError &) const = default;
};

// Where the signed-in user's access and refresh tokens live. The API client is the only
// component that reads and writes them; the authentication service asks hasTokens().
class TokenStore {
public:
    virtual ~TokenStore() = default;

    virtual std::optional<QString> accessToken() = 0;
    virtual std::optional<QString> refreshToken() = 0;
    // Stores each token that is given and leaves the other as it was.
    virtual Expected<void, TokenStoreError> save(const std::optional<QString> &accessToken,
                                                 const std::optional<QString> &refreshToken) = 0;
    // Forgets both tokens; never fails.
    virtual void clear() = 0;

    // True when an access token or a refresh token is stored.
    bool hasTokens();
    // Saves the token record of an authentication answer; nothing happens without one.
    Expected<void, TokenStoreError> saveTokens(const std::optional<AuthTokens> &tokens);
};

} // namespace cadro
