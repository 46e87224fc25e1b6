/*
 * Reduces seconds or milliseconds to whole seconds and hands them to one formatter, which clamps
 * negatives to zero and pads with zeros.
 */
#include "Cadro/live/LiveFormat.h"

#include <cmath>

namespace cadro::live {

QString LiveFormat::formatElapsed(qint64 seconds)
{
    const qint64 s = seconds > 0 ? seconds : 0;
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (s < 3600)
        return two(s / 60) + QLatin1Char(':') + two(s % 60);
    // For 3725 this gives 1:02:05; the remainder is taken before the division, as (3725 % 3600) /
    // 60 = 2.
    return QString::number(s / 3600) + QLatin1Char(':') + two(s % 3600 / 60) + QLatin1Char(':') + two(s % 60);
}

QString LiveFormat::elapsedText(double seconds)
{
    // Beyond the integers a double holds exactly nothing meaningful is left to show.
    if (!std::isfinite(seconds) || seconds <= 0)
        return formatElapsed(0);
    return formatElapsed(seconds >= 9.0e15 ? qint64(9.0e15) : qint64(std::trunc(seconds)));
}

QString LiveFormat::offsetText(qint64 offsetMs) { return formatElapsed(offsetMs / 1000); }

} // namespace cadro::live
