#include "CadroCore/account/GoogleAuthorizationFlow.h"

#include "CadroCore/account/AppleWebAuthorization.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuthHttpServerReplyHandler>
#include <QRandomGenerator>

namespace cadro {
namespace {

QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// 32 bytes from the system's secure source: 43 characters, within RFC 7636's 43 to 128.
QByteArray makeVerifier()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return base64Url(bytes);
}

} // namespace

GoogleAuthorizationFlow::GoogleAuthorizationFlow(const GoogleSignInSettings &settings, QObject *parent)
    : QOAuth2AuthorizationCodeFlow(parent), m_network(new QNetworkAccessManager(this)),
      m_handler(new QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, 0, this)), m_verifier(makeVerifier())
{
    setNetworkAccessManager(m_network);
    setAuthorizationUrl(settings.authorizeUrl);
    setAccessTokenUrl(settings.tokenUrl);
    setClientIdentifier(settings.clientId);
    setClientIdentifierSharedKey(settings.clientSecret);
    // Qt 6.4 takes the scope as one space-separated text.
    setScope(QStringLiteral("openid email profile"));
    // 256 bits of our own, like the web sign-in's state.
    setState(AppleWebAuthorization::makeRawNonce());
    setReplyHandler(m_handler);

    // Qt 6.4 has no PKCE of its own.
    const QByteArray challenge = base64Url(QCryptographicHash::hash(m_verifier, QCryptographicHash::Sha256));
    const QByteArray verifier = m_verifier;
    setModifyParametersFunction([challenge, verifier](Stage stage, QMultiMap<QString, QVariant> *parameters) {
        if (stage == Stage::RequestingAuthorization) {
            parameters->insert(QStringLiteral("code_challenge"), challenge);
            parameters->insert(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
        } else if (stage == Stage::RequestingAccessToken) {
            parameters->insert(QStringLiteral("code_verifier"), verifier);
        }
    });

    connect(m_handler, &QAbstractOAuthReplyHandler::callbackReceived, this, [this](const QVariantMap &query) {
        // One exchange per attempt: answers after it are not read.
        if (!m_exchanging && onCallback)
            onCallback(query);
    });
    connect(m_handler, &QAbstractOAuthReplyHandler::tokensReceived, this, [this](const QVariantMap &tokens) {
        if (std::exchange(m_tokensRead, true) || !onTokens)
            return;
        onTokens(tokens);
    });
    // The reply handler passes over a refused or unreadable token answer without a word;
    // the answer has been read (or passed over) by the time a queued look comes round.
    connect(
        m_network, &QNetworkAccessManager::finished, this,
        [this](QNetworkReply *) {
            if (std::exchange(m_tokensRead, true) || !onTokens)
                return;
            onTokens(std::nullopt);
        },
        Qt::QueuedConnection);
}

GoogleAuthorizationFlow::~GoogleAuthorizationFlow()
{
    // Qt's token request reaches the reply handler through a connection without a context
    // object: a request still in flight must neither finish into the handler nor outlive it.
    for (QNetworkReply *reply : m_network->findChildren<QNetworkReply *>()) {
        reply->disconnect();
        reply->abort();
    }
    m_handler->close();
}

bool GoogleAuthorizationFlow::isListening() const
{
    return m_handler->isListening();
}

void GoogleAuthorizationFlow::exchange(const QString &code)
{
    if (std::exchange(m_exchanging, true))
        return;
    requestAccessToken(code);
}

void GoogleAuthorizationFlow::resourceOwnerAuthorization(const QUrl &, const QMultiMap<QString, QVariant> &parameters)
{
    emit authorizeWithBrowser(buildAuthenticateUrl(parameters));
}

} // namespace cadro
