#include "CadroCore/api/APIClient.h"

#include "CadroCore/api/ErrorBody.h"
#include "CadroCore/api/RefreshFlight.h"
#include "CadroCore/api/LogoutRequest.h"
#include "CadroCore/api/RefreshTokenRequest.h"
#include "CadroCore/api/ReplyEnd.h"

#include <QCoroSignal>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace cadro {

namespace {

using namespace std::chrono_literals;

constexpr auto kRequestTimeout = 60s;
// Qt's own description of an aborted transfer, used as well when a call is cancelled
// before its transfer starts or when the client goes away under it.
const QString kCancelledMessage = QStringLiteral("Operation canceled");

bool isSuccess(int status) { return status >= 200 && status <= 299; }

// A refusal that a refresh may cure: 401, or 403 for any reason but a missing full account.
bool isCredentialRefusal(int status, const std::optional<QString> &code)
{
    return status == 401 || (status == 403 && code.value_or(QString()) != QLatin1String("registration_required"));
}

bool isRecoverablePath(const QString &path)
{
    return path != QLatin1String("/auth/refresh") && path != QLatin1String("/auth/social/exchange");
}

// Errors Qt reports alongside a complete HTTP answer (4xx and 5xx statuses). Everything
// else means the transfer itself failed.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return error == QNetworkReply::NoError || (code >= 201 && code <= 299)
        || error == QNetworkReply::ProtocolInvalidOperationError || (code >= 401 && code <= 499);
}

// A path segment that would name something other than itself once resolved.
bool isUnsafeSegment(QStringView segment)
{
    const QString decoded = QUrl::fromPercentEncoding(segment.toUtf8());
    return decoded.isEmpty() || decoded == QLatin1String(".") || decoded == QLatin1String("..");
}

// Starts the transfer with the access manager's own verb where it has one, so that
// non-HTTP answers (a file: base, say) come back as such rather than as an unknown verb.
QNetworkReply *startTransfer(QNetworkAccessManager &network, HTTPMethod method, const QNetworkRequest &request,
                    const std::optional<QByteArray> &body)
{
    const QByteArray bytes = body.value_or(QByteArray());
    switch (method) {
    case HTTPMethod::Get:
        return body ? network.sendCustomRequest(request, "GET", bytes) : network.get(request);
    case HTTPMethod::Post:
        return network.post(request, bytes);
    case HTTPMethod::Put:
        return network.put(request, bytes);
    case HTTPMethod::Delete:
        return body ? network.sendCustomRequest(request, "DELETE", bytes) : network.deleteResource(request);
    case HTTPMethod::Patch:
        break;
    }
    return network.sendCustomRequest(request, wireName(method), bytes);
}

// Deletes the reply once the coroutine is done with it, unless Qt already has.
struct ReplyGuard {
    QPointer<QNetworkReply> reply;
    ~ReplyGuard()
    {
        if (reply)
            reply->deleteLater();
    }
};

// What an exchange settles by itself: the client gone while it was out, a transport
// failure, or success. None for an HTTP failure, which the caller looks into.
std::optional<Expected<QByteArray, APIError>> settle(bool clientAlive, Expected<HTTPResponse, APIError> &answer)
{
    if (!clientAlive)
        return Expected<QByteArray, APIError>(Unexpected{APIError::network(kCancelledMessage)});
    if (!answer)
        return Expected<QByteArray, APIError>(Unexpected{answer.error()});
    if (isSuccess(answer->status))
        return Expected<QByteArray, APIError>(std::move(answer->body));
    return std::nullopt;
}

// An HTTP failure that is no refusal to recover from: its body goes to the caller's
// observer, and the error carries the server's detail and code.
Unexpected<APIError> httpFailure(const HTTPResponse &answer, const ErrorBody &error, const APICallOptions &options)
{
    if (options.errorBodyObserver)
        options.errorBodyObserver(answer.body);
    return Unexpected{APIError::http(answer.status, error.detail, error.code)};
}

} // namespace

