/*
 * Answers the two halves of an authorization-code sign-in over HTTP and checks that they belong
 * together. authorize() keeps the browser's query and the code it hands out; token() then compares
 * the client's form with both, so a token request that no authorization came before is refused.
 * The public `answer` steers both handlers: authorize() picks the redirect from it, and token()
 * reads it again to refuse the code or leave out the ID token.
 */
#include "tests/support/oauth/FakeOAuthProvider.h"

#include "tests/support/fake/CannedRoutes.h"

#include <QCryptographicHash>
#include <QJsonObject>

namespace cadro::test {
namespace {

// The form an S256 challenge takes: the 32 bytes of a SHA-256 hash become 43 characters, without
// the "=" that plain Base64 would add. With the padding left on, no client's challenge would
// compare equal.
QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QHttpServerResponse json(const QJsonObject &object, QHttpServerResponder::StatusCode status)
{
    return QHttpServerResponse(object, status);
}

} // namespace

FakeOAuthProvider::FakeOAuthProvider(QObject *parent) : QObject(parent)
{
    m_server.route(QStringLiteral("/authorize"), QHttpServerRequest::Method::Get,
                   [this](const QHttpServerRequest &request) { return authorize(request); });
    m_server.route(QStringLiteral("/token"), QHttpServerRequest::Method::Post,
                   [this](const QHttpServerRequest &request) { return token(request); });
    // Port 0 lets the system pick a free one, so providers in parallel test runs do not collide.
    // The two address methods build on the port kept here.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl FakeOAuthProvider::authorizeUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/authorize").arg(m_port));
}

QUrl FakeOAuthProvider::tokenUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/token").arg(m_port));
}

// Leaving the claim out is not the same as an empty name: an empty string still puts "name" in the
// token.
QString FakeOAuthProvider::idTokenFor(const std::optional<QString> &name)
{
    QJsonObject claims{{"iss", "https://accounts.example.test"}, {"sub", "1234"}, {"email", "ada@example.test"}};
    if (name)
        claims.insert("name", *name);
    return localIdentityToken(claims);
}

QHttpServerResponse FakeOAuthProvider::authorize(const QHttpServerRequest &request)
{
    // Kept whole, for token() reads the challenge, its method and the redirect address from it. A
    // second authorization replaces the first, whose verifier then no longer matches.
    lastAuthorization = request.query();
    QUrl redirect(lastAuthorization.queryItemValue("redirect_uri", QUrl::FullyDecoded));
    const QString state = lastAuthorization.queryItemValue("state", QUrl::FullyDecoded);
    QUrlQuery back;
    switch (answer) {
    case Answer::deny:
        back.addQueryItem("error", "access_denied");
        back.addQueryItem("state", state);
        break;
    case Answer::fail:
        back.addQueryItem("error", "server_error");
        back.addQueryItem("state", state);
        break;
    // These four look alike to the browser but for the state. What sets grantNoId and refuseCode
    // apart happens in token().
    case Answer::wrongState:
    case Answer::grant:
    case Answer::grantNoId:
    case Answer::refuseCode:
        // A code with characters that must survive the round trip.
        m_code = QStringLiteral("c0de/+=%1").arg(tokenRequests);
        // Encoded by hand because QUrlQuery leaves a "+" as it is, and a client that decodes forms
        // would read it as a space. Before the first token request the code is "c0de/+=0", encoded
        // here as "c0de%2F%2B%3D0".
        back.addQueryItem("code", QString::fromLatin1(QUrl::toPercentEncoding(m_code)));
        back.addQueryItem("state", answer == Answer::wrongState ? QStringLiteral("not-the-state") : state);
        break;
    }
    redirect.setQuery(back);
    QHttpServerResponse response(QHttpServerResponder::StatusCode::Found);
    response.addHeader("Location", redirect.toEncoded());
    return response;
}

QHttpServerResponse FakeOAuthProvider::token(const QHttpServerRequest &request)
{
    // Counted before the checks, so refused requests count too.
    ++tokenRequests;
    const QUrlQuery form(QString::fromUtf8(request.body()));
    const auto field = [&form](const char *name) { return form.queryItemValue(name, QUrl::FullyDecoded); };
    const QByteArray challenge = lastAuthorization.queryItemValue("code_challenge").toLatin1();
    const QByteArray expected = base64Url(QCryptographicHash::hash(field("code_verifier").toLatin1(),
                                                                   QCryptographicHash::Sha256));
    // Set whatever the other checks say, so a test can tell a PKCE mismatch from a refusal for
    // another reason.
    verifierMatched = !challenge.isEmpty() && expected == challenge
        && lastAuthorization.queryItemValue("code_challenge_method") == QLatin1String("S256");
    const bool valid = *verifierMatched && field("grant_type") == QLatin1String("authorization_code")
        && field("code") == m_code && field("client_id") == expectedClientId
        && field("client_secret") == expectedClientSecret
        && field("redirect_uri") == lastAuthorization.queryItemValue("redirect_uri", QUrl::FullyDecoded);
    // A failed check and a scripted refusal get the same answer, so the client cannot tell them
    // apart; verifierMatched helps the test to.
    if (!valid || answer == Answer::refuseCode)
        return json({{"error", "invalid_grant"}}, QHttpServerResponder::StatusCode::BadRequest);

    QJsonObject tokens{{"access_token", "at-1"}, {"expires_in", 3599}, {"token_type", "Bearer"},
                       {"scope", "openid email profile"}};
    if (answer != Answer::grantNoId)
        tokens.insert("id_token", idTokenFor(name));
    return json(tokens, QHttpServerResponder::StatusCode::Ok);
}

} // namespace cadro::test
