#pragma once

#include "CadroCore/api/AppEnvironment.h"
#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/common/LiveClock.h"
#include "CadroCore/live/AudioFrameSource.h"
#include "CadroCore/live/LiveSocket.h"
#include "CadroCore/live/LiveSocketFactory.h"
#include "CadroCore/practice/PracticeAPI.h"
#include "CadroCore/practice/PracticeAudioGate.h"
#include "CadroCore/practice/PracticeAudioSink.h"
#include "CadroCore/practice/PracticeEvent.h"
#include "CadroCore/practice/PracticePhase.h"
#include "CadroCore/practice/PracticeScenario.h"
#include "CadroCore/practice/PracticeStartRequest.h"
#include "CadroCore/practice/PracticeStatus.h"
#include "CadroCore/practice/PracticeTranscriptLine.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace cadro {

class APIClient;

// The engine of a voice practice call with the simulated buyer: creates the practice on
// the server, opens its socket, lets the microphone through the practice gate while the
// server listens, hands the buyer's voice to the sink, keeps the transcript and the
// server's turn status, and ends with the stop handshake and the finish call into
// feedback.
//
// One engine serves every practice of the process, on the main thread; only the frame
// callback runs on the capture's thread, and it touches nothing but the gate. Outcomes
// never reach the caller: start(), end() and stop() always complete, and every success
// or failure shows in `phase`. Every wait is on the injected LiveClock.
//
// Each start begins a run, and stop() begins another, so that whatever an abandoned
// practice still has in flight (a late create answer, a frame of its socket, a timer, a
// capture error, the finish call) compares its run with the current one and changes
// nothing. Tasks hold the engine through a QPointer.
//
// Observable state: each property notifies only when its value really changes; a line
// added to the transcript always notifies, with its own row notice first.
class PracticeSession : public QObject {
    Q_OBJECT
    Q_PROPERTY(cadro::PracticePhase phase READ phase NOTIFY phaseChanged FINAL)
    Q_PROPERTY(QString status READ statusText NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString interim READ interim NOTIFY interimChanged FINAL)
    Q_PROPERTY(double elapsed READ elapsed NOTIFY elapsedChanged FINAL)
    Q_PROPERTY(bool micMuted READ micMuted WRITE setMicMuted NOTIFY micMutedChanged FINAL)
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged FINAL)
    Q_PROPERTY(bool hasLastError READ hasLastError NOTIFY lastErrorChanged FINAL)
    Q_PROPERTY(QString sessionID READ sessionIDText NOTIFY sessionIDChanged FINAL)

public:
    // From opening the socket to the first status that makes the practice live.
    static constexpr std::chrono::seconds connectTimeout{20};
    // How long an ending waits for the server to acknowledge the stop message.
    static constexpr std::chrono::seconds stopWait{12};
    static constexpr std::chrono::seconds tickInterval{1};
    // The speaker number of the buyer's lines; every other speaker is the user.
    static constexpr qint64 buyerSpeaker = 2;
    // The error shown when the buyer's voice came faster than the sink could queue it.
    static QString voiceOverflowText()
    {
        return QStringLiteral("The buyer's voice came in faster than it could play, so part of it was skipped.");
    }

    // Sends nothing and starts nothing. `api` must outlive every call the engine starts;
    // the other parts are shared with the engine.
    PracticeSession(APIClient *api, AppEnvironment environment, std::shared_ptr<AudioFrameSource> audio,
                    std::shared_ptr<PracticeAudioSink> sink, std::shared_ptr<LiveSocketFactory> socketFactory,
                    std::shared_ptr<LiveClock> clock, QObject *parent = nullptr);
    // Stops capture and the timers and releases the socket; tasks still waiting end
    // without effect at their next step.
    ~PracticeSession() override;

    PracticeSession(const PracticeSession &) = delete;
    PracticeSession &operator=(const PracticeSession &) = delete;

    // --- Operations ------------------------------------------------------------------

    // Begins a practice from idle, feedback or failed; otherwise does nothing. Completes
    // once the create call has been answered and dealt with: the socket open and its
    // timeout armed, the start failed, or the answer dropped because the practice was
    // abandoned meanwhile.
    QCoro::Task<> start(PracticeStartRequest request);
    // Ends a live practice for feedback: the stop message, the wait for "stopped" (at most
    // 12 s), the finish call. Completes when the phase is feedback or failed; the ending
    // runs on when the caller stops waiting. While starting it abandons the practice as
    // stop() does; in any other phase it does nothing.
    QCoro::Task<> end();
    // Abandons a starting or live practice without feedback; any other phase is left.
    Q_INVOKABLE void stop();
    // In any phase; a practice that starts later goes live with this flag.
    Q_INVOKABLE void setMicMuted(bool muted);

    // Sets the phase directly and runs nothing: for callers' tests that need a practice
    // standing in some phase without a server.
    void setPhase(PracticePhase phase);

    // --- State -------------------------------------------------------------------------

    const PracticePhase &phase() const { return m_phase; }
    PracticeStatus status() const { return m_status; }
    const QList<PracticeTranscriptLine> &transcript() const { return m_transcript; }
    const QString &interim() const { return m_interim; }
    // Seconds since the practice went live, to the millisecond.
    double elapsed() const { return m_elapsed; }
    bool micMuted() const { return m_micMuted; }
    const std::optional<QString> &lastError() const { return m_lastError; }
    // The scenario as the server returned it when the practice was created.
    const std::optional<PracticeScenario> &scenario() const { return m_scenario; }
    const std::optional<QString> &sessionID() const { return m_sessionID; }
    // The practice REST calls; the owner makes its own requests through it too.
    const PracticeAPI &practice() const { return m_practice; }

    // For views: an absent value reads as the empty text.
    QString statusText() const { return practiceStatusText(m_status); }
    QString lastErrorText() const { return m_lastError.value_or(QString()); }
    bool hasLastError() const { return m_lastError.has_value(); }
    QString sessionIDText() const { return m_sessionID.value_or(QString()); }

