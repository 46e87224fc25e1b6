#pragma once

#include "CadroCore/common/Expected.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace cadro {

struct AuthTokens;

// Why the tokens could not be read or stored: the status code of the failed operation.
struct TokenStoreError {
    qint32 status = 0;

    // "Couldn't save your sign-in securely (error <status>). Please try again."
    QString message() const;
    bool operator==(const TokenStoreError &) const = default;
};

// The token pair as stored; either token may be missing.
struct StoredTokens {
    std::optional<QString> accessToken;
    std::optional<QString> refreshToken;

    bool isEmpty() const { return !accessToken && !refreshToken; }
    bool operator==(const StoredTokens &) const = default;
};

// Where the signed-in user's access and refresh tokens live. The API client is the only
// component that reads and writes them.
//
// Main thread only, and nothing here blocks it: every operation is a coroutine, so a
// keyring that waits for its unlock prompt, or never answers, holds only its callers.
class TokenStore {
public:
    virtual ~TokenStore() = default;

    // What is known of the stored pair without asking the store: none until a read or a
    // write has told. Never waits.
    virtual std::optional<StoredTokens> known() const = 0;
    // The stored pair. A failure (locked and not unlocked, refused, no answer in time) says
    // nothing about what is stored, and is not remembered: the next read asks again.
    virtual QCoro::Task<Expected<StoredTokens, TokenStoreError>> read() = 0;
    // Stores each token that is given and leaves the other as it was.
    virtual QCoro::Task<Expected<void, TokenStoreError>> save(std::optional<QString> accessToken,
                                                              std::optional<QString> refreshToken) = 0;
    // Forgets both tokens; never fails. Known as empty from the call on.
    virtual QCoro::Task<> clear() = 0;

    // True when the pair is known and holds a token; false when none is stored or while
    // nothing is known yet.
    bool hasKnownTokens() const;
    // Saves the token record of an authentication answer; nothing happens without one.
    QCoro::Task<Expected<void, TokenStoreError>> saveTokens(std::optional<AuthTokens> tokens);
};

} // namespace cadro
