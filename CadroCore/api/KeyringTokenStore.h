#pragma once

#include "CadroCore/api/TokenStore.h"

#include <QMutex>
#include <QString>

#include <optional>

namespace cadro {

// The tokens in the user's keyring, through the Secret Service (libsecret). Each token is
// one item with the attributes "service" (the environment's keyring service name) and
// "account" ("access_token" or "refresh_token"), holding the token's UTF-8 bytes in the
// default collection. Calls are synchronous D-Bus round trips; each item is read from the
// keyring once and then served from memory, and every write or clear updates that copy.
//
// A write that fails reports TokenStoreError with a status for the GError behind it:
//   100 + code  the Secret Service refused (101 protocol, 102 locked, 103 no such object,
//               104 already exists, 105 invalid file format)
//   200 + code  a D-Bus error (202: no Secret Service on the bus, 204: no reply, ...)
//   300 + code  an I/O error (301: no session bus at the address, 319: cancelled, ...)
//   1           any other failure
// Reads never fail (a problem reads as no token) and clear ignores every error.
class KeyringTokenStore final : public TokenStore {
public:
    explicit KeyringTokenStore(const QString &service);

    QString service() const { return m_service; }

    std::optional<QString> accessToken() override;
    std::optional<QString> refreshToken() override;
    // The refresh token first: when it fails the access token is not written either.
    Expected<void, TokenStoreError> save(const std::optional<QString> &accessToken,
                                         const std::optional<QString> &refreshToken) override;
    void clear() override;

private:
    struct Item {
        const char *account;
        const char *label;
        // Outer none: not read yet (or unknown after a failed write).
        std::optional<std::optional<QString>> cached;
    };

    std::optional<QString> read(Item &item);
    Expected<void, TokenStoreError> write(Item &item, const QString &token);
    void remove(Item &item);

    const QString m_service;
    const QByteArray m_serviceUtf8;
    QMutex m_mutex;
    Item m_access{"access_token", "Cadro access token", std::nullopt};
    Item m_refresh{"refresh_token", "Cadro refresh token", std::nullopt};
};

} // namespace cadro
