#include "CadroCore/practice/PracticeSession.h"

#include "CadroCore/live/TextTrim.h"
#include "CadroCore/practice/PracticeSocketURL.h"

#include <QTimer>
#include <algorithm>

namespace cadro {

namespace {

using Kind = PracticePhase::Kind;

const QString stopMessage = QStringLiteral(R"({"type":"stop"})");

// The server closes the practice socket with 4403 for a guest and 4409 for a practice
// that is no longer running; everything else is a lost connection.
PracticeFailure failureOf(const LiveSocketFailure &failure)
{
    if (failure.socketError && failure.socketError->kind() == LiveSocketError::Kind::Closed) {
        switch (failure.socketError->code()) {
        case 4403: return PracticeFailure::guest();
        case 4409: return PracticeFailure::notStarted();
        default: break;
        }
    }
    return PracticeFailure::connection();
}

} // namespace

PracticeSession::PracticeSession(APIClient *api, AppEnvironment environment, std::shared_ptr<AudioFrameSource> audio,
                                 std::shared_ptr<PracticeAudioSink> sink,
                                 std::shared_ptr<LiveSocketFactory> socketFactory, std::shared_ptr<LiveClock> clock,
                                 QObject *parent)
    : QObject(parent),
      m_practice(api, clock),
      m_environment(std::move(environment)),
      m_audio(std::move(audio)),
      m_sink(std::move(sink)),
      m_socketFactory(std::move(socketFactory)),
      m_clock(std::move(clock))
{
}

PracticeSession::~PracticeSession()
{
    // A new run first: tasks woken by the cancellations below (a manual clock wakes them
    // at once, while this object still looks alive to a QPointer) see another run and end
    // without touching anything.
    ++m_run;
    // The capture calls into the gate and posts to this object; neither may happen once
    // it is gone.
    stopCapture();
    cancelTimers();
    finishStopWait();
    // The receive task holds the socket; closing it ends the task's stream.
    closeSocket();
}

// --- Operations ---------------------------------------------------------------------------

QCoro::Task<> PracticeSession::start(PracticeStartRequest request)
{
    return runStart(QPointer<PracticeSession>(this), m_practice, std::move(request));
}

QCoro::Task<> PracticeSession::end()
{
    return finishRun(QPointer<PracticeSession>(this));
}

void PracticeSession::stop()
{
    if (!isActive())
        return;
    // Queued before the close, which still lets queued text go out.
    if (m_socket)
        m_socket->send(stopMessage);
    stopCapture();
    m_sink->stop();
    cancelTimers();
    closeSocket();
    ++m_run;
    setPhase(PracticePhase::idle());
}

void PracticeSession::setMicMuted(bool muted)
{
    assignAndNotify(m_micMuted, muted, &PracticeSession::micMutedChanged);
    // Also with no capture running; the next capture start sets it again anyway.
    m_gate->setMuted(muted);
}

void PracticeSession::setPhase(PracticePhase phase)
{
    assignAndNotify(m_phase, std::move(phase), &PracticeSession::phaseChanged);
}

double PracticeSession::liveSeconds() const
{
    if (!m_liveStart)
        return 0;
    return double(std::max<qint64>(wholeMilliseconds(m_clock->now() - *m_liveStart), 0)) / 1000.0;
}

// --- Tasks: start and end -----------------------------------------------------------------

QCoro::Task<> PracticeSession::runStart(QPointer<PracticeSession> self, PracticeAPI practice,
                                        PracticeStartRequest request)
{
    if (!self->m_phase.allowsStart())
        co_return;
    self->resetForRun();
    const qint64 run = self->m_run;
    self->setPhase(PracticePhase::starting());
    // An observer of the reset or the new phase may have stopped or restarted already.
    if (!self || self->m_run != run || self->m_phase.kind() != Kind::Starting)
        co_return;

    auto created = co_await practice.createSession(request);
    if (!self || self->m_run != run || self->m_phase.kind() != Kind::Starting)
        co_return;
    if (!created) {
        self->setPhase(PracticePhase::failed(PracticeFailure::start(created.error().message())));
        co_return;
    }
    const PracticeSessionCreated answer = std::move(created).value();

    self->assignAndNotify(self->m_sessionID, std::optional<QString>(answer.sessionID),
                          &PracticeSession::sessionIDChanged);
    self->assignAndNotify(self->m_scenario, answer.scenario, &PracticeSession::scenarioChanged);
    if (answer.scenario) {
        const QString opener = trimWhiteSpaceAndLineBreaks(answer.scenario->prospectOpener);
        if (!opener.isEmpty()) {
            // The transcript was emptied by the reset, so the opener is line 1.
            const PracticeTranscriptLine line{1, PracticeRole::Lead, opener};
            self->m_transcript = {line};
            emit self->transcriptLineAdded(line);
            emit self->transcriptChanged();
        }
    }
    if (!self || self->m_run != run || self->m_phase.kind() != Kind::Starting)
        co_return;

    // Compared exactly: only the standard pipeline streams audio the way this client does.
    if (answer.voicePipeline != u"standard") {
        self->setPhase(PracticePhase::failed(PracticeFailure::unsupportedPipeline(answer.voicePipeline)));
        co_return;
    }
    self->openSocket(answer.wsToken);
}

void PracticeSession::openSocket(const QString &token)
{
    const auto url = PracticeSocketURL::make(m_environment.webSocketBaseURL, m_sessionID.value_or(QString()), token);
    std::shared_ptr<LiveSocket> socket = url ? m_socketFactory->make(*url) : nullptr;
    if (!socket) {
        fail(PracticeFailure::connection());
        return;
    }
    const qint64 run = m_run;
    m_socket = socket;
    m_receiveCancel.emplace();
    // Reading starts before the socket does, so no frame can be missed.
    receiveLoop(QPointer<PracticeSession>(this), socket, run, m_receiveCancel->token());
    if (m_socket != socket)
        return; // a buffered frame already ended the practice
    socket->resume();
    // Counted from the socket's opening, not from start(): the create call has its own.
    runConnectTimeout(QPointer<PracticeSession>(this), m_clock, run, m_timers.token());
}

QCoro::Task<> PracticeSession::finishRun(QPointer<PracticeSession> self)
{
    if (!self)
        co_return;
    switch (self->m_phase.kind()) {
    case Kind::Starting:
        self->stop();
        co_return;
    case Kind::Live:
        break;
    default:
        co_return;
    }
    if (!self->m_sessionID)
        co_return;

    const qint64 run = self->m_run;
    const QString id = *self->m_sessionID;
    const std::shared_ptr<LiveClock> clock = self->m_clock;
    const PracticeAPI practice = self->m_practice;

    // Whole seconds, cut toward zero: 59.9996 s live reports 59.
    const auto duration = qint64(self->liveSeconds());
    self->assignAndNotify(self->m_elapsed, self->liveSeconds(), &PracticeSession::elapsedChanged);
    // From here nothing but the finish call's outcome leaves `ending`: start, end and stop
    // all leave it alone, and failures only end the stop wait.
    self->setPhase(PracticePhase::ending());
    if (!self)
        co_return;
    self->stopCapture();
    self->m_sink->stop();
    self->cancelTimers();

    if (!self->m_stopAcknowledged && self->m_socket) {
        self->m_stopContinuation.emplace();
        const CancellationToken acknowledged = self->m_stopContinuation->token();
        self->m_socket->send(stopMessage);
        // Ends early on "stopped" or when the socket's stream ends; running out of time is
        // no failure, the ending goes on the same way.
        co_await clock->sleep(stopWait, acknowledged);
        // Only the engine's destruction changes the run while it ends.
        if (!self || self->m_run != run)
            co_return;
        self->m_stopContinuation.reset();
    }
    self->closeSocket();

    auto feedback = co_await practice.finishSession(id, duration);
    if (!self || self->m_run != run)
        co_return;
    if (feedback)
        self->setPhase(PracticePhase::feedback(std::move(feedback).value()));
    else
        self->setPhase(PracticePhase::failed(PracticeFailure::finish(feedback.error().message())));
}

// --- Runs and teardown --------------------------------------------------------------------

void PracticeSession::resetForRun()
{
    ++m_run;
    stopCapture();
    m_sink->stop();
    cancelTimers();
    closeSocket();

    m_liveStart.reset();
    m_stopAcknowledged = false;
    // Dropped unfinished: no ending waits on it, since none runs while a start can.
    m_stopContinuation.reset();

    // Everything is cleared before anyone hears of it; each notice tells of a change.
    const bool hadLines = !std::exchange(m_transcript, {}).isEmpty();
    m_gate->setListening(false);
    assignAndNotify(m_status, PracticeStatus::Processing, &PracticeSession::statusChanged);
    if (hadLines) {
        emit transcriptCleared();
        emit transcriptChanged();
    }
    assignAndNotify(m_interim, QString(), &PracticeSession::interimChanged);
    assignAndNotify(m_elapsed, 0.0, &PracticeSession::elapsedChanged);
    assignAndNotify(m_lastError, std::optional<QString>(), &PracticeSession::lastErrorChanged);
    assignAndNotify(m_scenario, std::optional<PracticeScenario>(), &PracticeSession::scenarioChanged);
    assignAndNotify(m_sessionID, std::optional<QString>(), &PracticeSession::sessionIDChanged);
}

void PracticeSession::stopCapture()
{
    // The gate lets go of the socket first, so no frame reaches it from here on.
    m_gate->detachSocket();
    if (m_captureRunning) {
        m_captureRunning = false;
        m_audio->stop();
    }
}

void PracticeSession::cancelTimers()
{
    CancellationSource timers = std::exchange(m_timers, CancellationSource());
    timers.cancel();
}

void PracticeSession::closeSocket()
{
    // The receive task goes first, so that the end of its stream is not taken for a lost
    // connection.
    if (m_receiveCancel) {
        CancellationSource receive = std::move(*m_receiveCancel);
        m_receiveCancel.reset();
        receive.cancel();
    }
    std::shared_ptr<LiveSocket> socket = std::exchange(m_socket, nullptr);
    if (!socket)
        return;
    if (m_receiving > 0) {
        // Called from the receive task's own handling: the socket closes once that handling
        // is over, on the next pass of the event loop, never under the running loop.
        QTimer::singleShot(0, [socket] { socket->close(); });
        return;
    }
    socket->close();
}

void PracticeSession::fail(const PracticeFailure &failure)
{
    if (!isActive())
        return;
    stopCapture();
    m_sink->stop();
    cancelTimers();
    closeSocket();
    setPhase(PracticePhase::failed(failure));
}

// --- Events ---------------------------------------------------------------------------------

void PracticeSession::receiveText(const QString &text)
{
    if (!m_phase.isUnderWay())
        return;
    auto parsed = PracticeEvent::parse(text);
    if (!parsed) {
        connectionEnded(PracticeFailure::connection());
        return;
    }
    if (*parsed)
        handle(**parsed);
}

void PracticeSession::connectionEnded(const PracticeFailure &failure)
{
    if (isActive())
        fail(failure);
    else if (m_phase.kind() == Kind::Ending)
        finishStopWait(); // the acknowledgement will not come; the ending goes on
}

void PracticeSession::handle(const PracticeEvent &event)
{
    const auto &value = event.value;
    if (const auto *status = std::get_if<PracticeEvent::Status>(&value)) {
        handleStatus(status->status);
        return;
    }
    if (const auto *transcript = std::get_if<PracticeEvent::Transcript>(&value)) {
        handleTranscript(*transcript);
        return;
    }
    // Errors and the buyer's voice count only while the practice runs: an ending has
    // silenced the sink for good.
    if (!isActive())
        return;
    if (const auto *error = std::get_if<PracticeEvent::Error>(&value))
        assignAndNotify(m_lastError, std::optional<QString>(error->message), &PracticeSession::lastErrorChanged);
    else if (const auto *clip = std::get_if<PracticeEvent::Audio>(&value))
        m_sink->playEncoded(clip->bytes, clip->mimeType);
    else if (const auto *start = std::get_if<PracticeEvent::AudioStart>(&value))
        m_sink->openStream(start->sampleRate, start->channels);
    else if (const auto *chunk = std::get_if<PracticeEvent::AudioChunk>(&value)) {
        // The server sends faster than the voice plays: what does not fit is skipped, and
        // the user is told rather than left to wonder at the gaps.
        if (m_sink->enqueue(chunk->bytes) == PracticeAudioSink::Enqueued::Full)
            assignAndNotify(m_lastError, std::optional<QString>(voiceOverflowText()),
                            &PracticeSession::lastErrorChanged);
    }
    else if (std::holds_alternative<PracticeEvent::AudioEnd>(value))
        m_sink->endStream();
}

void PracticeSession::handleStatus(const QString &text)
{
    if (text == u"stopped") {
        m_stopAcknowledged = true;
        finishStopWait();
        return;
    }
    if (!isActive())
        return;
    const std::optional<PracticeStatus> status = practiceStatusFromText(text);
    if (!status)
        return;
    const qint64 run = m_run;
    setStatus(*status);
    if (m_run == run && m_phase.kind() == Kind::Starting && *status != PracticeStatus::Paused)
        becomeLive();
}

void PracticeSession::handleTranscript(const PracticeEvent::Transcript &transcript)
{
    const PracticeRole role =
        transcript.speaker == buyerSpeaker ? PracticeRole::Lead : PracticeRole::User;
    if (!transcript.isFinal) {
        if (role == PracticeRole::User)
            assignAndNotify(m_interim, transcript.text, &PracticeSession::interimChanged);
        return;
    }
    const QString text = trimWhiteSpaceAndLineBreaks(transcript.text);
    if (!text.isEmpty()) {
        const qint64 id = m_transcript.isEmpty() ? 1 : m_transcript.constLast().id + 1;
        const PracticeTranscriptLine line{id, role, text};
        m_transcript.append(line);
        emit transcriptLineAdded(line);
        emit transcriptChanged();
        if (role == PracticeRole::Lead) {
            assignAndNotify(m_lastError, std::optional<QString>(), &PracticeSession::lastErrorChanged);
            return;
        }
        // The user finished a turn: the server thinks until it says it listens again.
        if (isActive())
            setStatus(PracticeStatus::Processing);
    }
    if (role == PracticeRole::User)
        assignAndNotify(m_interim, QString(), &PracticeSession::interimChanged);
}

void PracticeSession::setStatus(PracticeStatus status)
{
    assignAndNotify(m_status, status, &PracticeSession::statusChanged);
    m_gate->setListening(status == PracticeStatus::Listening);
}

void PracticeSession::becomeLive()
{
    const qint64 run = m_run;
    m_liveStart = m_clock->now();
    assignAndNotify(m_elapsed, 0.0, &PracticeSession::elapsedChanged);
    setPhase(PracticePhase::live());
    if (m_run != run || m_phase.kind() != Kind::Live)
        return; // an observer stopped it already
    // The connect timeout stays armed; when it fires it finds the practice live.
    runTicker(QPointer<PracticeSession>(this), m_clock, run, m_timers.token());
    startCapture();
}

void PracticeSession::startCapture()
{
    m_gate->attach(m_socket, m_sink, m_micMuted);
    const qint64 run = m_run;
    // Runs on the capture's thread and never waits for this one: it only hands microphone
    // frames to the gate, which decides under its own lock.
    auto onFrame = [gate = m_gate](AudioSource source, QByteArrayView pcm) {
        if (source == AudioSource::Mic)
            gate->send(pcm);
    };
    // Errors may come from any thread; they are handled here, only for the run that
    // started the capture. stopCapture() in the destructor guarantees that no callback
    // runs once this object is gone.
    auto onError = [this, run](const QString &message) {
        QMetaObject::invokeMethod(
            this,
            [this, run, message] {
                if (m_run == run)
                    fail(PracticeFailure::capture(message));
            },
            Qt::QueuedConnection);
    };
    auto started = m_audio->start(std::move(onFrame), std::move(onError));
    if (!started) {
        fail(PracticeFailure::capture(started.error()));
        return;
    }
    m_captureRunning = true;
}

void PracticeSession::finishStopWait()
{
    // Cancelled through a copy: the woken ending may drop m_stopContinuation while this runs.
    if (m_stopContinuation) {
        CancellationSource wait = *m_stopContinuation;
        wait.cancel();
    }
}

// --- Tasks: socket and timers ---------------------------------------------------------------

QCoro::Task<> PracticeSession::receiveLoop(QPointer<PracticeSession> self, std::shared_ptr<LiveSocket> socket,
                                           qint64 run, CancellationToken cancellation)
{
    for (;;) {
        LiveSocket::Next next = co_await socket->nextMessage();
        if (cancellation.isCancelled() || !self || self->m_run != run)
            co_return;
        const bool ended = !next || !next.value();
        ++self->m_receiving;
        if (!next)
            self->connectionEnded(failureOf(next.error()));
        else if (!next.value())
            self->connectionEnded(PracticeFailure::connection());
        else
            self->receiveText(*next.value());
        if (!self)
            co_return;
        --self->m_receiving;
        if (ended || cancellation.isCancelled())
            co_return;
    }
}

QCoro::Task<> PracticeSession::runConnectTimeout(QPointer<PracticeSession> self, std::shared_ptr<LiveClock> clock,
                                                 qint64 run, CancellationToken cancellation)
{
    const bool elapsed = co_await clock->sleep(connectTimeout, cancellation);
    if (!elapsed || !self || self->m_run != run || self->m_phase.kind() != Kind::Starting)
        co_return;
    self->fail(PracticeFailure::connection());
}

QCoro::Task<> PracticeSession::runTicker(QPointer<PracticeSession> self, std::shared_ptr<LiveClock> clock, qint64 run,
                                         CancellationToken cancellation)
{
    for (;;) {
        const bool elapsed = co_await clock->sleep(tickInterval, cancellation);
        if (!elapsed || !self || self->m_run != run || self->m_phase.kind() != Kind::Live)
            co_return;
        // Recomputed from the moment of going live each time, so late wake-ups do not drift.
        self->assignAndNotify(self->m_elapsed, self->liveSeconds(), &PracticeSession::elapsedChanged);
    }
}

} // namespace cadro
