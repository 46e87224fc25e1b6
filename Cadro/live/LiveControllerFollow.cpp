// Following a running session: the sync after each change, the dropped card and the
// flashed label, pins, the live hot keys and ending.
#include "Cadro/live/LiveController.h"

#include "Cadro/live/HotKeyService.h"
#include "CadroCore/live/TextTrim.h"

#include <X11/keysym.h>

namespace cadro::live {
namespace {

using Kind = LivePhase::Kind;

} // namespace

void LiveController::sessionChanged()
{
    // One sync per burst of changes: it runs after the change has been applied and reads
    // whatever else changed before it ran.
    if (m_syncQueued)
        return;
    m_syncQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_syncQueued = false;
            syncWithSession();
        },
        Qt::QueuedConnection);
}

void LiveController::syncWithSession()
{
    const LivePhase &phase = m_session->phase();
    const Kind kind = phase.kind();
    if (phase != m_lastPhase) {
        const bool wasLive = m_lastPhase.kind() == Kind::Live;
        m_lastPhase = phase;
        ++m_phaseChanges;
        if (kind == Kind::Connecting || kind == Kind::Live || kind == Kind::Ending)
            setDismissed(false);
        if (kind == Kind::Live) {
            registerHotKeys();
        } else if (wasLive) {
            // Leaving live: the keys, the panel, the confirmation, the card and the label
            // all go at once. A running flash wait is left to end by itself.
            releaseHotKeys();
            setExpanded(false);
            setConfirmingEnd(false);
            setDropID({});
            setFlashLabel({});
        }
        if (kind == Kind::Cancelled)
            dismissLater(QPointer<LiveController>(this), m_clock, m_lifetime.token(), m_phaseChanges);
    }
    if (kind == Kind::Live)
        handleNewSignals();
}

void LiveController::handleNewSignals()
{
    const LiveSignal *latest = nullptr;
    for (const LiveSignal &signal : m_session->liveSignals()) {
        if (m_seenSignalIDs.contains(signal.id))
            continue;
        m_seenSignalIDs.insert(signal.id);
        latest = &signal;
    }
    // While the panel is open it shows every suggestion; one that arrives then is seen
    // there and never drops later.
    if (!latest || m_expanded)
        return;
    setDropID(latest->id);
    flash(*latest);
}

void LiveController::flash(const LiveSignal &signal)
{
    setFlashLabel(flashLabelText(signal));
    // Only the latest suggestion's wait clears the label.
    if (m_flashCancel)
        m_flashCancel->cancel();
    m_flashCancel.emplace();
    clearFlashLater(QPointer<LiveController>(this), m_clock, m_flashCancel->token());
}

QCoro::Task<> LiveController::clearFlashLater(QPointer<LiveController> self, std::shared_ptr<LiveClock> clock,
                                              CancellationToken token)
{
    const bool elapsed = co_await clock->sleep(flashTime, token);
    if (elapsed && self)
        self->setFlashLabel({});
}

QCoro::Task<> LiveController::dismissLater(QPointer<LiveController> self, std::shared_ptr<LiveClock> clock,
                                           CancellationToken token, quint64 phaseChange)
{
    co_await clock->sleep(dismissDelay, token);
    // Only the cancellation that started this wait is put away: any phase change since
    // (a new start, even one cancelled again) belongs to a later run.
    if (!self || self->m_phaseChanges != phaseChange || self->m_session->phase().kind() != Kind::Cancelled)
        co_return;
    self->setDismissed(true);
}

QString LiveController::flashLabelText(const LiveSignal &signal)
{
    const QString text = trimWhiteSpaceAndLineBreaks(
        signal.displayVariant == LiveSignal::DisplayVariant::Wording ? QStringLiteral("Say this") : signal.suggestion);
    return text.isEmpty() ? QStringLiteral("New suggestion") : text;
}

// --- Hot keys ------------------------------------------------------------------------------

void LiveController::registerHotKeys()
{
    if (!m_hotKeys.empty())
        return;
    const struct {
        quint32 keysym;
        quint32 id;
        void (LiveController::*action)();
    } rows[] = {
        {XK_space, ExpandHotKey, &LiveController::toggleExpanded},
        {XK_p, PinHotKey, &LiveController::pinCurrentSuggestion},
        {XK_e, EndHotKey, &LiveController::requestEnd},
    };
    QPointer<LiveController> self(this);
    for (const auto &row : rows) {
        m_hotKeys.push_back(m_hotKeyService->grab(row.keysym, row.id, [self, action = row.action] {
            if (self)
                (self.data()->*action)();
        }));
    }
}

void LiveController::releaseHotKeys() { m_hotKeys.clear(); }

// --- Actions -------------------------------------------------------------------------------

void LiveController::toggleExpanded()
{
    if (m_session->phase().kind() != Kind::Live)
        return;
    setExpanded(!m_expanded);
    if (m_expanded)
        setDropID({});
}

void LiveController::togglePin(const QString &signalID)
{
    QStringList pinned = m_pinnedIDs;
    if (pinned.removeAll(signalID) > 0) {
        setPinnedIDs(pinned);
        return;
    }
    pinned.append(signalID);
    while (pinned.size() > pinLimit)
        pinned.removeFirst();
    setPinnedIDs(pinned);
    if (m_dropID == signalID)
        setDropID({});
}

void LiveController::pinCurrentSuggestion()
{
    if (m_session->phase().kind() != Kind::Live)
        return;
    std::optional<LiveSignal> signal = signalWithID(m_dropID);
    if (!signal && !m_session->liveSignals().isEmpty())
        signal = m_session->liveSignals().last();
    if (signal)
        togglePin(signal->id);
}

void LiveController::requestEnd()
{
    const Kind kind = m_session->phase().kind();
    if (kind != Kind::Connecting && kind != Kind::Live)
        return;
    if (showBar)
        showBar();
    if (kind == Kind::Connecting || m_session->isDiscardable() || m_confirmingEnd) {
        endSession();
        return;
    }
    // A meeting worth keeping ends on the second press, by any of its ways.
    setConfirmingEnd(true);
}

void LiveController::endSession()
{
    setConfirmingEnd(false);
    // The session runs its ending to the end by itself and reports it through its phase.
    m_session->end();
}

void LiveController::cancelConnecting() { m_session->cancel(); }

} // namespace cadro::live
