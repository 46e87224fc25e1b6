#include "CadroCore/live/LiveSession.h"

#include "CadroCore/live/LiveMessages.h"
#include "CadroCore/live/LiveSocketURL.h"
#include "CadroCore/live/LiveViewValue.h"
#include "CadroCore/live/TextTrim.h"

#include <algorithm>

namespace cadro {

namespace {

using Kind = LivePhase::Kind;

// Assigns and tells whether the value changed, so that setters notify only then.
template <class T>
bool assign(T &field, T value)
{
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

LiveFailure failureOf(const LiveSocketFailure &failure)
{
    return failure.socketError ? LiveFailure::fromSocketError(*failure.socketError) : LiveFailure::connection();
}

QString phaseName(Kind kind)
{
    switch (kind) {
    case Kind::Idle: return QStringLiteral("idle");
    case Kind::Connecting: return QStringLiteral("connecting");
    case Kind::Live: return QStringLiteral("live");
    case Kind::Ending: return QStringLiteral("ending");
    case Kind::Complete: return QStringLiteral("complete");
    case Kind::Cancelled: return QStringLiteral("cancelled");
    case Kind::Failed: return QStringLiteral("failed");
    }
    return QStringLiteral("idle");
}

QVariantMap speakerMapValue(const QMap<qint64, QString> &map)
{
    QVariantMap out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.insert(QString::number(it.key()), it.value());
    return out;
}

template <class T>
QVariantList listValue(const QList<T> &items)
{
    QVariantList out;
    out.reserve(items.size());
    for (const T &item : items)
        out.append(toViewValue(item));
    return out;
}

template <class T>
QVariant optionalValue(const std::optional<T> &value)
{
    if (!value)
        return {};
    if constexpr (std::is_same_v<T, QString>)
        return *value;
    else
        return toViewValue(*value);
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
    setSessionID(id);
    LanguageState language = created->language;
    if (language.language.isEmpty()) {
        language.language = request.language();
        language.fallbackReason.clear();
    }
    setLanguage(std::move(language));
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

    auto result = co_await sessions.endSession(id, transcriptForEnd());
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
    if (assign(m_micMuted, muted))
        emit micMutedChanged();
    // Also with no capture running, so that the next session's first frames obey it.
    m_gate.setMuted(muted);
}

void LiveSession::acknowledgeSignalRendered(const QString &signalID)
{
    if (m_phase.kind() != Kind::Live || !m_socket)
        return;
    if (m_renderedIDs.contains(signalID))
        return;
    const auto held = std::find_if(m_signals.cbegin(), m_signals.cend(),
                                   [&](const LiveSignal &s) { return s.id == signalID; });
    if (held == m_signals.cend() || !held->timing)
        return;
    const SignalTiming timing = *held->timing;
    const auto received = m_signalReceivedAt.find(signalID);
    if (received == m_signalReceivedAt.end())
        return;
    const LiveClock::Duration receivedAt = *received;
    // The receive time is used up either way: a card reported too late is never
    // reported later.
    m_signalReceivedAt.erase(received);
    std::erase(m_signalReceiveOrder, signalID);

    const qint64 delay = wholeMilliseconds(m_clock->now() - receivedAt);
    if (delay > maxRenderDelayMs)
        return;
    m_renderedIDs.insert(signalID);
    m_renderedOrder.push_back(signalID);
    while (m_renderedOrder.size() > size_t(renderBookkeepingLimit)) {
        m_renderedIDs.remove(m_renderedOrder.front());
        m_renderedOrder.pop_front();
    }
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
    if (!m_transcript.isEmpty())
        return true;
    return std::any_of(m_interim.cbegin(), m_interim.cend(),
                       [](const QString &text) { return !trimWhiteSpaceAndLineBreaks(text).isEmpty(); });
}

bool LiveSession::isDiscardable() const
{
    return double(liveMilliseconds()) / 1000.0 < minimumKeptSeconds || !hasContent();
}

QString LiveSession::speakerLabel(std::optional<qint64> speaker) const
{
    if (!speaker)
        return QStringLiteral("Speaker");
    const auto named = m_speakerNames.constFind(*speaker);
    if (named != m_speakerNames.cend())
        return *named;
    return QStringLiteral("Speaker ") + QString::number(*speaker);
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

QList<TranscriptLine> LiveSession::transcriptForEnd() const
{
    QList<TranscriptLine> lines = m_transcript;
    const qint64 offset = liveMilliseconds();
    // QMap iterates by key, so the lines without a speaker (-1) come first.
    for (auto it = m_interim.cbegin(); it != m_interim.cend(); ++it) {
        const QString text = trimWhiteSpaceAndLineBreaks(it.value());
        if (text.isEmpty())
            continue;
        const std::optional<qint64> speaker = it.key() == -1 ? std::nullopt : std::optional<qint64>(it.key());
        lines.append(TranscriptLine{lines.size() + 1, speaker, text, offset});
    }
    return lines;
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
    m_signalReceiveOrder.clear();
    m_renderedIDs.clear();
    m_renderedOrder.clear();
    m_generatedSignalCount = 0;

    setElapsed(0);
    setTranscript({});
    setInterim({});
    setSignals({});
    setSummary(std::nullopt);
    setLanguage(std::nullopt);
    setSpeakerNames({});
    setServerStatus(std::nullopt);
    setSessionID(std::nullopt);
    setEndedSummary(std::nullopt);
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
    QList<TranscriptLine> lines = transcriptForEnd();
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
    else if (const auto *summary = std::get_if<LiveEvent::Summary>(&payload))
        setSummary(summary->summary);
    else if (const auto *language = std::get_if<LiveEvent::Language>(&payload))
        setLanguage(language->state);
    else if (const auto *speakers = std::get_if<LiveEvent::SpeakerMap>(&payload))
        mergeSpeakerNames(speakers->names);
}

void LiveSession::handleStatus(const QString &status)
{
    const qint64 run = m_run;
    setServerStatus(status);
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
    // The lists change in place: copying a long meeting's transcript per line would
    // make every line cost the whole meeting.
    const qint64 key = transcript.speaker.value_or(-1);
    if (transcript.isFinal) {
        const QString text = trimWhiteSpaceAndLineBreaks(transcript.text);
        if (!text.isEmpty()) {
            m_transcript.append(TranscriptLine{m_transcript.size() + 1, transcript.speaker, text, liveMilliseconds()});
            emit transcriptChanged();
        }
        if (m_interim.remove(key) > 0)
            emit interimChanged();
    } else if (transcript.text.isEmpty()) {
        if (m_interim.remove(key) > 0)
            emit interimChanged();
    } else {
        const auto held = m_interim.constFind(key);
        if (held == m_interim.cend() || *held != transcript.text) {
            m_interim.insert(key, transcript.text);
            emit interimChanged();
        }
    }
}

QString LiveSession::nextGeneratedSignalID()
{
    // A count of its own rather than the list's length: the length can name an id the
    // server already used, and the new suggestion would be dropped as a duplicate.
    for (;;) {
        const QString id = QStringLiteral("live-") + QString::number(++m_generatedSignalCount);
        const bool taken = std::any_of(m_signals.cbegin(), m_signals.cend(),
                                       [&](const LiveSignal &s) { return s.id == id; });
        if (!taken)
            return id;
    }
}

void LiveSession::insertSignal(LiveSignal signal)
{
    if (signal.id.isEmpty())
        signal.id = nextGeneratedSignalID();
    const bool duplicate = std::any_of(m_signals.cbegin(), m_signals.cend(),
                                       [&](const LiveSignal &s) { return s.id == signal.id; });
    if (duplicate)
        return;

    const qint64 lineCount = m_transcript.size();
    if (signal.transcriptIndex && *signal.transcriptIndex >= 1 && *signal.transcriptIndex <= lineCount) {
        signal.anchor = *signal.transcriptIndex;
        signal.offsetMs = m_transcript.at(*signal.transcriptIndex - 1).offsetMs;
    } else {
        signal.anchor = lineCount;
        signal.offsetMs = liveMilliseconds();
    }

    const QString id = signal.id;
    const bool timed = signal.timing.has_value();
    // After every suggestion with an equal or smaller anchor: arrival order among equals.
    const auto at = std::find_if(m_signals.cbegin(), m_signals.cend(),
                                 [&](const LiveSignal &s) { return s.anchor > signal.anchor; });
    m_signals.insert(at - m_signals.cbegin(), std::move(signal));

    if (timed && !m_renderedIDs.contains(id) && !m_signalReceivedAt.contains(id)) {
        m_signalReceivedAt.insert(id, m_clock->now());
        m_signalReceiveOrder.push_back(id);
        while (m_signalReceiveOrder.size() > size_t(renderBookkeepingLimit)) {
            m_signalReceivedAt.remove(m_signalReceiveOrder.front());
            m_signalReceiveOrder.pop_front();
        }
    }
    emit liveSignalsChanged();
}

void LiveSession::mergeSpeakerNames(const QMap<qint64, QString> &names)
{
    // Names replace the ones held for their keys; no key is ever removed.
    bool changed = false;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const auto held = m_speakerNames.constFind(it.key());
        if (held != m_speakerNames.cend() && *held == it.value())
            continue;
        m_speakerNames.insert(it.key(), it.value());
        changed = true;
    }
    if (changed)
        emit speakerNamesChanged();
}

void LiveSession::goLive()
{
    const qint64 run = m_run;
    m_liveStart = m_clock->now();
    setPhase(LivePhase::live());
    setElapsed(0);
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
        self->setElapsed(double(self->liveMilliseconds()) / 1000.0);
    }
}

QCoro::Task<> LiveSession::endInBackground(QPointer<LiveSession> self, SessionsAPI sessions, QString id,
                                           QList<TranscriptLine> lines, qint64 run)
{
    auto result = co_await sessions.endSession(id, std::move(lines));
    if (!result || !self || self->m_run != run)
        co_return;
    self->setEndedSummary(std::move(result).value());
}

QCoro::Task<> LiveSession::deleteInBackground(SessionsAPI sessions, QString id)
{
    co_await sessions.deleteSession(id);
}

// --- Setters ----------------------------------------------------------------------------------

void LiveSession::setPhase(LivePhase phase)
{
    if (assign(m_phase, std::move(phase)))
        emit phaseChanged();
}

void LiveSession::setElapsed(double elapsed)
{
    if (assign(m_elapsed, elapsed))
        emit elapsedChanged();
}

void LiveSession::setSummary(std::optional<LiveSummary> summary)
{
    if (assign(m_summary, std::move(summary)))
        emit summaryChanged();
}

void LiveSession::setLanguage(std::optional<LanguageState> language)
{
    if (assign(m_language, std::move(language)))
        emit languageChanged();
}

void LiveSession::setServerStatus(std::optional<QString> status)
{
    if (assign(m_serverStatus, std::move(status)))
        emit serverStatusChanged();
}

void LiveSession::setSessionID(std::optional<QString> id)
{
    if (assign(m_sessionID, std::move(id)))
        emit sessionIDChanged();
}

void LiveSession::setEndedSummary(std::optional<SessionEndResult> result)
{
    if (assign(m_endedSummary, std::move(result)))
        emit endedSummaryChanged();
}

void LiveSession::setTranscript(QList<TranscriptLine> lines)
{
    if (assign(m_transcript, std::move(lines)))
        emit transcriptChanged();
}

void LiveSession::setInterim(QMap<qint64, QString> interim)
{
    if (assign(m_interim, std::move(interim)))
        emit interimChanged();
}

void LiveSession::setSignals(QList<LiveSignal> list)
{
    if (assign(m_signals, std::move(list)))
        emit liveSignalsChanged();
}

void LiveSession::setSpeakerNames(QMap<qint64, QString> names)
{
    if (assign(m_speakerNames, std::move(names)))
        emit speakerNamesChanged();
}

// --- For views ----------------------------------------------------------------------------

QVariantMap LiveSession::phaseValue() const
{
    QVariantMap out{{QStringLiteral("kind"), phaseName(m_phase.kind())}};
    if (const auto *failure = m_phase.failure())
        out.insert(QStringLiteral("message"), failure->message());
    if (const auto *result = m_phase.endResult())
        out.insert(QStringLiteral("result"), toViewValue(*result));
    return out;
}

QVariantList LiveSession::transcriptValue() const
{
    return listValue(m_transcript);
}

QVariantMap LiveSession::interimValue() const
{
    return speakerMapValue(m_interim);
}

QVariantList LiveSession::liveSignalsValue() const
{
    return listValue(m_signals);
}

QVariant LiveSession::summaryValue() const
{
    return optionalValue(m_summary);
}

QVariant LiveSession::languageValue() const
{
    return optionalValue(m_language);
}

QVariantMap LiveSession::speakerNamesValue() const
{
    return speakerMapValue(m_speakerNames);
}

QVariant LiveSession::serverStatusValue() const
{
    return optionalValue(m_serverStatus);
}

QVariant LiveSession::sessionIDValue() const
{
    return optionalValue(m_sessionID);
}

QVariant LiveSession::endedSummaryValue() const
{
    return optionalValue(m_endedSummary);
}

} // namespace cadro
