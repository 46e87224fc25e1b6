#pragma once

#include "CadroCore/api/AppEnvironment.h"
#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/common/LiveClock.h"
#include "CadroCore/live/AudioFrameSource.h"
#include "CadroCore/live/AudioGate.h"
#include "CadroCore/live/BoundedRecall.h"
#include "CadroCore/live/LanguageState.h"
#include "CadroCore/live/LiveContent.h"
#include "CadroCore/live/LiveEvent.h"
#include "CadroCore/live/LiveFailure.h"
#include "CadroCore/live/LivePhase.h"
#include "CadroCore/live/LiveSignal.h"
#include "CadroCore/live/LiveSocket.h"
#include "CadroCore/live/LiveSocketFactory.h"
#include "CadroCore/live/LiveSummary.h"
#include "CadroCore/live/SessionEndResult.h"
#include "CadroCore/live/SessionStartRequest.h"
#include "CadroCore/live/SessionsAPI.h"
#include "CadroCore/live/TranscriptLine.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <chrono>
#include <memory>
#include <optional>

namespace cadro {

class APIClient;

// The engine of a live meeting: creates the session on the server, opens its socket,
// feeds it the captured audio through the gate, follows the server's events, and ends
// the session with the stop handshake and the end call, or discards it.
//
// One engine serves every meeting of the process, on the main thread. Outcomes never
// reach the caller: start(), end() and cancel() always complete, and every success or
// failure shows in `phase`. Every wait is on the injected LiveClock.
//
// Each start begins a new run. Work that belongs to an earlier run (a late REST answer,
// a message of an old socket, a timer, a capture error) compares its run with the
// current one and holds the engine only through a QPointer, so it changes nothing.
//
// Observable state: each property notifies only when its value really changes. Views
// read the properties, records as registered values (an absent record as an empty one),
// and the growing lists through list models fed by the row notices below; the typed
// getters serve C++. `signals` is a Qt keyword, hence `liveSignals`.
class LiveSession : public QObject {
    Q_OBJECT
    Q_PROPERTY(cadro::LivePhase phase READ phase NOTIFY phaseChanged FINAL)
    Q_PROPERTY(double elapsed READ elapsed NOTIFY elapsedChanged FINAL)
    Q_PROPERTY(cadro::LiveSummary summary READ summaryOrEmpty NOTIFY summaryChanged FINAL)
    Q_PROPERTY(cadro::LanguageState language READ languageOrEmpty NOTIFY languageChanged FINAL)
    Q_PROPERTY(QString serverStatus READ serverStatusText NOTIFY serverStatusChanged FINAL)
    Q_PROPERTY(bool isListening READ isListening NOTIFY serverStatusChanged FINAL)
    Q_PROPERTY(bool micMuted READ micMuted WRITE setMicMuted NOTIFY micMutedChanged FINAL)
    Q_PROPERTY(QString sessionID READ sessionIDText NOTIFY sessionIDChanged FINAL)
    Q_PROPERTY(cadro::SessionEndResult endedSummary READ endedSummaryOrEmpty NOTIFY endedSummaryChanged FINAL)
    Q_PROPERTY(bool hasEndedSummary READ hasEndedSummary NOTIFY endedSummaryChanged FINAL)
    Q_PROPERTY(bool callUnsaved READ callUnsaved NOTIFY callUnsavedChanged FINAL)

public:
    static constexpr std::chrono::seconds connectTimeout{20};
    static constexpr std::chrono::seconds stopWait{30};
    static constexpr std::chrono::seconds tickInterval{1};
    // A session live for less than this, or in which nothing was said, is discarded.
    static constexpr double minimumKeptSeconds = 30.0;
    // A rendered suggestion reported later than this after it arrived is not reported.
    static constexpr qint64 maxRenderDelayMs = 300'000;
    // Receive times and acknowledged ids remembered, each.
    static constexpr int renderBookkeepingLimit = 256;

