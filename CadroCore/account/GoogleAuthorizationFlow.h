#pragma once

#include "CadroCore/account/GoogleSignInSettings.h"

#include <QOAuth2AuthorizationCodeFlow>
#include <QVariantMap>

#include <functional>

class QNetworkAccessManager;
class QOAuthHttpServerReplyHandler;

namespace cadro {

// One attempt of the authorization-code flow with Google, redirected to a loopback port
// of this machine: PKCE (S256) on top of Qt's flow, a state of our own, and the browser
// answer handed to the owner unread. Qt's flow compares the state only for a granted
// code and takes an error answer from anyone who reaches the port, so the owner reads
// every answer itself (see GoogleSignIn) and asks for the token exchange here.
//
// Owns its own network access and loopback listener; destroying it ends both, a token
// request in flight included. Main thread only.
class GoogleAuthorizationFlow : public QOAuth2AuthorizationCodeFlow {
public:
    GoogleAuthorizationFlow(const GoogleSignInSettings &settings, QObject *parent = nullptr);
    ~GoogleAuthorizationFlow() override;

    // Whether the loopback listener is up; without it no answer can come back.
    bool isListening() const;

    // Called with the query items of each request the browser makes to the loopback
    // address, and with the fields of the token answer, or with nothing when the token
    // request failed or its answer could not be read.
    std::function<void(const QVariantMap &query)> onCallback;
    std::function<void(const std::optional<QVariantMap> &tokens)> onTokens;

    // Exchanges the code for tokens at the token address (with the PKCE verifier), once:
    // later answers of the browser are not passed on.
    void exchange(const QString &code);

protected:
    // Builds the authorize address and hands it to authorizeWithBrowser, without Qt's own
    // reading of the answer.
    void resourceOwnerAuthorization(const QUrl &url, const QMultiMap<QString, QVariant> &parameters) override;

private:
    QNetworkAccessManager *m_network;
    QOAuthHttpServerReplyHandler *m_handler;
    QByteArray m_verifier;
    bool m_exchanging = false;
    bool m_tokensRead = false;
};

} // namespace cadro
