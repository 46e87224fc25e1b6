/*
 * Turns the state of the live controller and its session into the row, texts and counts of the
 * live bar. The getters read the current controller and pass plain values to the rules at the end,
 * such as rowFor and statusTextFor, which do not touch the controller themselves. The getters keep
 * no copy of what they read, and follow names the signals that tell of changes. Without a
 * controller they still answer, with an empty, zero or default value.
 */
#include "Cadro/live/LiveBarPresenter.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/live/LiveFormat.h"
#include "CadroCore/live/SessionMode.h"
#include "Cadro/toolkit/KeyNames.h"

#include <cmath>

namespace cadro::live {
namespace {

using Kind = LivePhase::Kind;

// In these phases modeTitleFor goes by the controller's liveMode; in the others it goes by mode.
bool isUnderWay(Kind kind) { return kind == Kind::Connecting || kind == Kind::Live || kind == Kind::Ending; }

QString expandShortcut()
{
    return toolkit::KeyNames::modifier() + QLatin1Char('+') + toolkit::KeyNames::shift() + QStringLiteral("+Space");
}

} // namespace

void LiveBarPresenter::follow(LiveController &controller)
{
    // A getter that reads further state needs that state's change signal in one of these lists, or
    // its text could go stale on screen.
    track(controller.session(),
          {&LiveSession::phaseChanged, &LiveSession::elapsedChanged, &LiveSession::liveSignalsChanged,
           &LiveSession::serverStatusChanged, &LiveSession::languageChanged, &LiveSession::transcriptChanged,
           &LiveSession::interimChanged, &LiveSession::endedSummaryChanged, &LiveSession::callUnsavedChanged});
    track(controller, {&LiveController::dismissedChanged, &LiveController::confirmingEndChanged,
                       &LiveController::flashLabelChanged, &LiveController::expandedChanged,
                       &LiveController::modeChanged, &LiveController::liveModeChanged,
                       &LiveController::liveSetupNameChanged, &LiveController::pinnedSignalsChanged});
}

LiveBarPresenter::Row LiveBarPresenter::row() const
{
    if (!controller())
        return Row::None;
    return rowFor(controller()->session().phase(), controller()->dismissed(), controller()->confirmingEnd());
}

QString LiveBarPresenter::elapsedText() const
{
    return LiveFormat::elapsedText(controller() ? controller()->session().elapsed() : 0);
}

QString LiveBarPresenter::modeTitle() const
{
    if (!controller())
        return modeTitleFor(Kind::Idle, {}, {});
    return modeTitleFor(controller()->session().phase().kind(), controller()->mode(), controller()->liveMode());
}

QString LiveBarPresenter::modeToolTip() const
{
    const QString name = controller() ? controller()->liveSetupName() : QString();
    return modeTitle() + QStringLiteral(" · ")
           + (name.isEmpty() ? QStringLiteral("No template") : QStringLiteral("Template: ") + name);
}

bool LiveBarPresenter::listening() const { return controller() && controller()->session().isListening(); }

QString LiveBarPresenter::statusText() const
{
    return statusTextFor(listening(), controller() ? controller()->session().language() : std::nullopt);
}

QString LiveBarPresenter::flashLabel() const { return controller() ? controller()->flashLabel() : QString(); }

int LiveBarPresenter::signalCount() const
{
    return controller() ? int(controller()->session().liveSignals().size()) : 0;
}

int LiveBarPresenter::pinnedCount() const { return controller() ? int(controller()->pinnedSignals().size()) : 0; }

// The number comes from pinLimit, so the text follows a change of the limit.
QString LiveBarPresenter::pinnedToolTip()
{
    return QStringLiteral("Pinned (up to %1)").arg(LiveController::pinLimit);
}

bool LiveBarPresenter::expanded() const { return controller() && controller()->expanded(); }

QString LiveBarPresenter::expandSymbol() const
{
    return expanded() ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down");
}

QString LiveBarPresenter::expandToolTip() const
{
    return (expanded() ? QStringLiteral("Collapse") : QStringLiteral("Expand")) + QStringLiteral(" (")
           + expandShortcut() + QLatin1Char(')');
}

QString LiveBarPresenter::endTitle() const
{
    // Without a controller this is "Cancel" too, since the whole && expression is the condition.
    return controller() && !controller()->session().isDiscardable() ? QStringLiteral("End") : QStringLiteral("Cancel");
}

QString LiveBarPresenter::completionText() const
{
    const SessionEndResult *result = controller() ? controller()->session().phase().endResult() : nullptr;
    return result ? completionTextFor(result->durationSeconds) : QString();
}

QString LiveBarPresenter::failureText() const
{
    const LiveFailure *failure = controller() ? controller()->session().phase().failure() : nullptr;
    if (!failure)
        return {};
    const LiveSession &session = controller()->session();
    // A summary wins over the unsaved flag if both are set; with neither, the call is Pending and
    // failureTextFor adds no suffix.
    const CallRecord call = session.endedSummary() ? CallRecord::Saved
                            : session.callUnsaved() ? CallRecord::Unsaved
                                                    : CallRecord::Pending;
    return failureTextFor(*failure, call);
}

// --- Rules -------------------------------------------------------------------------------

LiveBarPresenter::Row LiveBarPresenter::rowFor(const LivePhase &phase, bool dismissed, bool confirmingEnd)
{
    // confirmingEnd matters in Live alone, and dismissed hides only the Complete, Cancelled and
    // Failed rows: a flag still set does not hide a session that is connecting, live or ending.
    switch (phase.kind()) {
    case Kind::Idle:
        return Row::None;
    case Kind::Connecting:
        return Row::Connecting;
    case Kind::Live:
        return confirmingEnd ? Row::ConfirmEnd : Row::Working;
    case Kind::Ending:
        return Row::Ending;
    case Kind::Complete:
        return dismissed ? Row::None : Row::Complete;
    case Kind::Cancelled:
        return dismissed ? Row::None : Row::Cancelled;
    case Kind::Failed:
        return dismissed ? Row::None : Row::Failed;
    }
    // Reached only by a value outside the cases above; as the switch has no default, a compiler
    // can warn when a new kind lacks a case.
    return Row::None;
}

QString LiveBarPresenter::modeTitleFor(Kind phase, const QString &mode, const QString &liveMode)
{
    const QString &id = isUnderWay(phase) ? liveMode : mode;
    const SessionMode *known = SessionMode::find(id);
    // An id that find does not know falls back to the first mode, so all() must not be empty.
    return (known ? *known : SessionMode::all().first()).title;
}

QString LiveBarPresenter::shortCode(const QString &language)
{
    // "en-US" gives "EN", and "-de" gives "DE" because empty pieces are skipped; a lone "-" gives
    // no code.
    const QStringList pieces = language.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.first().toUpper();
}

QString LiveBarPresenter::statusTextFor(bool listening, const std::optional<LanguageState> &language)
{
    QStringList parts{QStringLiteral("Live")};
    if (listening)
        parts.append(QStringLiteral("AI active"));
    if (language) {
        // An empty code is left out, as joining it would leave a separator with nothing after it.
        // While listening, "en-US" makes the text "Live · AI active · EN".
        if (const QString code = shortCode(language->language); !code.isEmpty())
            parts.append(code);
    }
    return parts.join(QStringLiteral(" · "));
}

QString LiveBarPresenter::completionTextFor(qint64 durationSeconds)
{
    // Halves round away from zero; a call shorter than that still counts as a minute.
    const qint64 minutes = qint64(std::round(double(durationSeconds) / 60.0));
    // 150 s is 2.5 and shows as 3 min, 149 s shows as 2, and 20 s rounds to 0 and is raised to 1.
    return QStringLiteral("Session complete · %1 min").arg(std::max<qint64>(minutes, 1));
}

QString LiveBarPresenter::failureTextFor(const LiveFailure &failure, CallRecord call)
{
    // Pending adds nothing, and Start and End failures below leave the suffix off whatever the
    // record says.
    const QString suffix = call == CallRecord::Saved     ? QStringLiteral(" · your call was saved")
                           : call == CallRecord::Unsaved ? QStringLiteral(" · your call couldn't be saved")
                                                         : QString();
    switch (failure.kind()) {
    case LiveFailure::Kind::Start:
    case LiveFailure::Kind::End:
        return failure.text();
    case LiveFailure::Kind::Capture:
        // An empty text gets a stock sentence here, so the suffix never stands alone.
        return (failure.text().isEmpty() ? QStringLiteral("Audio capture stopped") : failure.text()) + suffix;
    case LiveFailure::Kind::Rejected:
    case LiveFailure::Kind::Closed:
    case LiveFailure::Kind::Connection:
        return failure.message() + suffix;
    }
    return failure.message();
}

} // namespace cadro::live
