/*
 * Maps each practice operation to one HTTP request and its typed answer. Most methods build a path
 * and a JSON body and hand both to the guarded helpers, returning that task as it is. Two need
 * more work after the transfer: the voice preview checks and decodes its audio, and finishing a
 * session goes through postWithRetry under a rule set up here, then decodes the feedback. Failures
 * come back as APIError inside Expected, so a caller tests the result before using it.
 */
#include "CadroCore/practice/PracticeAPI.h"

#include "CadroCore/api/GuardedCall.h"
#include "CadroCore/api/RetriedPost.h"
#include "CadroCore/api/RetryAfterHint.h"
#include "CadroCore/json/JsonParse.h"
#include "CadroCore/practice/StrictBase64.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <limits>

namespace cadro {

namespace {

using std::chrono::milliseconds;

// The finish call's body: {"duration_seconds": n}.
struct FinishBody {
    qint64 durationSeconds = 0;
    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(FinishBody, durationSeconds)}; }
};

// Only the id is encoded; the prefix goes in as written, so it must already be a valid path and
// end with a slash.
QString withId(const char *prefix, const QString &id)
{
    return QLatin1String(prefix) + APIClient::pathSegment(id);
}

// A coroutine whose parameters are taken by value: its frame then owns the client pointer and the
// body while it is suspended, when the PracticeAPI and the caller's strings may be gone. A
// reference parameter here could dangle.
QCoro::Task<Expected<PracticeAPI::VoicePreview, APIError>> requestPreview(QPointer<APIClient> api, JsonBody body)
{
    auto response = co_await guarded::request<PracticeAPI::PreviewResponse>(
        std::move(api), HTTPMethod::Post, QStringLiteral("/practice/voices/preview"), std::move(body));
    // A failed request keeps its own error; only an answer that arrived goes on to the audio
    // check.
    if (!response)
        co_return Unexpected{response.error()};
    co_return PracticeAPI::readPreview(*response);
}

// Everything the retries need is passed by value, for the same reason as in requestPreview: this
// coroutine can stay suspended for many seconds, across several attempts and waits.
QCoro::Task<Expected<PracticeFeedback, APIError>> finishWithRetry(QPointer<APIClient> api,
                                                                  std::shared_ptr<LiveClock> clock, QString path,
                                                                  JsonBody body, CancellationToken cancellation)
{
    RetryRule rule;
    rule.retryable = &isRetryablePracticeFinishError;
    rule.budget = PracticeAPI::finishRetryBudget;
    rule.readRetryAfter = &PracticeAPI::readRetryAfter;
    // The attempt number is left unused, so waits do not grow from one attempt to the next; they
    // depend on the server's hint and the time left. The lambda captures nothing, so the rule can
    // be moved without tying it to this frame.
    rule.wait = [](int, std::optional<qint64> retryAfterMs, LiveClock::Duration remaining) {
        return PracticeAPI::finishRetryWait(retryAfterMs, remaining);
    };
    auto answer = co_await postWithRetry(std::move(api), std::move(clock), std::move(path), std::move(body),
                                         std::move(rule), std::move(cancellation));
    if (!answer)
        co_return Unexpected{answer.error()};
    // Decoding comes after the retry loop has ended, so an answer with an unreadable body is
    // reported as a failure and does not cause another POST.
    auto read = APIClient::decodeBody<PracticeFeedbackAnswer>(*answer);
    if (!read)
        co_return Unexpected{read.error()};
    // The feedback arrives in a wrapper, PracticeFeedbackAnswer; callers get just the value inside
    // it.
    co_return read->value();
}

} // namespace

// The client is not owned: the QPointer turns null when the APIClient is destroyed, while the
// clock is kept alive by shared ownership.
PracticeAPI::PracticeAPI(APIClient *api, std::shared_ptr<LiveClock> clock) : m_api(api), m_clock(std::move(clock)) {}

