#pragma once

#include "CadroCore/api/KeyringCall.h"
#include "CadroCore/api/TokenStore.h"

#include <QByteArray>

#include <functional>

typedef struct _GCancellable GCancellable;

namespace cadro {

// The token items of one keyring service name, through the Secret Service's D-Bus calls
// (libsecret). Each token is one item with the attributes "service" and "account"
// ("access_token" or "refresh_token") holding the token's UTF-8 bytes in the default
// collection. Every call blocks: it runs on the keyring store's worker thread only.
//
// Locked items and a locked collection are unlocked through the service's prompt; the
// wait for it is reported as KeyringWait::User and every other wait as Service, so that
// the caller can bound the one and not the other. A dismissed prompt fails with 102.
//
// Failures carry a status for the GError behind them:
//   100 + code  the Secret Service refused (101 protocol, 102 locked, 103 no such object,
//               104 already exists, 105 invalid file format)
//   200 + code  a D-Bus error (202: no Secret Service on the bus, 204: no reply, ...)
//   300 + code  an I/O error (301: no session bus at the address, 319: cancelled, ...)
//   1           any other failure
class KeyringSecrets {
public:
    using Report = std::function<void(KeyringWait)>;

    // The session bus's Secret Service (libsecret honours SECRET_SERVICE_BUS_NAME, which
    // tests use to name a stand-in). `cancellable` ends any call early.
    KeyringSecrets(QByteArray service, GCancellable *cancellable, Report report);

    // An item that is empty or not UTF-8 reads as no token.
    Expected<StoredTokens, TokenStoreError> read() const;
    // The refresh token first: when it fails the access token is not written either.
    Expected<void, TokenStoreError> write(const std::optional<QString> &accessToken,
                                          const std::optional<QString> &refreshToken) const;
    // Deletes every token item of the service.
    Expected<void, TokenStoreError> remove() const;

    static constexpr qint32 kLockedStatus = 102;

private:
    const QByteArray m_service;
    GCancellable *m_cancellable;
    Report m_report;
};

} // namespace cadro
