#pragma once

#include "CadroCore/api/APIError.h"
#include "CadroCore/api/APIRequest.h"
#include "CadroCore/api/AuthRecords.h"
#include "CadroCore/api/ClientIdentity.h"
#include "CadroCore/api/HTTPMethod.h"
#include "CadroCore/api/JsonBody.h"
#include "CadroCore/api/TokenStore.h"
#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/common/Expected.h"
#include "CadroCore/json/JsonCodec.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <utility>

class QNetworkAccessManager;

namespace cadro {

class RefreshFlight;

// How one REST call is made, beyond its method, path, query and body.
struct APICallOptions {
    // Sends the stored access token and recovers once from a refused one.
    bool authenticated = true;
    // Called with the raw body of a failed answer just before the call fails with `http`.
    std::function<void(const QByteArray &body)> errorBodyObserver = {};
    // Cancelling aborts the transfer; the call then fails with `network`.
    CancellationToken cancellation = {};
};

// The one HTTP client of the service's REST API.
//
// Every call builds its request (address, query, JSON body, identity headers, 60 s
// timeout), attaches the stored access token when it is authenticated, and ends with the
// answer's body or an APIError. An authenticated call refused for its credentials is
// recovered once: at most one POST "/auth/refresh" runs per credential generation, shared
// by every call that needs it, and the refused call is retried exactly once.
//
// Execution: the client lives on the main thread and its coroutines run on the main
// thread's event loop, which is its serial executor. Code between two co_awaits runs
// without interruption by any other operation of the client, so reading the generation
// and starting or joining the refresh are atomic by construction. Token reads are awaited
// (the first one may wait for the keyring; later ones answer at once from what the store
// knows), so the generation is compared again after each. After every co_await the code
// checks that the client still exists before touching it.
class APIClient : public QObject {
    Q_OBJECT
public:
    using CallOptions = APICallOptions;

    class RefreshResult {
    public:
        enum class Kind { Failed, Refreshed, Rejected };
        static RefreshResult failed(APIError error) { return RefreshResult(Kind::Failed, std::move(error)); }
        static RefreshResult refreshed() { return RefreshResult(Kind::Refreshed); }
        static RefreshResult rejected() { return RefreshResult(Kind::Rejected); }

        Kind kind() const { return m_kind; }
        // The failure of a `Failed` refresh.
        const std::optional<APIError> &error() const { return m_error; }
        bool operator==(const RefreshResult &) const = default;

    private:
        explicit RefreshResult(Kind kind, std::optional<APIError> error = std::nullopt)
            : m_kind(kind), m_error(std::move(error)) {}
        Kind m_kind;
        std::optional<APIError> m_error;
    };

    // `baseURL` is the environment's REST base without a trailing slash. `network` performs
    // the transfers and must outlive the client (the application passes its shared one).
    // Construction sends nothing.
    APIClient(QUrl baseURL, std::shared_ptr<TokenStore> tokenStore, QNetworkAccessManager *network,
              ClientIdentity identity, QObject *parent = nullptr);
    ~APIClient() override;

    const QUrl &baseURL() const { return m_baseURL; }
    // The token store, readable by the authentication service (whether tokens are stored).
    // A token read that fails makes an authenticated call fail as `unauthorized` before
    // anything is sent, and never counts as "no token": nothing stored is forgotten for it.
    TokenStore &tokenStore() const { return *m_tokenStore; }
    const ClientIdentity &identity() const { return m_identity; }

    // --- Calls -------------------------------------------------------------------------

    // The raw body of a 2xx answer (empty for an empty body), or the call's failure.
    QCoro::Task<Expected<QByteArray, APIError>> data(HTTPMethod method, QString path, QueryItems query = {},
                                                     JsonBody body = {}, CallOptions options = {});

    // The answer decoded as T; an empty body reads as "{}".
    template <class T>
    QCoro::Task<Expected<T, APIError>> request(HTTPMethod method, QString path, QueryItems query = {},
                                              JsonBody body = {}, CallOptions options = {})
    {
        auto answer = co_await data(method, std::move(path), std::move(query), std::move(body), std::move(options));
        if (!answer)
            co_return Unexpected{answer.error()};
        co_return decodeBody<T>(*answer);
    }

