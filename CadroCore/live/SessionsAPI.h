#pragma once

#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/APIError.h"
#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/common/Expected.h"
#include "CadroCore/common/LiveClock.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/live/SavedSetup.h"
#include "CadroCore/live/SavedSetupInput.h"
#include "CadroCore/live/SavedSetupUpdate.h"
#include "CadroCore/live/SessionCreateResponse.h"
#include "CadroCore/live/SessionEndResult.h"
#include "CadroCore/live/SessionStartRequest.h"
#include "CadroCore/live/SetupOptions.h"
#include "CadroCore/live/TranscriptLine.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <chrono>
#include <memory>
#include <optional>

namespace cadro {

// The REST calls of live sessions and meeting templates: a small value over the one
// APIClient and a LiveClock. Copies share both; a call keeps what it needs in its own
// frame, so it may outlive the copy it was started from. Ids travel as one path segment.
class SessionsAPI {
public:
    // The body of the session create call.
    struct CreateBody {
        struct Settings {
            QString language;
            std::optional<QString> languageMode; // only "auto" is sent
            QString transcriptionProvider = QStringLiteral("soniox");
            QString model = QStringLiteral("auto");
            std::optional<QString> notes;        // absent when empty
            std::optional<QList<QString>> goals; // absent when empty
            QString suggestionStyle;

            friend bool operator==(const Settings &, const Settings &) = default;
            static constexpr auto jsonReading = json::Reading::Lenient;
            static auto jsonFields()
            {
                return std::tuple{CADRO_JSON_FIELD(Settings, language), CADRO_JSON_FIELD(Settings, languageMode),
                                  CADRO_JSON_FIELD(Settings, transcriptionProvider),
                                  CADRO_JSON_FIELD(Settings, model), CADRO_JSON_FIELD(Settings, notes),
                                  CADRO_JSON_FIELD(Settings, goals), CADRO_JSON_FIELD(Settings, suggestionStyle)};
            }
        };

        QString mode;
        bool demo = false;
        Settings settings;

        friend bool operator==(const CreateBody &, const CreateBody &) = default;
        static constexpr auto jsonReading = json::Reading::Lenient;
        static auto jsonFields()
        {
            return std::tuple{CADRO_JSON_FIELD(CreateBody, mode), CADRO_JSON_FIELD(CreateBody, demo),
                              CADRO_JSON_FIELD(CreateBody, settings)};
        }
    };

    // The body of the session end call.
    struct EndBody {
        QList<TranscriptLine> transcript;
        bool requireRealtimeFinalization = true;

        static constexpr auto jsonReading = json::Reading::Lenient;
        static auto jsonFields()
        {
            return std::tuple{CADRO_JSON_FIELD(EndBody, transcript),
                              CADRO_JSON_FIELD(EndBody, requireRealtimeFinalization)};
        }
    };

    // How long the end call keeps retrying while the server is still finalising or out of
    // reach. An attempt under way is never cut short, so the call can last this plus one
    // attempt.
    static constexpr std::chrono::milliseconds endRetryDeadline{60'000};

    SessionsAPI(APIClient *api, std::shared_ptr<LiveClock> clock);

    // POST /saved-setups/{id}/use with "{}": the template as the server now holds it.
    QCoro::Task<Expected<SavedSetup, APIError>> useSavedSetup(const QString &id) const;
    // POST /sessions.
    QCoro::Task<Expected<SessionCreateResponse, APIError>> createSession(const SessionStartRequest &request) const;
    // DELETE /sessions/{id}; the answer's body is ignored.
    QCoro::Task<Expected<void, APIError>> deleteSession(const QString &id) const;
    // POST /sessions/{id}/end, retried while the server is still finalising or the
    // transfer fails (see isEndRetryable) for at most endRetryDeadline. Cancelling the
    // token during a wait fails with `network` "Cancelled" and sends nothing more; during
    // an attempt, with that attempt's failure.
    QCoro::Task<Expected<SessionEndResult, APIError>> endSession(const QString &id, QList<TranscriptLine> transcript,
                                                                 CancellationToken cancellation = {}) const;
    // GET /setup-options. Cancelling the token aborts the transfer (failing with `network`).
    QCoro::Task<Expected<SetupOptions, APIError>> fetchSetupOptions(CancellationToken cancellation = {}) const;
    // GET /saved-setups, in the server's order.
    QCoro::Task<Expected<QList<SavedSetup>, APIError>> listSavedSetups() const;
    // POST /saved-setups.
    QCoro::Task<Expected<SavedSetup, APIError>> createSavedSetup(const SavedSetupInput &input) const;
    // PATCH /saved-setups/{id}.
    QCoro::Task<Expected<SavedSetup, APIError>> updateSavedSetup(const QString &id,
                                                                 const SavedSetupUpdate &update) const;
    // DELETE /saved-setups/{id}; the answer's body is ignored.
    QCoro::Task<Expected<void, APIError>> deleteSavedSetup(const QString &id) const;

    // --- The pieces of the calls, on their own ---------------------------------------

    static CreateBody makeCreateBody(const SessionStartRequest &request);
    // 502, 503 and 504; and 409 with the code "realtime_finalization_pending" or, without
    // that code, the server's "still being finalized" detail.
    static bool isFinalizationPending(const APIError &error);
    // What the end call retries: a pending finalisation, and a transfer that failed
    // without an HTTP answer (a dropped connection, a timeout), so that the meeting's
    // transcript still reaches the server after a short outage.
    static bool isEndRetryable(const APIError &error);
    // The wait before the next end attempt: the server's hint when it is above 0, else
    // 250 ms doubling up to 2 s; never more than 2 s.
    static std::chrono::milliseconds endRetryDelay(int attempt, std::optional<qint64> retryAfterMs);
    // "retry_after_ms" of an error body: a number (cut toward zero, booleans as 1 and 0)
    // or a decimal text; none for anything else or a body that is not a JSON object.
    static std::optional<qint64> readRetryAfter(const QByteArray &errorBody);

private:
    QPointer<APIClient> m_api;
    std::shared_ptr<LiveClock> m_clock;
};

} // namespace cadro
