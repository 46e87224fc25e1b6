#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

namespace cadro::history {

// One day of the meetings list as the page draws it: the key that names the day among
// the others (its ISO date, or "none" for the meetings without a start), the heading
// ("Today", "Yesterday", "Monday, March 3", "Earlier") and the day's meetings
// (SessionSummary values), newest first.
struct SessionDay {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString heading MEMBER heading FINAL)
    Q_PROPERTY(QVariantList sessions MEMBER sessions FINAL)

public:
    QString key;
    QString heading;
    QVariantList sessions;

    bool operator==(const SessionDay &) const = default;
};

} // namespace cadro::history
