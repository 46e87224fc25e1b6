#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QString>
#include <QObject>
#include <optional>

namespace cadro {

// How far the 3C analysis of the latest call is. The server sends "not_started",
// "pending", "ready", "insufficient_evidence" or "failed"; the text is not checked here.
struct RecentPerformanceAnalysis {
    Q_GADGET
    Q_PROPERTY(QString status MEMBER status FINAL)
    Q_PROPERTY(QString sessionId READ sessionIdText FINAL)

public:
    QString status = QStringLiteral("unavailable");
    std::optional<QString> sessionId; // the meeting the analysis belongs to
    // What views read of the optional members.
    QString sessionIdText() const { return sessionId.value_or(QString()); }

    friend bool operator==(const RecentPerformanceAnalysis &, const RecentPerformanceAnalysis &) = default;
    friend size_t qHash(const RecentPerformanceAnalysis &a, size_t seed = 0) { return json::hashRecord(a, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(RecentPerformanceAnalysis, status),
                          CADRO_JSON_FIELD(RecentPerformanceAnalysis, sessionId)};
    }
};

} // namespace cadro
