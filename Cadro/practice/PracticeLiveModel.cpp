/*
 * Turns the state of the practice session into what the live page shows, and passes the page's
 * presses back to the session or the controller. Getters read the session when called and leave
 * wording and choices to the static rules at the end, which work on plain values. The verbs
 * consult the same rules, so a button and its effect agree. Session changes arrive through the
 * signals named in followSource(); the end question is the one piece of state kept here.
 */
#include "Cadro/practice/PracticeLiveModel.h"

#include "Cadro/practice/PracticeController.h"

namespace cadro::practice {

PracticeLiveModel::PracticeLiveModel(QObject *parent) : Presenter(parent) {}

// Null when no source is set, so callers check the result before they reach for the session.
PracticeController *PracticeLiveModel::practice() const { return qobject_cast<PracticeController *>(source()); }

void PracticeLiveModel::setPractice(PracticeController *practice)
{
    if (setSource(practice))
        emit practiceChanged();
}

void PracticeLiveModel::followSource(QObject &source)
{
    const PracticeSession &session = static_cast<PracticeController &>(source).session();
    // These signals match the session values the getters read. A getter that comes to read another
    // value needs its signal here too.
    track(session, {&PracticeSession::phaseChanged, &PracticeSession::statusChanged, &PracticeSession::elapsedChanged,
                    &PracticeSession::micMutedChanged, &PracticeSession::scenarioChanged});
}

// --- Derived values ------------------------------------------------------------------------

PracticeLiveModel::Block PracticeLiveModel::block() const
{
    // Without a controller the phase counts as idle, which gives the Call block.
    const PracticeController *controller = practice();
    return blockFor(controller ? controller->session().phase().kind() : PracticePhase::Kind::Idle);
}

QString PracticeLiveModel::failureMessage() const
{
    const PracticeController *controller = practice();
    return controller ? controller->session().phase().failureMessage() : QString();
}

QString PracticeLiveModel::title() const
{
    const PracticeController *controller = practice();
    return titleFor(controller ? controller->session().scenario() : std::nullopt);
}

QString PracticeLiveModel::elapsedText() const
{
    const PracticeController *controller = practice();
    return formatPracticeElapsed(controller ? controller->session().elapsed() : 0);
}

QString PracticeLiveModel::statusLine() const
{
    const PracticeController *controller = practice();
    // Idle with Processing reads "Thinking…", in step with the Processing orb that orbStatus()
    // gives without a controller.
    if (!controller)
        return statusLineFor(PracticePhase::Kind::Idle, PracticeStatus::Processing);
    const PracticeSession &session = controller->session();
    return statusLineFor(session.phase().kind(), session.status());
}

PracticeOrbFrames::Status PracticeLiveModel::orbStatus() const
{
    const PracticeController *controller = practice();
    if (!controller)
        return PracticeOrbFrames::Processing;
    const PracticeSession &session = controller->session();
    return PracticeOrbFrames::statusOf(orbStatusFor(session.phase().kind(), session.status()));
}

PracticeLiveControls PracticeLiveModel::controls() const
{
    const PracticeController *controller = practice();
    if (!controller)
        return controlsFor(PracticePhase::Kind::Idle, false);
    const PracticeSession &session = controller->session();
    return controlsFor(session.phase().kind(), session.micMuted());
}

// --- Verbs -----------------------------------------------------------------------------------

void PracticeLiveModel::setConfirmingEnd(bool confirming)
{
    if (m_confirmingEnd == confirming)
        return;
    m_confirmingEnd = confirming;
    // The question is a derived value of its own: the base announces it.
    rederive();
}

void PracticeLiveModel::toggleMute()
{
    if (PracticeController *controller = practice()) {
        PracticeSession &session = controller->session();
        // Asks the rule again at the press instead of relying on the button's state: while the
        // session is starting, the mute setting stays as it is.
        if (controlsFor(session.phase().kind(), session.micMuted()).muteEnabled)
            session.setMicMuted(!session.micMuted());
    }
}

void PracticeLiveModel::endOrCancel()
{
    PracticeController *controller = practice();
    if (!controller)
        return;
    PracticeSession &session = controller->session();
    // Decided by the phase at the moment of the press. If the session has gone live since "Cancel"
    // was drawn, the user is asked first and nothing is stopped.
    if (controlsFor(session.phase().kind(), session.micMuted()).endCancels) {
        // Still connecting: abandoned at once, without feedback and without asking.
        session.stop();
        return;
    }
    setConfirmingEnd(true);
}

void PracticeLiveModel::keepGoing() { setConfirmingEnd(false); }

void PracticeLiveModel::confirmEnd()
{
    // The question closes first, and also when there is no controller to finish the practice.
    setConfirmingEnd(false);
    // The controller's task outlives the page; the session reports its outcome in the phase.
    if (PracticeController *controller = practice())
        controller->startFinish();
}

void PracticeLiveModel::backToSetup()
{
    // Changes no page itself: the controller works out its route key from this flag and the
    // session's phase.
    if (PracticeController *controller = practice())
        controller->setResultDismissed(true);
}

// --- Rules -----------------------------------------------------------------------------------

PracticeLiveModel::Block PracticeLiveModel::blockFor(PracticePhase::Kind phase)
{
    // Has no default, so a compiler that warns about unhandled enum values points here when a
    // phase kind is added.
    switch (phase) {
    case PracticePhase::Kind::Failed:
        return Failure;
    case PracticePhase::Kind::Ending:
        return Waiting;
    case PracticePhase::Kind::Idle:
    case PracticePhase::Kind::Starting:
    case PracticePhase::Kind::Live:
    case PracticePhase::Kind::Feedback:
        break;
    }
    return Call;
}

QString PracticeLiveModel::statusLineFor(PracticePhase::Kind phase, PracticeStatus status)
{
    // Starting wins over whatever status the session reports. In the other phases the status alone
    // picks the text, even when ending or failed.
    if (phase == PracticePhase::Kind::Starting)
        return QStringLiteral("Connecting\u2026");
    switch (status) {
    case PracticeStatus::Listening:
        return QStringLiteral("Your turn");
    case PracticeStatus::Processing:
        return QStringLiteral("Thinking\u2026");
    case PracticeStatus::Speaking:
        return QStringLiteral("Speaking\u2026");
    case PracticeStatus::Paused:
        break;
    }
    return QStringLiteral("Paused");
}

QString PracticeLiveModel::formatPracticeElapsed(double seconds)
{
    // Truncated toward zero; NaN and anything below a second read 0:00, and a time too
    // large for the counter stops at its largest value rather than overflowing.
    qint64 whole = 0;
    // A comparison with NaN is false, so NaN keeps the 0. The cap applies before the conversion,
    // since casting a double beyond the range of qint64 is undefined; infinity ends at the cap
    // too.
    if (seconds >= 1)
        whole = seconds < 9.0e15 ? qint64(seconds) : qint64(9.0e15);
    // Minutes are not split into hours and seconds are padded to two digits: 75.9 gives 75 and
    // reads "1:15", 3605 reads "60:05".
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

PracticeStatus PracticeLiveModel::orbStatusFor(PracticePhase::Kind phase, PracticeStatus status)
{
    return phase == PracticePhase::Kind::Starting ? PracticeStatus::Processing : status;
}

PracticeLiveControls PracticeLiveModel::controlsFor(PracticePhase::Kind phase, bool micMuted)
{
    // This one flag disables mute, names the end button "Cancel" and makes it cancel, so title and
    // action cannot drift apart.
    const bool starting = phase == PracticePhase::Kind::Starting;
    return PracticeLiveControls{micMuted ? QStringLiteral("Unmute") : QStringLiteral("Mute"), !starting,
                                starting ? QStringLiteral("Cancel") : QStringLiteral("End"), starting};
}

QString PracticeLiveModel::titleFor(const std::optional<PracticeScenario> &scenario)
{
    // The fallback is for a missing scenario only; one with an empty title yields that empty
    // title.
    return scenario ? scenario->title : QStringLiteral("Practice");
}

} // namespace cadro::practice
