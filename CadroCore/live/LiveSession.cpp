#include "CadroCore/live/LiveSession.h"

#include "CadroCore/live/LiveMessages.h"
#include "CadroCore/live/LiveSocketURL.h"

#include <algorithm>

namespace cadro {

namespace {

using Kind = LivePhase::Kind;

LiveFailure failureOf(const LiveSocketFailure &failure)
{
    return failure.socketError ? LiveFailure::fromSocketError(*failure.socketError) : LiveFailure::connection();
}

const QString endNotFinalized = QStringLiteral("Realtime usage finalization was not confirmed. Retry session end.");

} // namespace

LiveSession::LiveSession(APIClient *api, AppEnvironment environment, std::shared_ptr<AudioFrameSource> audio,
                         std::shared_ptr<LiveSocketFactory> socketFactory, std::shared_ptr<LiveClock> clock,
                         QObject *parent)
    : QObject(parent),
      m_sessions(api, clock),
      m_environment(std::move(environment)),
      m_audio(std::move(audio)),
      m_socketFactory(std::move(socketFactory)),
      m_clock(std::move(clock))
{
}

LiveSession::~LiveSession()
{
    // A new run first: tasks woken by the cancellations below (a manual clock wakes them
    // at once, while this object still looks alive to a QPointer) see another run and
    // end without touching anything.
    ++m_run;
    // The capture calls into the gate and posts to this object; neither may happen once
    // it is gone.
    stopCapture();
    stopTimers();
    finishStopWait();
    if (m_receiveCancel)
        m_receiveCancel->cancel();
    // Released, not closed: a socket closes itself as going away.
    m_socket.reset();
}

// --- Operations ---------------------------------------------------------------------------

QCoro::Task<> LiveSession::start(SessionStartRequest request)
{
    if (!m_phase.canStart())
        co_return;
    // Observers hear of the reset and the new phase at once; one that starts, cancels or
    // ends from there leaves this start with another run or phase, and it stops.
    const qint64 run = resetForStart();
    if (m_run != run)
        co_return;
    setPhase(LivePhase::connecting());
    if (m_run != run || m_phase.kind() != Kind::Connecting)
        co_return;

    QPointer<LiveSession> self(this);
    // The calls run on copies, so that they do not depend on this object surviving them.
    const SessionsAPI sessions = m_sessions;

    if (request.savedSetup) {
        // Counting the template's use is a courtesy; the session starts either way.
        co_await sessions.useSavedSetup(request.savedSetup->id);
        if (!self || m_run != run || m_phase.kind() != Kind::Connecting)
            co_return;
    }

    auto created = co_await sessions.createSession(request);
    const bool current = self && m_run == run && m_phase.kind() == Kind::Connecting;
    if (!created) {
        if (current)
            setPhase(LivePhase::failed(LiveFailure::start(created.error().message())));
        co_return;
    }
    if (!current) {
        // Cancelled or started over meanwhile: nobody will use this server session.
        deleteInBackground(sessions, created->id);
        co_return;
    }

    const QString id = created->id;
    assignAndNotify(m_sessionID, std::optional<QString>(id), &LiveSession::sessionIDChanged);
    LanguageState language = created->language;
    if (language.language.isEmpty()) {
        language.language = request.language();
        language.fallbackReason.clear();
    }
    if (m_content.setLanguage(std::move(language)))
        emit languageChanged();
    if (m_run != run || m_phase.kind() != Kind::Connecting)
        co_return;

    std::optional<QString> token;
    if (created->wsToken)
        token = created->wsToken->value;
    const auto url = LiveSocketURL::make(m_environment.webSocketBaseURL, id, token);
    if (!url) {
        fail(LiveFailure::connection());
        co_return;
    }
    openSocket(*url, request.notes());
}

void LiveSession::openSocket(const QUrl &url, const QString &notes)
{
    const qint64 run = m_run;
    std::shared_ptr<LiveSocket> socket = m_socketFactory->make(url);
    if (!socket) {
        fail(LiveFailure::connection());
        return;
    }
    m_socket = socket;
    m_receiveCancel.emplace();
    // Consuming starts before the socket does, so no message can be missed.
    receiveEvents(QPointer<LiveSession>(this), socket, run, m_receiveCancel->token());
    if (m_socket != socket)
        return; // a buffered message already ended the run
    socket->resume();
    if (!notes.isEmpty()) {
        if (const auto context = LiveMessages::sessionContext(notes))
            socket->send(*context);
    }
    runConnectTimeout(QPointer<LiveSession>(this), m_clock, run, m_timers.token());
}

QCoro::Task<> LiveSession::end()
{
    switch (m_phase.kind()) {
    case Kind::Connecting:
        co_await performCancel();
        co_return;
    case Kind::Live:
        break;
    default:
        co_return;
    }
    if (!m_sessionID || isDiscardable()) {
        co_await performCancel();
        co_return;
    }

    const qint64 run = m_run;
    const QString id = *m_sessionID;
    QPointer<LiveSession> self(this);
    const std::shared_ptr<LiveClock> clock = m_clock;
    const SessionsAPI sessions = m_sessions;

    // From here on nothing but the end call's outcome leaves `ending`: start, end,
    // cancel and failures all leave an ending session alone.
    setPhase(LivePhase::ending());
    stopCapture(); // no frame reaches the socket after this
    stopTimers();  // `elapsed` keeps its last value

    if (!m_stopAcknowledged && m_socket) {
        m_stopWait.emplace();
        const CancellationToken stopped = m_stopWait->token();
        m_socket->send(LiveMessages::stop());
        // Ends early when the server answers "stopped" or the socket's stream ends;
        // running out of time is no failure, the ending goes on.
        co_await clock->sleep(stopWait, stopped);
        if (!self || m_run != run)
            co_return;
        m_stopWait.reset();
    }
    closeSocket();

    auto result = co_await sessions.endSession(id, m_content.linesForEnd(liveMilliseconds()));
    if (!self || m_run != run)
        co_return;
    if (!result)
        setPhase(LivePhase::failed(LiveFailure::end(result.error().message())));
    else if (!result->realtimeFinalized)
        setPhase(LivePhase::failed(LiveFailure::end(endNotFinalized)));
    else
        setPhase(LivePhase::complete(std::move(result).value()));
}

QCoro::Task<> LiveSession::cancel()
{
    return performCancel();
}

QCoro::Task<> LiveSession::performCancel()
{
    if (m_phase.kind() != Kind::Connecting && m_phase.kind() != Kind::Live)
        co_return;
    const std::optional<QString> id = m_sessionID;
    const SessionsAPI sessions = m_sessions;
    stopCapture();
    stopTimers();
    // The socket still delivers the queued stop before it closes.
    if (m_socket)
        m_socket->send(LiveMessages::stop());
    closeSocket();
    setPhase(LivePhase::cancelled());
    if (id)
        co_await sessions.deleteSession(*id); // a failure leaves nothing to do
}

void LiveSession::setMicMuted(bool muted)
{
    assignAndNotify(m_micMuted, muted, &LiveSession::micMutedChanged);
    // Also with no capture running, so that the next session's first frames obey it.
    m_gate.setMuted(muted);
}

void LiveSession::acknowledgeSignalRendered(const QString &signalID)
{
    if (m_phase.kind() != Kind::Live || !m_socket)
        return;
    if (m_renderedIDs.contains(signalID))
        return;
    const LiveSignal *held = m_content.signalWithID(signalID);
    if (!held || !held->timing)
        return;
    const SignalTiming timing = *held->timing;
    // The receive time is used up either way: a card reported too late is never
    // reported later.
    const std::optional<LiveClock::Duration> receivedAt = m_signalReceivedAt.take(signalID);
    if (!receivedAt)
        return;

    const qint64 delay = wholeMilliseconds(m_clock->now() - *receivedAt);
    if (delay > maxRenderDelayMs)
        return;
    m_renderedIDs.keep(signalID);
    if (const auto message = LiveMessages::signalRendered(timing.correlationId, delay, signalID, timing.version))
        m_socket->send(*message);
}

// --- Queries ----------------------------------------------------------------------------------

bool LiveSession::isListening() const
{
    return m_serverStatus && *m_serverStatus == u"listening";
}

bool LiveSession::hasContent() const
{
    return m_content.hasContent();
}

bool LiveSession::isDiscardable() const
{
    return double(liveMilliseconds()) / 1000.0 < minimumKeptSeconds || !hasContent();
}

QString LiveSession::speakerLabel(std::optional<qint64> speaker) const
{
    return m_content.speakerLabel(speaker);
}

QString LiveSession::labelForSpeaker(const QVariant &speaker) const
{
    bool isNumber = false;
    const qint64 number = speaker.isValid() && !speaker.isNull() ? speaker.toLongLong(&isNumber) : 0;
    return speakerLabel(isNumber ? std::optional<qint64>(number) : std::nullopt);
}

qint64 LiveSession::liveMilliseconds() const
{
    if (!m_liveStart)
        return 0;
    return std::max<qint64>(wholeMilliseconds(m_clock->now() - *m_liveStart), 0);
}

// --- Runs and teardown --------------------------------------------------------------------

qint64 LiveSession::resetForStart()
{
    const qint64 run = ++m_run;
    stopCapture();
    stopTimers();
    closeSocket();

    m_liveStart.reset();
    m_stopAcknowledged = false;
    // Dropped unfinished: nothing waits on it, since no ending runs while a start can.
    m_stopWait.reset();
    m_signalReceivedAt.clear();
    m_renderedIDs.clear();

    // Everything is cleared before anyone hears of it; each notice tells of a change.
    const LiveContent heard = std::exchange(m_content, LiveContent());
    assignAndNotify(m_elapsed, 0.0, &LiveSession::elapsedChanged);
    if (!heard.transcript().isEmpty() || !heard.interim().isEmpty() || !heard.liveSignals().isEmpty())
        emit contentCleared();
    if (!heard.transcript().isEmpty())
        emit transcriptChanged();
    if (!heard.interim().isEmpty())
        emit interimChanged();
    if (!heard.liveSignals().isEmpty())
        emit liveSignalsChanged();
    if (heard.summary())
        emit summaryChanged();
    if (heard.language())
        emit languageChanged();
    if (!heard.speakerNames().isEmpty())
        emit speakerNamesChanged();
    assignAndNotify(m_serverStatus, std::optional<QString>(), &LiveSession::serverStatusChanged);
    assignAndNotify(m_sessionID, std::optional<QString>(), &LiveSession::sessionIDChanged);
    assignAndNotify(m_endedSummary, std::optional<SessionEndResult>(), &LiveSession::endedSummaryChanged);
    assignAndNotify(m_callUnsaved, false, &LiveSession::callUnsavedChanged);
    return run;
}

void LiveSession::stopCapture()
{
    // The gate lets go of the socket first, so no frame reaches it from here on.
    m_gate.setSocket(nullptr);
    if (m_captureRunning) {
        m_captureRunning = false;
        m_audio->stop();
    }
}

void LiveSession::stopTimers()
{
    CancellationSource timers = std::exchange(m_timers, CancellationSource());
    timers.cancel();
}

void LiveSession::closeSocket()
{
    if (m_receiveCancel) {
        CancellationSource receive = std::move(*m_receiveCancel);
        m_receiveCancel.reset();
        receive.cancel();
    }
    if (std::shared_ptr<LiveSocket> socket = std::exchange(m_socket, nullptr))
        socket->close();
}

void LiveSession::fail(const LiveFailure &failure)
{
    if (m_phase.kind() != Kind::Connecting && m_phase.kind() != Kind::Live)
        return;
    // Taken before the teardown, which must not lose what was said.
    QList<TranscriptLine> lines = m_content.linesForEnd(liveMilliseconds());
    const std::optional<QString> id = m_sessionID;
    const qint64 run = m_run;
    stopCapture();
    stopTimers();
    closeSocket();
    setPhase(LivePhase::failed(failure));
    if (!id)
        return;
    // Keep what was said on the server, or remove the empty session; nobody waits.
    if (!lines.isEmpty())
        endInBackground(QPointer<LiveSession>(this), m_sessions, *id, std::move(lines), run);
    else
        deleteInBackground(m_sessions, *id);
}

// --- Events ---------------------------------------------------------------------------------

void LiveSession::receiveText(const QString &text)
{
    const Kind kind = m_phase.kind();
    if (kind != Kind::Connecting && kind != Kind::Live && kind != Kind::Ending)
        return;
    auto parsed = LiveEvent::parse(text);
    if (!parsed) {
        // While ending, an unreadable message means the stop answer will not come.
        if (kind == Kind::Ending)
            finishStopWait();
        else
            fail(LiveFailure::connection());
        return;
    }
    if (*parsed)
        handle(**parsed);
}

void LiveSession::streamEnded(const LiveFailure &failure)
{
    switch (m_phase.kind()) {
    case Kind::Connecting:
    case Kind::Live:
        fail(failure);
        break;
    case Kind::Ending:
        finishStopWait();
        break;
    default:
        break;
    }
}

void LiveSession::handle(const LiveEvent &event)
{
    const auto &payload = event.payload;
    if (const auto *status = std::get_if<LiveEvent::Status>(&payload))
        handleStatus(status->text);
    else if (const auto *transcript = std::get_if<LiveEvent::Transcript>(&payload))
        handleTranscript(*transcript);
    else if (const auto *signal = std::get_if<LiveEvent::Signal>(&payload))
        insertSignal(signal->signal);
    else if (const auto *summary = std::get_if<LiveEvent::Summary>(&payload)) {
        if (m_content.setSummary(summary->summary))
            emit summaryChanged();
    } else if (const auto *language = std::get_if<LiveEvent::Language>(&payload)) {
        if (m_content.setLanguage(language->state))
            emit languageChanged();
    } else if (const auto *speakers = std::get_if<LiveEvent::SpeakerMap>(&payload)) {
        if (m_content.mergeSpeakerNames(speakers->names))
            emit speakerNamesChanged();
    }
}

void LiveSession::handleStatus(const QString &status)
{
    const qint64 run = m_run;
    assignAndNotify(m_serverStatus, std::optional<QString>(status), &LiveSession::serverStatusChanged);
    if (m_run != run)
        return;
    if (status == u"listening") {
        if (m_phase.kind() == Kind::Connecting)
            goLive();
    } else if (status == u"stopped") {
        m_stopAcknowledged = true;
        finishStopWait();
    }
}

void LiveSession::handleTranscript(const LiveEvent::Transcript &transcript)
{
    const LiveContent::TranscriptApplied applied = m_content.applyTranscript(transcript, liveMilliseconds());
    if (applied.lineAdded) {
        // Copies: an observer may start over, which empties the lists they come from.
        const TranscriptLine line = m_content.transcript().constLast();
        emit transcriptLineAdded(line);
        emit transcriptChanged();
    }
    const qint64 key = LiveContent::interimKey(transcript.speaker);
    switch (applied.interim) {
    case LiveContent::InterimChange::None:
        return;
    case LiveContent::InterimChange::Set:
        emit interimTextSet(key, m_content.interim().value(key));
        break;
    case LiveContent::InterimChange::Removed:
        emit interimTextRemoved(key);
        break;
    }
    emit interimChanged();
}

void LiveSession::insertSignal(LiveSignal signal)
{
    const std::optional<qsizetype> row = m_content.insertSignal(std::move(signal), liveMilliseconds());
    if (!row)
        return; // a duplicate
    const LiveSignal inserted = m_content.liveSignals().at(*row);
    if (inserted.timing && !m_renderedIDs.contains(inserted.id) && !m_signalReceivedAt.contains(inserted.id))
        m_signalReceivedAt.keep(inserted.id, m_clock->now());
    emit liveSignalInserted(int(*row), inserted);
    emit liveSignalsChanged();
}

void LiveSession::goLive()
{
    const qint64 run = m_run;
    m_liveStart = m_clock->now();
    setPhase(LivePhase::live());
    assignAndNotify(m_elapsed, 0.0, &LiveSession::elapsedChanged);
    if (m_run != run || m_phase.kind() != Kind::Live)
        return; // an observer ended or discarded it already
    // The connect timeout stays armed; when it fires it finds the session live.
    runTicker(QPointer<LiveSession>(this), m_clock, run, m_timers.token());
    startCapture();
}

void LiveSession::startCapture()
{
    m_gate.attach(m_socket, m_micMuted);
    const qint64 run = m_run;
    // Capture errors arrive on the capture's thread; they are handled here on the main
    // thread, and only for the run that started the capture. stopCapture() in the
    // destructor guarantees that no callback runs once this object is gone.
    auto started = m_audio->start(m_gate.frameCallback(), [this, run](const QString &message) {
        QMetaObject::invokeMethod(
            this,
            [this, run, message] {
                if (m_run == run)
                    fail(LiveFailure::capture(message));
            },
            Qt::QueuedConnection);
    });
    if (!started) {
        fail(LiveFailure::capture(started.error()));
        return;
    }
    m_captureRunning = true;
}

void LiveSession::finishStopWait()
{
    // Cancelled through a copy: the woken ending may drop m_stopWait while this runs.
    if (m_stopWait) {
        CancellationSource wait = *m_stopWait;
        wait.cancel();
    }
}

// --- Tasks ------------------------------------------------------------------------------------

QCoro::Task<> LiveSession::receiveEvents(QPointer<LiveSession> self, std::weak_ptr<LiveSocket> weakSocket,
                                         qint64 run, CancellationToken cancellation)
{
    for (;;) {
        QCoro::Task<LiveSocket::Next> pending;
        {
            // Only held while asking: a socket its owner released ends its stream, which
            // ends this task.
            const std::shared_ptr<LiveSocket> socket = weakSocket.lock();
            if (!socket)
                co_return;
            pending = socket->nextMessage();
        }
        LiveSocket::Next next = co_await std::move(pending);
        if (cancellation.isCancelled() || !self || self->m_run != run)
            co_return;
        if (!next) {
            self->streamEnded(failureOf(next.error()));
            co_return;
        }
        if (!next.value()) {
            self->streamEnded(LiveFailure::connection());
            co_return;
        }
        self->receiveText(*next.value());
    }
}

QCoro::Task<> LiveSession::runConnectTimeout(QPointer<LiveSession> self, std::shared_ptr<LiveClock> clock, qint64 run,
                                             CancellationToken cancellation)
{
    const bool elapsed = co_await clock->sleep(connectTimeout, cancellation);
    if (!elapsed || !self || self->m_run != run || self->m_phase.kind() != Kind::Connecting)
        co_return;
    self->fail(LiveFailure::connection());
}

QCoro::Task<> LiveSession::runTicker(QPointer<LiveSession> self, std::shared_ptr<LiveClock> clock, qint64 run,
                                     CancellationToken cancellation)
{
    for (;;) {
        const bool elapsed = co_await clock->sleep(tickInterval, cancellation);
        if (!elapsed || !self || self->m_run != run || self->m_phase.kind() != Kind::Live)
            co_return;
        // Computed from the clock each time, so a late wake-up does not drift.
        self->assignAndNotify(self->m_elapsed, double(self->liveMilliseconds()) / 1000.0,
                              &LiveSession::elapsedChanged);
    }
}

QCoro::Task<> LiveSession::endInBackground(QPointer<LiveSession> self, SessionsAPI sessions, QString id,
                                           QList<TranscriptLine> lines, qint64 run)
{
    auto result = co_await sessions.endSession(id, std::move(lines));
    if (!self || self->m_run != run)
        co_return;
    if (!result) {
        // The end call has spent its retries: the user must not take the call for saved.
        self->assignAndNotify(self->m_callUnsaved, true, &LiveSession::callUnsavedChanged);
        co_return;
    }
    self->assignAndNotify(self->m_endedSummary, std::optional<SessionEndResult>(std::move(result).value()),
                          &LiveSession::endedSummaryChanged);
}

QCoro::Task<> LiveSession::deleteInBackground(SessionsAPI sessions, QString id)
{
    co_await sessions.deleteSession(id);
}

} // namespace cadro