APIClient::APIClient(QUrl baseURL, std::shared_ptr<TokenStore> tokenStore, QNetworkAccessManager *network,
                     ClientIdentity identity, QObject *parent)
    : QObject(parent), m_baseURL(std::move(baseURL)), m_tokenStore(std::move(tokenStore)), m_network(network),
      m_identity(std::move(identity))
{
}

APIClient::~APIClient()
{
    // A refresh still in flight must not outlive the client's credentials.
    if (m_refresh)
        m_refresh->cancel();
}

QString APIClient::pathSegment(const QString &piece)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(piece));
}

Expected<APIRequest, APIError> APIClient::makeRequest(HTTPMethod method, const QString &path,
                                                      const QueryItems &query, const JsonBody &body) const
{
    const auto invalid = [&] { return Unexpected{APIError::network(QStringLiteral("Invalid URL for ") + path)}; };

    const QString relative = path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
    for (QStringView segment : QStringView(relative).split(QLatin1Char('/')))
        if (isUnsafeSegment(segment))
            return invalid();

    QUrl url = m_baseURL;
    // Tolerant mode percent-encodes what a path may not hold (spaces, "?", "#") and keeps
    // the escapes that pathSegment() already made.
    url.setPath(m_baseURL.path(QUrl::FullyEncoded) + QLatin1Char('/') + relative, QUrl::TolerantMode);
    if (!query.isEmpty()) {
        QByteArray text;
        for (const auto &[name, value] : query) {
            if (!text.isEmpty())
                text += '&';
            text += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
        }
        url.setQuery(QString::fromLatin1(text), QUrl::StrictMode);
    }
    if (!url.isValid() || url.isRelative() || !m_baseURL.isValid())
        return invalid();

    QNetworkRequest request(url);
    request.setTransferTimeout(int(std::chrono::milliseconds(kRequestTimeout).count()));
    // Redirects are followed only within the service's own origin, so that a bearer token
    // never travels to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setRawHeader("Accept", "application/json");
    m_identity.apply(request);

    APIRequest built{.method = method, .path = path, .request = request, .body = std::nullopt};
    if (body.encodingError())
        return Unexpected{APIError::decoding(QStringLiteral("Encoding failed: ") + *body.encodingError())};
    if (body.bytes()) {
        built.body = *body.bytes();
        built.request.setRawHeader("Content-Type", "application/json");
    }
    return built;
}

