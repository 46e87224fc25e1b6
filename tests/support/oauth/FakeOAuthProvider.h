#pragma once

#include <QHttpServer>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

namespace cadro::test {

// An OAuth 2.0 identity provider on 127.0.0.1, as the sign-in with Google meets it: a real
// HTTP server with an authorize address that answers the browser with a redirect to the
// client's redirect address, and a token address that checks the code, the client and the
// PKCE verifier against the challenge of the authorization before it issues tokens.
class FakeOAuthProvider : public QObject {
    Q_OBJECT
public:
    // How the authorize address answers.
    enum class Answer {
        grant,       // a code, then tokens with an ID token
        grantNoId,   // a code, then tokens without an ID token
        refuseCode,  // a code, then the token request refused ("invalid_grant")
        deny,        // error "access_denied"
        fail,        // error "server_error"
        wrongState,  // a code with a state that is not the client's
    };

    static constexpr const char *clientId = "client-1.apps.test";
    static constexpr const char *clientSecret = "installed-secret";

    explicit FakeOAuthProvider(QObject *parent = nullptr);

    QUrl authorizeUrl() const;
    QUrl tokenUrl() const;

    Answer answer = Answer::grant;
    // The client the token address admits; a test of the application's own build sets the
    // build's client here.
    QString expectedClientId = QLatin1String(clientId);
    QString expectedClientSecret = QLatin1String(clientSecret);
    // The "name" claim of the ID token issued; none leaves the claim out.
    std::optional<QString> name = QStringLiteral("Ada Lovelace");

    // The query of the last authorization asked for, and whether a token request came
    // with a verifier that matched its challenge (none when no token request came).
    QUrlQuery lastAuthorization;
    std::optional<bool> verifierMatched;
    int tokenRequests = 0;

    // The ID token issued for `name`: a JWT whose signature nobody here checks.
    static QString idTokenFor(const std::optional<QString> &name);

private:
    QHttpServerResponse authorize(const QHttpServerRequest &request);
    QHttpServerResponse token(const QHttpServerRequest &request);

    QHttpServer m_server;
    quint16 m_port = 0;
    QString m_code;
};

} // namespace cadro::test