    // Sends nothing and starts nothing. `api` must outlive every call the engine starts;
    // the other parts are shared with the engine.
    LiveSession(APIClient *api, AppEnvironment environment, std::shared_ptr<AudioFrameSource> audio,
                std::shared_ptr<LiveSocketFactory> socketFactory, std::shared_ptr<LiveClock> clock,
                QObject *parent = nullptr);
    // Stops capture and the timers and releases the socket; tasks still waiting end
    // without effect at their next step.
    ~LiveSession() override;

    LiveSession(const LiveSession &) = delete;
    LiveSession &operator=(const LiveSession &) = delete;

    // --- Operations ------------------------------------------------------------------

    // Begins a session unless one is connecting, live or ending. Completes once the
    // server session exists and the socket is open, or once the start has failed.
    QCoro::Task<> start(SessionStartRequest request);
    // Ends a live session with the stop handshake and the end call, or discards it when
    // it is connecting, too short or empty. The ending runs on even when the caller
    // stops waiting for it.
    QCoro::Task<> end();
    // Discards a connecting or live session; the server session is deleted.
    QCoro::Task<> cancel();

    // Muting sends the microphone's frames as silence; it carries into later sessions.
    Q_INVOKABLE void setMicMuted(bool muted);
    // Reports a shown suggestion card to the server, at most once per suggestion; calls
    // that cannot be reported do nothing, so views may call it whenever a card shows.
    Q_INVOKABLE void acknowledgeSignalRendered(const QString &signalID);

    // --- Queries -----------------------------------------------------------------------

    // The server's last status is exactly "listening".
    bool isListening() const;
    // Something was said: a final line, or an interim text that is not blank.
    Q_INVOKABLE bool hasContent() const;
    // Live for under 30 s (or never live), or nothing was said: not worth keeping.
    Q_INVOKABLE bool isDiscardable() const;
    // "Speaker" without a speaker; the mapped name when the server named the speaker;
    // otherwise "Speaker " and the number.
    QString speakerLabel(std::optional<qint64> speaker) const;
    // The same for views: a number, or anything else for no speaker.
    Q_INVOKABLE QString labelForSpeaker(const QVariant &speaker) const;

    // --- Typed state -----------------------------------------------------------------------

    const LivePhase &phase() const { return m_phase; }
    double elapsed() const { return m_elapsed; }
    // What the session has heard; the getters below read from it.
    const LiveContent &content() const { return m_content; }
    const QList<TranscriptLine> &transcript() const { return m_content.transcript(); }
    // Unfinished text per speaker; -1 stands for events without a speaker.
    const QMap<qint64, QString> &interim() const { return m_content.interim(); }
    const QList<LiveSignal> &liveSignals() const { return m_content.liveSignals(); }
    const std::optional<LiveSummary> &summary() const { return m_content.summary(); }
    const std::optional<LanguageState> &language() const { return m_content.language(); }
    const QMap<qint64, QString> &speakerNames() const { return m_content.speakerNames(); }
    const std::optional<QString> &serverStatus() const { return m_serverStatus; }
    bool micMuted() const { return m_micMuted; }
    const std::optional<QString> &sessionID() const { return m_sessionID; }
    // The end call's result obtained in the background after a failure.
    const std::optional<SessionEndResult> &endedSummary() const { return m_endedSummary; }
    // The end call made in the background after a failure gave up: what was said is not
    // on the server.
    bool callUnsaved() const { return m_callUnsaved; }
    // The session REST calls; the owner may use them too.
    const SessionsAPI &sessions() const { return m_sessions; }

    // --- For views: an absent value reads as its type's default (empty text, empty summary) ---

    LiveSummary summaryOrEmpty() const { return summary().value_or(LiveSummary()); }
    LanguageState languageOrEmpty() const { return language().value_or(LanguageState()); }
    QString serverStatusText() const { return m_serverStatus.value_or(QString()); }
    QString sessionIDText() const { return m_sessionID.value_or(QString()); }
    SessionEndResult endedSummaryOrEmpty() const { return m_endedSummary.value_or(SessionEndResult()); }
    bool hasEndedSummary() const { return m_endedSummary.has_value(); }

signals:
    void phaseChanged();
    void elapsedChanged();
    void transcriptChanged();
    void interimChanged();
    void liveSignalsChanged();
    void summaryChanged();
    void languageChanged();
    void speakerNamesChanged();
    void serverStatusChanged();
    void micMutedChanged();
    void sessionIDChanged();
    void endedSummaryChanged();
    void callUnsavedChanged();