QCoro::Task<Expected<QList<PracticeScenario>, APIError>> PracticeAPI::scenarios() const
{
    return guarded::request<QList<PracticeScenario>>(m_api, HTTPMethod::Get, QStringLiteral("/practice/scenarios"), {});
}

QCoro::Task<Expected<PracticeScenario, APIError>>
PracticeAPI::createScenario(const PracticeScenarioInput &input) const
{
    // The body is built from the input before the task is returned to the caller, and this method
    // does not itself suspend.
    return guarded::request<PracticeScenario>(m_api, HTTPMethod::Post, QStringLiteral("/practice/scenarios"),
                                           JsonBody::of(input));
}

QCoro::Task<Expected<PracticeScenario, APIError>>
PracticeAPI::updateScenario(const QString &id, const PracticeScenarioUpdate &update) const
{
    return guarded::request<PracticeScenario>(m_api, HTTPMethod::Patch, withId("/practice/scenarios/", id),
                                           JsonBody::of(update));
}

QCoro::Task<Expected<void, APIError>> PracticeAPI::deleteScenario(const QString &id) const
{
    return guarded::send(m_api, HTTPMethod::Delete, withId("/practice/scenarios/", id));
}

QCoro::Task<Expected<QList<PracticePersonality>, APIError>> PracticeAPI::personalities() const
{
    return guarded::request<QList<PracticePersonality>>(m_api, HTTPMethod::Get,
                                                     QStringLiteral("/practice/personalities"), {});
}

QCoro::Task<Expected<PracticePersonality, APIError>>
PracticeAPI::createPersonality(const PracticePersonalityInput &input) const
{
    return guarded::request<PracticePersonality>(m_api, HTTPMethod::Post, QStringLiteral("/practice/personalities"),
                                              JsonBody::of(input));
}

QCoro::Task<Expected<PracticePersonality, APIError>>
PracticeAPI::updatePersonality(const QString &id, const PracticePersonalityUpdate &update) const
{
    return guarded::request<PracticePersonality>(m_api, HTTPMethod::Patch, withId("/practice/personalities/", id),
                                              JsonBody::of(update));
}

QCoro::Task<Expected<void, APIError>> PracticeAPI::deletePersonality(const QString &id) const
{
    return guarded::send(m_api, HTTPMethod::Delete, withId("/practice/personalities/", id));
}

QCoro::Task<Expected<PracticeVoiceCatalog, APIError>> PracticeAPI::voiceCatalog() const
{
    return guarded::request<PracticeVoiceCatalog>(m_api, HTTPMethod::Get, QStringLiteral("/practice/voices"), {});
}

QCoro::Task<Expected<PracticeAPI::VoicePreview, APIError>> PracticeAPI::previewVoice(const QString &provider,
                                                                                     const QString &voiceID) const
{
    // Goes through requestPreview rather than straight to guarded::request, because a well-formed
    // JSON answer can still carry unusable audio.
    return requestPreview(m_api, JsonBody::of(PreviewBody{provider, voiceID}));
}

QCoro::Task<Expected<PracticeVoice, APIError>> PracticeAPI::savePreset(const QString &provider,
                                                                       const QString &voiceID) const
{
    return guarded::request<PracticeVoice>(m_api, HTTPMethod::Post, QStringLiteral("/practice/voice-presets"),
                                        JsonBody::of(PreviewBody{provider, voiceID}));
}

QCoro::Task<Expected<void, APIError>> PracticeAPI::deletePreset(const QString &presetID) const
{
    return guarded::send(m_api, HTTPMethod::Delete, withId("/practice/voice-presets/", presetID));
}

QCoro::Task<Expected<PracticeSessionCreated, APIError>>
PracticeAPI::createSession(const PracticeStartRequest &request) const
{
    return guarded::request<PracticeSessionCreated>(m_api, HTTPMethod::Post, QStringLiteral("/practice/sessions"),
                                                 JsonBody::of(makeCreateBody(request)));
}