    // The call's outcome without its body.
    QCoro::Task<Expected<void, APIError>> send(HTTPMethod method, QString path, QueryItems query = {},
                                               JsonBody body = {}, CallOptions options = {});

    // How every caller reads a 2xx body: an empty body as "{}", the shared decoder, and
    // `decoding` with the decoder's description on failure.
    template <class T>
    static Expected<T, APIError> decodeBody(const QByteArray &body)
    {
        auto decoded = json::decode<T>(body.isEmpty() ? QByteArrayLiteral("{}") : body);
        if (!decoded)
            return Unexpected{APIError::decoding(decoded.error().message)};
        return std::move(*decoded);
    }

    // One server-given id or other piece as a single path segment: every character
    // outside the unreserved set is percent-encoded, so "/", "?" and "#" cannot change the
    // address. Empty, "." and ".." stay as they are and make the request fail to build.
    static QString pathSegment(const QString &piece);

    // --- Building blocks, also used directly by the unauthenticated sign-in flows -------

    // A complete request, or `network` ("Invalid URL for " + path) when the address
    // cannot be formed (including an empty, "." or ".." path segment), or `decoding`
    // ("Encoding failed: ...") when the body cannot be encoded.
    Expected<APIRequest, APIError> makeRequest(HTTPMethod method, const QString &path, const QueryItems &query = {},
                                               const JsonBody &body = {}) const;

    // Sends a built request with an optional bearer token. Any HTTP status comes back;
    // only a failed transfer or a non-HTTP answer fails, with `network`.
    QCoro::Task<Expected<HTTPResponse, APIError>> perform(APIRequest request, std::optional<QString> accessToken,
                                                          CancellationToken cancellation = {});

    // --- Credentials ---------------------------------------------------------------------

    // The credential generation: changes whenever a session is installed or forgotten.
    quint64 generation() const { return m_generation; }

    // Adopts the tokens of a new session: invalidates, forgets the previous pair, then
    // saves the record. Returns the new generation. A failed save clears the store
    // (unless another session was installed or forgotten meanwhile).
    QCoro::Task<Expected<quint64, TokenStoreError>> storeTokens(std::optional<AuthTokens> tokens);
    // Invalidates and forgets the stored tokens at once. Never fails.
    void clearTokens();
    // Forgets the session locally at once, then tells the server (outcome ignored).
    QCoro::Task<> logout();
    // Advances the generation and cancels the refresh in flight, if any.
    void invalidate();

    // The refresh for `generation`, joining the one in flight for it when there is one.
    QCoro::Task<RefreshResult> refresh(quint64 generation);

    // --- Session expiry ------------------------------------------------------------------

    // A session that still counted turned out to be over. The signal holds at most one
    // expiry: when it is raised with nobody connected to `sessionExpired`, it is kept until
    // takePendingExpiry(), and a further one merges with it. A listener connects first,
    // then calls takePendingExpiry() once to see what it missed.
    bool hasPendingExpiry() const { return m_pendingExpiry; }
    bool takePendingExpiry() { return std::exchange(m_pendingExpiry, false); }

signals:
    void sessionExpired();

private:
    // One refresh; run only by refresh(), inside its flight.
    QCoro::Task<RefreshResult> performRefresh(quint64 generation, CancellationToken cancellation);
    QCoro::Task<Expected<QByteArray, APIError>> recover(APIRequest request, quint64 generation,
                                                        std::optional<QString> sentToken, HTTPResponse refused,
                                                        CallOptions options);
    // Invalidates, clears the store and raises one expiry.
    void expireSession();
    void raiseExpiry();

    QUrl m_baseURL;
    std::shared_ptr<TokenStore> m_tokenStore;
    QPointer<QNetworkAccessManager> m_network;
    ClientIdentity m_identity;
    std::shared_ptr<RefreshFlight> m_refresh;
    quint64 m_generation = 0;
    bool m_pendingExpiry = false;
};

} // namespace cadro