QCoro::Task<Expected<HTTPResponse, APIError>> APIClient::perform(APIRequest request,
                                                                 std::optional<QString> accessToken,
                                                                 CancellationToken cancellation)
{
    if (cancellation.isCancelled() || !m_network)
        co_return Unexpected{APIError::network(kCancelledMessage)};

    QNetworkRequest wire = request.request;
    if (accessToken)
        wire.setRawHeader("Authorization", "Bearer " + accessToken->toUtf8());

    QNetworkReply *reply = startTransfer(*m_network, request.method, wire, request.body);
    ReplyGuard guard{reply};
    if (const CancellationState *notifier = cancellation.notifier()) {
        // Queued, so that cancelling never re-enters a coroutine from inside the caller.
        QObject::connect(notifier, &CancellationState::cancelled, reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }

    co_await ReplyEnd{reply};
    if (!guard.reply)
        co_return Unexpected{APIError::network(kCancelledMessage)};

    if (!isHttpStatusError(reply->error()))
        co_return Unexpected{APIError::network(reply->errorString())};
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        co_return Unexpected{APIError::network(QStringLiteral("Invalid response"))};
    co_return HTTPResponse{.body = reply->readAll(), .status = status.toInt()};
}

QCoro::Task<Expected<QByteArray, APIError>> APIClient::data(HTTPMethod method, QString path, QueryItems query,
                                                            JsonBody body, CallOptions options)
{
    auto built = makeRequest(method, path, query, body);
    if (!built)
        co_return Unexpected{built.error()};

    const quint64 generation = m_generation;
    QPointer<APIClient> self(this);
    std::optional<QString> token;
    if (options.authenticated) {
        // Answered at once once the store knows the pair; only the first read waits.
        auto stored = co_await m_tokenStore->read();
        if (!self)
            co_return Unexpected{APIError::network(kCancelledMessage)};
        // The keyring could not be read: nothing is sent, and nothing stored is touched.
        if (!stored)
            co_return Unexpected{APIError::unauthorized()};
        token = stored->accessToken;
    }

    auto answer = co_await perform(*built, token, options.cancellation);
    if (auto settled = settle(!self.isNull(), answer))
        co_return std::move(*settled);

    const ErrorBody refused = ErrorBody::read(answer->body);
    if (options.authenticated && isCredentialRefusal(answer->status, refused.code) && isRecoverablePath(path)) {
        auto recovered = co_await recover(std::move(*built), generation, std::move(token), std::move(*answer),
                                          std::move(options));
        co_return recovered;
    }
    co_return httpFailure(*answer, refused, options);
}

QCoro::Task<Expected<void, APIError>> APIClient::send(HTTPMethod method, QString path, QueryItems query,
                                                      JsonBody body, CallOptions options)
{
    auto answer = co_await data(method, std::move(path), std::move(query), std::move(body), std::move(options));
    if (!answer)
        co_return Unexpected{answer.error()};
    co_return Expected<void, APIError>{};
}

QCoro::Task<Expected<QByteArray, APIError>> APIClient::recover(APIRequest request, quint64 generation,
                                                               std::optional<QString> sentToken,
                                                               HTTPResponse refused, CallOptions options)
{
    const ErrorBody first = ErrorBody::read(refused.body);

    QPointer<APIClient> self(this);
    const auto stored = co_await m_tokenStore->read();
    if (!self)
        co_return Unexpected{APIError::network(kCancelledMessage)};
    // Nothing to recover with, or nothing known to recover with: what is stored stays.
    if (!stored || (!sentToken && !stored->refreshToken))
        co_return Unexpected{APIError::http(refused.status, first.detail, first.code)};
    // The credentials were replaced or forgotten while the request was out.
    if (m_generation != generation)
        co_return Unexpected{APIError::unauthorized(first.detail)};

    std::optional<QString> retryToken = stored->accessToken;
    if (!retryToken || retryToken == sentToken) {
        const RefreshResult result = co_await refresh(generation);
        if (!self || m_generation != generation)
            co_return Unexpected{APIError::unauthorized(first.detail)};
        switch (result.kind()) {
        case RefreshResult::Kind::Failed:
            co_return Unexpected{*result.error()};
        case RefreshResult::Kind::Rejected:
            co_return Unexpected{APIError::unauthorized(first.detail)};
        case RefreshResult::Kind::Refreshed: {
            const auto refreshed = co_await m_tokenStore->read();
            if (!self || m_generation != generation || !refreshed || !refreshed->accessToken)
                co_return Unexpected{APIError::unauthorized(first.detail)};
            retryToken = refreshed->accessToken;
            break;
        }
        }
    }
    // Otherwise another call of this generation already installed newer tokens: retry at once.

    auto retried = co_await perform(std::move(request), retryToken, options.cancellation);
    if (auto settled = settle(!self.isNull(), retried))
        co_return std::move(*settled);

    const ErrorBody second = ErrorBody::read(retried->body);
    if (isCredentialRefusal(retried->status, second.code)) {
        if (m_generation == generation)
            expireSession();
        co_return Unexpected{APIError::unauthorized(second.detail)};
    }
    co_return httpFailure(*retried, second, options);
}

QCoro::Task<APIClient::RefreshResult> APIClient::refresh(quint64 generation)
{
    if (m_generation != generation)
        co_return RefreshResult::rejected();

    if (m_refresh && m_refresh->generation() == generation) {
        // Join the refresh in flight; the flight is kept alive by this reference.
        const std::shared_ptr<RefreshFlight> flight = m_refresh;
        if (!flight->isFinished())
            co_await qCoro(flight.get(), &RefreshFlight::finished);
        co_return flight->result();
    }

    const auto flight = std::make_shared<RefreshFlight>(generation);
    m_refresh = flight;
    QPointer<APIClient> self(this);
    RefreshResult result = co_await performRefresh(generation, flight->cancellation());
    if (self && m_refresh == flight)
        m_refresh.reset();
    flight->finish(result);
    co_return result;
}

QCoro::Task<APIClient::RefreshResult> APIClient::performRefresh(quint64 generation, CancellationToken cancellation)
{
    QPointer<APIClient> self(this);
    const auto stored = co_await m_tokenStore->read();
    if (!self || m_generation != generation)
        co_return RefreshResult::rejected();
    // Unreadable is not absent: the session stays stored for a later attempt.
    if (!stored)
        co_return RefreshResult::failed(APIError::unauthorized());
    const std::optional<QString> refreshToken = stored->refreshToken;
    if (!refreshToken) {
        expireSession();
        co_return RefreshResult::rejected();
    }

    auto built = makeRequest(HTTPMethod::Post, QStringLiteral("/auth/refresh"), {},
                             JsonBody::of(RefreshTokenRequest{*refreshToken}));
    if (!built)
        co_return RefreshResult::failed(built.error());

    auto answer = co_await perform(std::move(*built), std::nullopt, cancellation);
    if (!self)
        co_return RefreshResult::rejected();
    if (!answer)
        co_return RefreshResult::failed(answer.error());
    // The credentials this refresh was for no longer count: change nothing.
    if (m_generation != generation)
        co_return RefreshResult::rejected();

    if (answer->status == 400 || answer->status == 401) {
        expireSession();
        co_return RefreshResult::rejected();
    }
    if (!isSuccess(answer->status)) {
        const ErrorBody error = ErrorBody::read(answer->body);
        co_return RefreshResult::failed(APIError::http(answer->status, error.detail, error.code));
    }

    auto response = decodeBody<AuthResponse>(answer->body);
    if (!response || !response->auth || !response->auth->accessToken) {
        expireSession();
        co_return RefreshResult::rejected();
    }
    // An answer without a refresh token keeps the stored one; the generation stays, so
    // calls of this generation refused later find the new access token and retry at once.
    const auto saved = co_await m_tokenStore->saveTokens(response->auth);
    if (!self || m_generation != generation)
        co_return RefreshResult::rejected();
    if (!saved) {
        expireSession();
        co_return RefreshResult::rejected();
    }
    co_return RefreshResult::refreshed();
}

QCoro::Task<Expected<quint64, TokenStoreError>> APIClient::storeTokens(std::optional<AuthTokens> tokens)
{
    invalidate();
    const quint64 generation = m_generation;
    // Kept by the coroutine: the store's calls finish even if the client goes away.
    const std::shared_ptr<TokenStore> store = m_tokenStore;
    QPointer<APIClient> self(this);
    // A new session replaces both tokens: nothing of the previous pair may survive a
    // record that lacks one of them.
    co_await store->clear();
    const auto saved = co_await store->saveTokens(std::move(tokens));
    if (!saved) {
        // Only while no other session was installed or forgotten meanwhile.
        if (self && m_generation == generation)
            co_await store->clear();
        co_return Unexpected{saved.error()};
    }
    co_return generation;
}

void APIClient::clearTokens()
{
    invalidate();
    // The store forgets the pair at once; the keyring follows on its own thread.
    m_tokenStore->clear();
}

void APIClient::invalidate()
{
    ++m_generation;
    if (auto flight = std::exchange(m_refresh, nullptr))
        flight->cancel();
}

QCoro::Task<> APIClient::logout()
{
    std::optional<StoredTokens> stored = m_tokenStore->known();
    if (!stored) {
        QPointer<APIClient> self(this);
        auto read = co_await m_tokenStore->read();
        if (!self)
            co_return;
        if (read)
            stored = std::move(*read);
    }
    // Forgotten locally before anything is sent, whatever the server says.
    clearTokens();
    if (!stored || stored->isEmpty())
        co_return;

    auto built = makeRequest(HTTPMethod::Post, QStringLiteral("/auth/logout"), {},
                             JsonBody::of(LogoutRequest{stored->refreshToken}));
    if (!built)
        co_return;
    co_await perform(std::move(*built), stored->accessToken);
}

void APIClient::expireSession()
{
    clearTokens();
    raiseExpiry();
}

void APIClient::raiseExpiry()
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&APIClient::sessionExpired);
    if (isSignalConnected(signal))
        emit sessionExpired();
    else
        m_pendingExpiry = true;
}

} // namespace cadro