signals:
    void phaseChanged();
    void statusChanged();
    void transcriptChanged();
    void interimChanged();
    void elapsedChanged();
    void micMutedChanged();
    void lastErrorChanged();
    void scenarioChanged();
    void sessionIDChanged();

    // Row notices for a list model, each just before transcriptChanged(): a line added at
    // the end, and a new start that emptied the transcript.
    void transcriptLineAdded(const cadro::PracticeTranscriptLine &line);
    void transcriptCleared();

private:
    bool isActive() const { return m_phase.isInterruptible(); }

    // --- Runs and teardown ---
    void resetForRun();
    void openSocket(const QString &token);
    void stopCapture();
    void cancelTimers();
    void closeSocket();
    void fail(const PracticeFailure &failure);

    // --- Events ---
    void receiveText(const QString &text);
    void connectionEnded(const PracticeFailure &failure);
    void handle(const PracticeEvent &event);
    void handleStatus(const QString &text);
    void handleTranscript(const PracticeEvent::Transcript &transcript);
    void setStatus(PracticeStatus status);
    void becomeLive();
    void startCapture();
    void finishStopWait();

    // E(t): the time since going live in whole milliseconds (never negative), as seconds.
    double liveSeconds() const;

    // Stores the value and emits `changed`, only when it differs from the one held.
    template <class T>
    void assignAndNotify(T &field, T value, void (PracticeSession::*changed)())
    {
        if (field == value)
            return;
        field = std::move(value);
        emit(this->*changed)();
    }

    // --- Tasks; each holds the engine weakly and carries its run ---
    static QCoro::Task<> runStart(QPointer<PracticeSession> self, PracticeAPI practice, PracticeStartRequest request);
    static QCoro::Task<> finishRun(QPointer<PracticeSession> self);
    static QCoro::Task<> receiveLoop(QPointer<PracticeSession> self, std::shared_ptr<LiveSocket> socket, qint64 run,
                                     CancellationToken cancellation);
    static QCoro::Task<> runConnectTimeout(QPointer<PracticeSession> self, std::shared_ptr<LiveClock> clock,
                                           qint64 run, CancellationToken cancellation);
    static QCoro::Task<> runTicker(QPointer<PracticeSession> self, std::shared_ptr<LiveClock> clock, qint64 run,
                                   CancellationToken cancellation);

    // Observable state.
    PracticePhase m_phase;
    PracticeStatus m_status = PracticeStatus::Processing;
    QList<PracticeTranscriptLine> m_transcript;
    QString m_interim;
    double m_elapsed = 0;
    bool m_micMuted = false;
    std::optional<QString> m_lastError;
    std::optional<PracticeScenario> m_scenario;
    std::optional<QString> m_sessionID;

    // Parts.
    PracticeAPI m_practice;
    AppEnvironment m_environment;
    std::shared_ptr<AudioFrameSource> m_audio;
    std::shared_ptr<PracticeAudioSink> m_sink;
    std::shared_ptr<LiveSocketFactory> m_socketFactory;
    std::shared_ptr<LiveClock> m_clock;
    // Shared with the frame callback, which may still be running on the capture's thread
    // while stop() of the source returns.
    std::shared_ptr<PracticeAudioGate> m_gate = std::make_shared<PracticeAudioGate>();

    // The current run.
    qint64 m_run = 0;
    std::shared_ptr<LiveSocket> m_socket;
    // Cancels the receive task of m_socket.
    std::optional<CancellationSource> m_receiveCancel;
    // How deep the receive task is in handling a frame or its stream's end: a socket
    // closed from there is closed once that handling is over, never under it.
    int m_receiving = 0;
    // Cancels the connect timeout and the ticker.
    CancellationSource m_timers;
    std::optional<LiveClock::Duration> m_liveStart;
    bool m_captureRunning = false;
    bool m_stopAcknowledged = false;
    // Present while end() waits for "stopped"; cancelling it ends the wait.
    std::optional<CancellationSource> m_stopContinuation;
};

} // namespace cadro
