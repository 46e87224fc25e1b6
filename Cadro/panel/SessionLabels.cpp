/*
 * Turns mode ids and second counts into short display texts.
 */
#include "Cadro/panel/SessionLabels.h"

#include "CadroCore/live/SessionMode.h"

namespace cadro::panel {

QString modeLabel(const QString &modeID)
{
    if (modeID.isEmpty())
        return QStringLiteral("Session");
    if (const SessionMode *mode = SessionMode::find(modeID))
        return mode->title;
    // An id that find does not know is lowercased first, so "COLD outreach" becomes "Cold
    // Outreach". Only white space starts a new word: "round-table" becomes "Round-table".
    QString label = modeID.toLower();
    bool wordStart = true;
    for (QChar &c : label) {
        if (wordStart && c.isLetter())
            c = c.toUpper();
        wordStart = c.isSpace();
    }
    return label;
}

QString durationLabel(qint64 seconds)
{
    if (seconds < 60)
        return QString::number(std::max<qint64>(seconds, 0)) + QLatin1Char('s');
    // Rounding comes before the split into hours, so 3569 seconds give "59 min" and 3570 give "1h
    // 00m", never "60 min".
    const qint64 minutes = (seconds + 30) / 60; // half away from zero, for positive seconds
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min");
    return QStringLiteral("%1h %2m").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace cadro::panel
