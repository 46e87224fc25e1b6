#pragma once

#include "CadroCore/history/SessionSummary.h"

#include <QObject>
#include <QString>

namespace cadro::history {

// One meeting of the meetings list with the day it is listed under: the key that names
// the day among the others (its ISO date, or "none" for the meetings without a start) and
// the day's heading ("Today", "Yesterday", "Monday, March 3", "Earlier"). The list draws
// the heading above the first meeting of each day. The row's `title` and `subtitle` are
// the meeting's texts, formatted once with the days rather than each time a scrolled list
// shows the row again.
struct SessionDayRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString heading MEMBER heading FINAL)
    Q_PROPERTY(cadro::SessionSummary session MEMBER session FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)

public:
    QString key;
    QString heading;
    SessionSummary session;
    QString title;
    QString subtitle;

    bool operator==(const SessionDayRow &) const = default;
};

} // namespace cadro::history
