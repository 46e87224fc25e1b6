/*
 * Turns the state of a live session into plain values that a page can bind to. The constructor and
 * three notices of the session all lead to follow(), which reads the session afresh and passes
 * each value through assign(), so a notice goes out only for a value that differs. start() and
 * end() just hand the request to the session, and what comes of it returns by the same route. The
 * session is held by reference, so it must outlive this object.
 */
#include "tests/live/example/ExampleLive.h"

#include <cmath>

namespace cadro::test {
namespace {

// Stores `value` and sends `changed` only when it differs from what was there.
template <class T>
void assign(ExampleLive *owner, T &member, T value, void (ExampleLive::*changed)())
{
    if (member == value)
        return;
    // Stored before the notice goes out, so a handler that reads the property back gets the new
    // value.
    member = std::move(value);
    (owner->*changed)();
}

} // namespace

ExampleLive::ExampleLive(LiveSession &session, QObject *parent) : QObject(parent), m_session(session)
{
    for (auto notice : {&LiveSession::phaseChanged, &LiveSession::elapsedChanged, &LiveSession::summaryChanged})
        connect(&m_session, notice, this, &ExampleLive::follow);
    // The session may already be under way; without this first read the texts would stay empty
    // until its next notice.
    follow();
}

QString ExampleLive::titleFor(LivePhase::Kind kind)
{
    switch (kind) {
    case LivePhase::Kind::Idle:
        return tr("Not started");
    case LivePhase::Kind::Connecting:
        return tr("Connecting");
    case LivePhase::Kind::Live:
        return tr("Live");
    case LivePhase::Kind::Ending:
        return tr("Ending");
    case LivePhase::Kind::Complete:
        return tr("Complete");
    case LivePhase::Kind::Cancelled:
        return tr("Cancelled");
    case LivePhase::Kind::Failed:
        return tr("Failed");
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return tr("Not started");
}

QString ExampleLive::elapsedTextFor(double seconds)
{
    // Clamped before rounding: -0.4 gives "0 s" and not "-1 s", while 31.9 gives "31 s".
    return tr("%1 s").arg(qint64(std::floor(std::max(seconds, 0.0))));
}

void ExampleLive::follow()
{
    const LivePhase phase = m_session.phase();
    // Values change one after another, each with its notice at once: a handler of
    // phaseTitleChanged still reads the canStart of the previous phase.
    assign(this, m_phaseTitle, titleFor(phase.kind()), &ExampleLive::phaseTitleChanged);
    assign(this, m_elapsedText, elapsedTextFor(m_session.elapsed()), &ExampleLive::elapsedTextChanged);
    assign(this, m_canStart, phase.canStart(), &ExampleLive::canStartChanged);
    assign(this, m_canEnd, phase.kind() == LivePhase::Kind::Live, &ExampleLive::canEndChanged);
    assign(this, m_failureMessage, phase.failureMessage(), &ExampleLive::failureMessageChanged);
    assign(this, m_summary, m_session.summaryOrEmpty().overviewText(), &ExampleLive::summaryChanged);
}

// The session's tasks run on by themselves; their outcome shows in the properties.
void ExampleLive::start()
{
    m_session.start(
        SessionStartRequest("sales", std::nullopt, "en-US", "explicit", std::nullopt, std::nullopt, "balanced"));
}

void ExampleLive::end()
{
    m_session.end();
}

} // namespace cadro::test
