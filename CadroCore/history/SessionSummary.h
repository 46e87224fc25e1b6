#pragma once

#include "CadroCore/api/TolerantDate.h"
#include "CadroCore/common/ViewValue.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"
#include "CadroCore/live/LiveSummary.h"

#include <QDateTime>
#include <QString>
#include <QObject>
#include <optional>

namespace cadro {

// One past meeting, as the meetings list, the home data and a meeting's detail hold it.
// Its identity is `id`, an empty one included. Every history record is read leniently:
// a field whose key is missing, null or mistyped keeps its default, a list that cannot be
// read whole is empty, and only a value that is not an object fails.
struct SessionSummary {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString mode MEMBER mode FINAL)
    Q_PROPERTY(QString title READ titleText FINAL)
    Q_PROPERTY(QVariant startedAt READ startedAtValue FINAL)
    Q_PROPERTY(QVariant endedAt READ endedAtValue FINAL)
    Q_PROPERTY(qint64 durationSeconds MEMBER durationSeconds FINAL)
    Q_PROPERTY(qint64 signalCount MEMBER signalCount FINAL)
    Q_PROPERTY(cadro::LiveSummary summary READ summaryOrEmpty FINAL)
    Q_PROPERTY(bool hasSummary READ hasSummary FINAL)

public:
    QString id;
    QString mode; // "sales", "coldcalling", ...
    std::optional<QString> title;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> endedAt;
    qint64 durationSeconds = 0;
    qint64 signalCount = 0;
    std::optional<LiveSummary> summary; // none, or a summary with content
    // What views read of the optional members.
    QString titleText() const { return title.value_or(QString()); }
    QVariant startedAtValue() const { return viewValue(startedAt); }
    QVariant endedAtValue() const { return viewValue(endedAt); }
    LiveSummary summaryOrEmpty() const { return summary.value_or(LiveSummary()); }
    bool hasSummary() const { return summary.has_value(); }

    friend bool operator==(const SessionSummary &, const SessionSummary &) = default;
    friend size_t qHash(const SessionSummary &s, size_t seed = 0) { return json::hashRecord(s, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SessionSummary, id),          CADRO_JSON_FIELD(SessionSummary, mode),
                          CADRO_JSON_FIELD(SessionSummary, title),       CADRO_JSON_FIELD(SessionSummary, startedAt),
                          CADRO_JSON_FIELD(SessionSummary, endedAt),     CADRO_JSON_FIELD(SessionSummary, durationSeconds),
                          CADRO_JSON_FIELD(SessionSummary, signalCount), CADRO_JSON_FIELD(SessionSummary, summary)};
    }
    // A summary without content is held as none, so views test one thing.
    static bool jsonFinishReading(SessionSummary &s)
    {
        if (s.summary && s.summary->isEmpty())
            s.summary.reset();
        return true;
    }
};

} // namespace cadro
