#pragma once

#include <QString>

namespace cadro::panel {

// The display label of a session mode id: "Sales", "Cold call", "Session" for the empty
// id, and any other id capitalised word by word.
QString modeLabel(const QString &modeID);

// A duration in whole seconds: "42s" up to 59 seconds (negative as 0), then whole
// minutes rounded half away from zero, "12 min" below an hour and "1h 05m" from there.
QString durationLabel(qint64 seconds);

} // namespace cadro::panel