QCoro::Task<Expected<PracticeFeedback, APIError>>
PracticeAPI::finishSession(const QString &id, qint64 durationSeconds, CancellationToken cancellation) const
{
    // A negative duration is raised to 0 before the body is built, so -5 is sent as 0. The body is
    // made once, ahead of the retries, so the duration is not measured again for later attempts.
    return finishWithRetry(m_api, m_clock, withId("/practice/sessions/", id) + QStringLiteral("/finish"),
                           JsonBody::of(FinishBody{std::max<qint64>(durationSeconds, 0)}), std::move(cancellation));
}

// Translates the user's choices into the fields of the request. For a built-in with id "x",
// personality is "x" and personalityId stays unset; for the user's own with that id, personality
// is "custom" and personalityId is "x".
PracticeAPI::CreateBody PracticeAPI::makeCreateBody(const PracticeStartRequest &request)
{
    CreateBody body;
    body.scenarioId = request.scenarioID;
    if (request.personality.isBuiltIn) {
        body.personality = request.personality.id;
    } else {
        body.personality = QStringLiteral("custom");
        body.personalityId = request.personality.id;
    }
    // Provider and voice id are set together or not at all; without a chosen voice both optionals
    // stay empty.
    if (request.voice) {
        body.voiceProvider = request.voice->provider;
        body.voiceId = request.voice->voiceID;
    }
    return body;
}

Expected<PracticeAPI::VoicePreview, APIError> PracticeAPI::readPreview(const PreviewResponse &response)
{
    auto audio = decodeStrictBase64(response.audioBase64);
    // Audio that decodes to nothing is refused with the same error as a bad encoding, so a
    // returned preview holds at least one byte.
    if (!audio || audio->isEmpty())
        return Unexpected{APIError::decoding(QStringLiteral("Voice preview audio is not valid base64."))};
    return VoicePreview{std::move(*audio),
                        response.mimeType.isEmpty() ? QStringLiteral("audio/mpeg") : response.mimeType};
}

std::optional<qint64> PracticeAPI::readRetryAfter(const QByteArray &errorBody)
{
    return readRetryAfterHint(errorBody, RetryHintBooleans::Ignored);
}

LiveClock::Duration PracticeAPI::finishRetryWait(std::optional<qint64> retryAfterMs, LiveClock::Duration remaining)
{
    // Compared in milliseconds first: a huge hint must not overflow the clock's nanoseconds.
    const qint64 remainingMs = std::chrono::ceil<milliseconds>(remaining).count();
    // A hint of 0 or below is treated like a missing one; using it would retry at once, in a tight
    // loop for as long as the budget lasts.
    const qint64 waitMs = (retryAfterMs && *retryAfterMs >= 1) ? *retryAfterMs : defaultRetryWait.count();
    // The wait never exceeds the time left: with no hint and 400 ms remaining, the 1000 ms default
    // is cut to 400 ms. The remaining time was rounded up, so with 1.2 ms left a hint of 2 returns
    // exactly 1.2 ms and a hint of 1 waits 1 ms.
    if (waitMs >= remainingMs)
        return remaining;
    // Below the remaining time by now, so converting to the clock's finer unit cannot overflow.
    return milliseconds(waitMs);
}

// Decides by the error's kind first, and looks at status and code only for HTTP errors. It sees no
// cancellation token, so a cancelled transfer of kind Network also counts as retryable here;
// stopping after a cancellation rests on the token given to postWithRetry.
bool isRetryablePracticeFinishError(const APIError &error)
{
    if (error.kind() == APIError::Kind::Network)
        return true;
    if (error.kind() != APIError::Kind::Http)
        return false;
    if (error.status() == 503)
        return true;
    // A 409 is retried only with one of these two codes; with another code, or none, it is final,
    // as is every HTTP status besides 503.
    return error.status() == 409
           && (error.errorCode() == u"practice_transcript_draining"
               || error.errorCode() == u"practice_generation_pending");
}

} // namespace cadro
