#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace cadro {

// One past meeting of the meetings list.
struct SessionSummary {
    QString id;
    QString mode; // a session mode id, "sales" or "coldcalling"
    std::optional<QString> title;
    std::optional<QDateTime> startedAt;
    qint64 durationSeconds = 0;

    bool operator==(const SessionSummary &) const = default;
};

} // namespace cadro