    // Row notices for list models, each sent just before the xChanged() notice of its
    // change: a line added at the end of transcript(); a speaker's unfinished words set
    // or removed; a suggestion inserted at `row` of liveSignals(); and a new start that
    // emptied all three.
    void transcriptLineAdded(const cadro::TranscriptLine &line);
    void interimTextSet(qint64 speaker, const QString &text);
    void interimTextRemoved(qint64 speaker);
    void liveSignalInserted(int row, const cadro::LiveSignal &signal);
    void contentCleared();

private:
    // --- Runs and teardown ---
    // Begins a new run and clears the previous session's state; returns the new run.
    qint64 resetForStart();
    void stopCapture();
    void stopTimers();
    void closeSocket();
    void fail(const LiveFailure &failure);
    QCoro::Task<> performCancel();
    void openSocket(const QUrl &url, const QString &notes);

    // --- Events ---
    void receiveText(const QString &text);
    void streamEnded(const LiveFailure &failure);
    void handle(const LiveEvent &event);
    void handleStatus(const QString &status);
    void handleTranscript(const LiveEvent::Transcript &transcript);
    void insertSignal(LiveSignal signal);
    void goLive();
    void startCapture();
    void finishStopWait();

    qint64 liveMilliseconds() const;

    // Stores the value and emits `changed`, only when it differs from the one held.
    template <class T>
    void assignAndNotify(T &field, T value, void (LiveSession::*changed)())
    {
        if (field == value)
            return;
        field = std::move(value);
        emit(this->*changed)();
    }
    void setPhase(LivePhase phase) { assignAndNotify(m_phase, std::move(phase), &LiveSession::phaseChanged); }

    // --- Tasks; each holds the engine weakly and carries its run ---
    static QCoro::Task<> receiveEvents(QPointer<LiveSession> self, std::weak_ptr<LiveSocket> socket, qint64 run,
                                       CancellationToken cancellation);
    static QCoro::Task<> runConnectTimeout(QPointer<LiveSession> self, std::shared_ptr<LiveClock> clock, qint64 run,
                                           CancellationToken cancellation);
    static QCoro::Task<> runTicker(QPointer<LiveSession> self, std::shared_ptr<LiveClock> clock, qint64 run,
                                   CancellationToken cancellation);
    static QCoro::Task<> endInBackground(QPointer<LiveSession> self, SessionsAPI sessions, QString id,
                                         QList<TranscriptLine> lines, qint64 run);
    static QCoro::Task<> deleteInBackground(SessionsAPI sessions, QString id);

    // Observable state.
    LivePhase m_phase;
    double m_elapsed = 0;
    LiveContent m_content;
    std::optional<QString> m_serverStatus;
    bool m_micMuted = false;
    std::optional<QString> m_sessionID;
    std::optional<SessionEndResult> m_endedSummary;
    bool m_callUnsaved = false;

    // Parts.
    SessionsAPI m_sessions;
    AppEnvironment m_environment;
    std::shared_ptr<AudioFrameSource> m_audio;
    std::shared_ptr<LiveSocketFactory> m_socketFactory;
    std::shared_ptr<LiveClock> m_clock;
    AudioGate m_gate;

    // The current run.
    qint64 m_run = 0;
    std::shared_ptr<LiveSocket> m_socket;
    // Cancels the receive task of m_socket.
    std::optional<CancellationSource> m_receiveCancel;
    // Cancels the connect timeout and the ticker.
    CancellationSource m_timers;
    std::optional<LiveClock::Duration> m_liveStart;
    bool m_captureRunning = false;
    bool m_stopAcknowledged = false;
    // Present while end() waits for "stopped"; cancelling it ends the wait.
    std::optional<CancellationSource> m_stopWait;

    // Receive times of timed suggestions not yet acknowledged, and the ids acknowledged.
    BoundedRecall<LiveClock::Duration> m_signalReceivedAt{renderBookkeepingLimit};
    BoundedRecall<bool> m_renderedIDs{renderBookkeepingLimit};
};

} // namespace cadro
