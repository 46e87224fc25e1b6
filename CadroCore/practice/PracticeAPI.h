#pragma once

#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/APIError.h"
#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/common/Expected.h"
#include "CadroCore/common/LiveClock.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/practice/PracticeFeedback.h"
#include "CadroCore/practice/PracticePersonality.h"
#include "CadroCore/practice/PracticePersonalityInput.h"
#include "CadroCore/practice/PracticePersonalityUpdate.h"
#include "CadroCore/practice/PracticeScenario.h"
#include "CadroCore/practice/PracticeScenarioInput.h"
#include "CadroCore/practice/PracticeScenarioUpdate.h"
#include "CadroCore/practice/PracticeSessionCreated.h"
#include "CadroCore/practice/PracticeStartRequest.h"
#include "CadroCore/practice/PracticeVoice.h"
#include "CadroCore/practice/PracticeVoiceCatalog.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <chrono>
#include <memory>
#include <optional>

namespace cadro {

// The client of the service's "/practice/" endpoints: a small value over the one
// APIClient and a LiveClock. Copies share both; it holds no other state, so several tasks
// may use it at once, and a call keeps what it needs in its own frame. Every call is
// authenticated; ids travel as one percent-encoded path segment. Answers are read by the
// shared decoder (an empty 2xx body as "{}"); a list answer must be a bare array.
class PracticeAPI {
public:
    // The body of creating a practice session.
    struct CreateBody {
        QString scenarioId;
        QString personality;                  // a built-in's id, or "custom"
        std::optional<QString> personalityId; // the user's own personality
        std::optional<QString> voiceProvider; // with a chosen voice, also when empty
        std::optional<QString> voiceId;

        friend bool operator==(const CreateBody &, const CreateBody &) = default;
        static constexpr auto jsonReading = json::Reading::Lenient;
        static auto jsonFields()
        {
            return std::tuple{CADRO_JSON_FIELD(CreateBody, scenarioId), CADRO_JSON_FIELD(CreateBody, personality),
                              CADRO_JSON_FIELD(CreateBody, personalityId),
                              CADRO_JSON_FIELD(CreateBody, voiceProvider), CADRO_JSON_FIELD(CreateBody, voiceId)};
        }
    };

    // The body of the voice preview and of saving a preset: both keys, always.
    struct PreviewBody {
        QString provider;
        QString voiceId;
        static constexpr auto jsonReading = json::Reading::Lenient;
        static auto jsonFields()
        {
            return std::tuple{CADRO_JSON_FIELD(PreviewBody, provider), CADRO_JSON_FIELD(PreviewBody, voiceId)};
        }
    };

    // The answer of the voice preview, before its audio is checked.
    struct PreviewResponse {
        QString audioBase64;
        QString mimeType;
        static constexpr auto jsonReading = json::Reading::Lenient;
        static auto jsonFields()
        {
            return std::tuple{CADRO_JSON_FIELD(PreviewResponse, audioBase64),
                              CADRO_JSON_FIELD(PreviewResponse, mimeType)};
        }
    };

    // A voice preview ready to play.
    struct VoicePreview {
        QByteArray audio;
        QString mimeType; // as received, or "audio/mpeg" when the server gave none
        friend bool operator==(const VoicePreview &, const VoicePreview &) = default;
    };

    // How long the finish call keeps deciding to retry. An attempt under way, and the one
    // attempt after the last wait, are never cut short.
    static constexpr std::chrono::milliseconds finishRetryBudget{30'000};
    // The wait when the server names none (or 0 or less).
    static constexpr std::chrono::milliseconds defaultRetryWait{1'000};

    PracticeAPI(APIClient *api, std::shared_ptr<LiveClock> clock);

    // GET /practice/scenarios.
    QCoro::Task<Expected<QList<PracticeScenario>, APIError>> scenarios() const;
    // POST /practice/scenarios.
    QCoro::Task<Expected<PracticeScenario, APIError>> createScenario(const PracticeScenarioInput &input) const;
    // PATCH /practice/scenarios/{id}.
    QCoro::Task<Expected<PracticeScenario, APIError>> updateScenario(const QString &id,
                                                                     const PracticeScenarioUpdate &update) const;
    // DELETE /practice/scenarios/{id}; the answer's body is ignored.
    QCoro::Task<Expected<void, APIError>> deleteScenario(const QString &id) const;
    // GET /practice/personalities: the user's own only.
    QCoro::Task<Expected<QList<PracticePersonality>, APIError>> personalities() const;
    // POST /practice/personalities.
    QCoro::Task<Expected<PracticePersonality, APIError>>
    createPersonality(const PracticePersonalityInput &input) const;
    // PATCH /practice/personalities/{id}.
    QCoro::Task<Expected<PracticePersonality, APIError>>
    updatePersonality(const QString &id, const PracticePersonalityUpdate &update) const;
    // DELETE /practice/personalities/{id}.
    QCoro::Task<Expected<void, APIError>> deletePersonality(const QString &id) const;
    // GET /practice/voices.
    QCoro::Task<Expected<PracticeVoiceCatalog, APIError>> voiceCatalog() const;
    // POST /practice/voices/preview. Fails with `decoding` "Voice preview audio is not valid
    // base64." when the audio is not strict Base64 or holds no bytes.
    QCoro::Task<Expected<VoicePreview, APIError>> previewVoice(const QString &provider, const QString &voiceID) const;
    // POST /practice/voice-presets: the saved preset.
    QCoro::Task<Expected<PracticeVoice, APIError>> savePreset(const QString &provider, const QString &voiceID) const;
    // DELETE /practice/voice-presets/{id}.
    QCoro::Task<Expected<void, APIError>> deletePreset(const QString &presetID) const;
    // POST /practice/sessions.
    QCoro::Task<Expected<PracticeSessionCreated, APIError>> createSession(const PracticeStartRequest &request) const;
    // POST /practice/sessions/{id}/finish with the duration (0 when below 1), retried while
    // isRetryablePracticeFinishError holds and the budget lasts, waiting as the server
    // asks (or defaultRetryWait after a transfer that failed). Cancelling the token during a
    // wait fails with `network` "Cancelled" and sends nothing more; during a request, with
    // that attempt's failure, not retried.
    QCoro::Task<Expected<PracticeFeedback, APIError>> finishSession(const QString &id, qint64 durationSeconds,
                                                                    CancellationToken cancellation = {}) const;

    // --- The pieces of the calls, on their own ---------------------------------------

    static CreateBody makeCreateBody(const PracticeStartRequest &request);
    // Reads the preview answer's audio: the bytes and their MIME type, or the failure.
    static Expected<VoicePreview, APIError> readPreview(const PreviewResponse &response);
    // An error body's "retry_after_ms": a number cut toward zero, or a decimal text
    // ("+"/"-" and digits only, within 64 bits); none for anything else or a body that is
    // not a JSON object.
    static std::optional<qint64> readRetryAfter(const QByteArray &errorBody);
    // The wait before the next attempt, given the server's hint and the time left.
    static LiveClock::Duration finishRetryWait(std::optional<qint64> retryAfterMs, LiveClock::Duration remaining);

private:
    QPointer<APIClient> m_api;
    std::shared_ptr<LiveClock> m_clock;
};

// Whether a failed finish attempt may be retried: any 503, 409 with the code
// "practice_transcript_draining" or "practice_generation_pending", and a transfer that
// failed without an HTTP answer (a connection dropped or refused, a timeout), so that the
// feedback still comes after a short outage. The caller's own cancellation is not retried.
bool isRetryablePracticeFinishError(const APIError &error);

} // namespace cadro
