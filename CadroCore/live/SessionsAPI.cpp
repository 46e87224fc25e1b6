/*
 * Turns calls on sessions, saved templates and setup options into HTTP requests on an APIClient
 * and hands back the decoded answer or an APIError. The calls go out through guarded::request or
 * guarded::send, except for ending a session, which goes through postWithRetry because the server
 * may still be finalizing usage. The retry rule for that call is put together from the static
 * functions at the end, which decide which errors are worth repeating and how long to wait in
 * between.
 */
#include "CadroCore/live/SessionsAPI.h"

#include "CadroCore/api/GuardedCall.h"
#include "CadroCore/api/RetriedPost.h"
#include "CadroCore/api/RetryAfterHint.h"
#include "CadroCore/json/JsonParse.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <limits>

namespace cadro {

namespace {

using std::chrono::milliseconds;

// The "{}" body of the template use call.
struct EmptyBody {
    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields() { return std::tuple{}; }
};

QString sessionPath(const QString &id)
{
    return QStringLiteral("/sessions/") + APIClient::pathSegment(id);
}

QString savedSetupPath(const QString &id)
{
    return QStringLiteral("/saved-setups/") + APIClient::pathSegment(id);
}

// Takes its arguments by value because the coroutine frame must own them across suspensions; the
// SessionsAPI object is not needed once this has started. Decoding comes after postWithRetry has
// finished, so an unreadable answer is reported and not sent again.
QCoro::Task<Expected<SessionEndResult, APIError>> endWithRetry(QPointer<APIClient> api,
                                                               std::shared_ptr<LiveClock> clock, QString path,
                                                               JsonBody body, CancellationToken cancellation)
{
    RetryRule rule;
    rule.retryable = &SessionsAPI::isEndRetryable;
    rule.budget = SessionsAPI::endRetryDeadline;
    rule.readRetryAfter = &SessionsAPI::readRetryAfter;
    rule.wait = [](int attempt, std::optional<qint64> retryAfterMs, LiveClock::Duration) -> LiveClock::Duration {
        return SessionsAPI::endRetryDelay(attempt, retryAfterMs);
    };
    auto answer = co_await postWithRetry(std::move(api), std::move(clock), std::move(path), std::move(body),
                                         std::move(rule), std::move(cancellation));
    if (!answer)
        co_return Unexpected{answer.error()};
    co_return APIClient::decodeBody<SessionEndResult>(*answer);
}

} // namespace

SessionsAPI::SessionsAPI(APIClient *api, std::shared_ptr<LiveClock> clock) : m_api(api), m_clock(std::move(clock)) {}

// Not a coroutine itself: the path is built from `id` before the task is returned, so the
// reference need not outlive this call.
QCoro::Task<Expected<SavedSetup, APIError>> SessionsAPI::useSavedSetup(const QString &id) const
{
    return guarded::request<SavedSetup>(m_api, HTTPMethod::Post, savedSetupPath(id) + QStringLiteral("/use"),
                                     JsonBody::of(EmptyBody{}));
}

QCoro::Task<Expected<SessionCreateResponse, APIError>>
SessionsAPI::createSession(const SessionStartRequest &request) const
{
    return guarded::request<SessionCreateResponse>(m_api, HTTPMethod::Post, QStringLiteral("/sessions"),
                                                JsonBody::of(makeCreateBody(request)));
}

QCoro::Task<Expected<void, APIError>> SessionsAPI::deleteSession(const QString &id) const
{
    return guarded::send(m_api, HTTPMethod::Delete, sessionPath(id));
}

QCoro::Task<Expected<SessionEndResult, APIError>>
SessionsAPI::endSession(const QString &id, QList<TranscriptLine> transcript, CancellationToken cancellation) const
{
    return endWithRetry(m_api, m_clock, sessionPath(id) + QStringLiteral("/end"),
                        JsonBody::of(EndBody{std::move(transcript), true}), std::move(cancellation));
}

QCoro::Task<Expected<SetupOptions, APIError>> SessionsAPI::fetchSetupOptions(CancellationToken cancellation) const
{
    APICallOptions options;
    options.cancellation = std::move(cancellation);
    return guarded::request<SetupOptions>(m_api, HTTPMethod::Get, QStringLiteral("/setup-options"), {},
                                          std::move(options));
}

QCoro::Task<Expected<QList<SavedSetup>, APIError>> SessionsAPI::listSavedSetups() const
{
    return guarded::request<QList<SavedSetup>>(m_api, HTTPMethod::Get, QStringLiteral("/saved-setups"), {});
}

QCoro::Task<Expected<SavedSetup, APIError>> SessionsAPI::createSavedSetup(const SavedSetupInput &input) const
{
    return guarded::request<SavedSetup>(m_api, HTTPMethod::Post, QStringLiteral("/saved-setups"), JsonBody::of(input));
}

QCoro::Task<Expected<SavedSetup, APIError>> SessionsAPI::updateSavedSetup(const QString &id,
                                                                          const SavedSetupUpdate &update) const
{
    return guarded::request<SavedSetup>(m_api, HTTPMethod::Patch, savedSetupPath(id), JsonBody::of(update));
}

QCoro::Task<Expected<void, APIError>> SessionsAPI::deleteSavedSetup(const QString &id) const
{
    return guarded::send(m_api, HTTPMethod::Delete, savedSetupPath(id));
}

SessionsAPI::CreateBody SessionsAPI::makeCreateBody(const SessionStartRequest &request)
{
    CreateBody body;
    body.mode = request.mode();
    body.settings.language = request.language();
    body.settings.suggestionStyle = request.suggestionStyle();
    // Only "auto" is passed on; for another mode the body's languageMode keeps its default. Notes
    // and goals below are likewise set only when not empty, so an empty text or list given on
    // purpose is treated like none.
    if (request.languageMode() == u"auto")
        body.settings.languageMode = QStringLiteral("auto");
    if (!request.notes().isEmpty())
        body.settings.notes = request.notes();
    if (!request.goals.isEmpty())
        body.settings.goals = request.goals;
    return body;
}

bool SessionsAPI::isFinalizationPending(const APIError &error)
{
    if (error.kind() != APIError::Kind::Http)
        return false;
    switch (error.status()) {
    case 502:
    case 503:
    case 504:
        return true;
    // A 409 counts only with this error code or this exact detail text, so rewording the detail
    // here breaks the match. Another conflict is not retried.
    case 409:
        return error.errorCode() == u"realtime_finalization_pending"
               || error.detail() == u"Realtime usage is still being finalized. Retry session end.";
    default:
        return false;
    }
}

bool SessionsAPI::isEndRetryable(const APIError &error)
{
    // After a network failure it is unknown whether the server got the request, so one end call
    // may reach it more than once.
    return isFinalizationPending(error) || error.kind() == APIError::Kind::Network;
}

std::chrono::milliseconds SessionsAPI::endRetryDelay(int attempt, std::optional<qint64> retryAfterMs)
{
    constexpr milliseconds cap{2000};
    // A positive hint replaces the backoff but is capped: 300 waits 300 ms, 5000 waits 2000 ms.
    // Zero or a negative hint falls through to the backoff.
    if (retryAfterMs && *retryAfterMs > 0)
        return std::min(milliseconds(std::min<qint64>(*retryAfterMs, cap.count())), cap);
    // Attempts 0, 1, 2 and 3 give 250, 500, 1000 and 2000 ms; clamping to 0..3 keeps the shift
    // valid for a negative or large count.
    return std::min(milliseconds(250) * (1 << std::min(std::max(attempt, 0), 3)), cap);
}

std::optional<qint64> SessionsAPI::readRetryAfter(const QByteArray &errorBody)
{
    return readRetryAfterHint(errorBody, RetryHintBooleans::AsOneOrZero);
}

} // namespace cadro
