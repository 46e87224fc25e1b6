/*
 * Exposes the core's meeting labels to QML by plain forwarding.
 */
#include "Cadro/panel/SessionText.h"

#include "CadroCore/history/SessionLabels.h"

namespace cadro::panel {

QString SessionText::title(const SessionSummary &session) { return sessionTitle(session); }

QString SessionText::subtitle(const SessionSummary &session, bool showsDay)
{
    return sessionSubtitle(session, showsDay);
}

// The cadro:: prefix is required: inside the class the bare name finds this member, which would
// call itself without end. The same holds for durationLabel.
QString SessionText::modeLabel(const QString &modeID) { return cadro::modeLabel(modeID); }

QString SessionText::durationLabel(qint64 seconds) { return cadro::durationLabel(seconds); }

QString SessionText::startDay(const SessionSummary &session) { return dayLabel(session.startedAt, false); }

} // namespace cadro::panel
