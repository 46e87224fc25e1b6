#pragma once

#include "Cadro/home/HomeTone.h"
#include "Cadro/home/HomeToned.h"
#include "CadroCore/history/RecentPerformance.h"
#include "CadroCore/history/RecentPerformanceAnalysis.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cadro::home {

// One score row of the 3C card: its bar and its texts.
struct HomeThreeCRow {
    Q_GADGET
    QML_VALUE_TYPE(homeThreeCRow)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(double fraction MEMBER fraction FINAL)
    Q_PROPERTY(double fillOpacity MEMBER fillOpacity FINAL)
    Q_PROPERTY(QString scoreText MEMBER scoreText FINAL)
    Q_PROPERTY(cadro::home::HomeToned trend MEMBER trend FINAL)

public:
    QString name;
    double fraction = 0;    // score / 100, not clamped (the bar clamps)
    double fillOpacity = 1; // full from 80 on
    QString scoreText;
    HomeToned trend{QString(), HomeTone::Faint};

    bool operator==(const HomeThreeCRow &) const = default;
};

// What the 3C card shows: the average line and three rows when there are averages, and
// the line about the latest call's analysis.
struct HomeThreeC {
    Q_GADGET
    QML_VALUE_TYPE(homeThreeC)
    Q_PROPERTY(bool hasPerformance MEMBER hasPerformance FINAL)
    Q_PROPERTY(QString averageText MEMBER averageText FINAL)
    Q_PROPERTY(QList<cadro::home::HomeThreeCRow> rows MEMBER rows FINAL)
    Q_PROPERTY(bool showsTrend MEMBER showsTrend FINAL)
    Q_PROPERTY(QString message MEMBER message FINAL)
    Q_PROPERTY(bool hasMessage MEMBER hasMessage FINAL)
    Q_PROPERTY(bool isPending MEMBER isPending FINAL)

public:
    bool hasPerformance = false;
    QString averageText;
    QList<HomeThreeCRow> rows; // Control, Confidence, Connection; empty without averages
    bool showsTrend = false;
    QString message;
    bool hasMessage = false;
    bool isPending = false; // the spinner beside the message

    static HomeThreeC of(const std::optional<RecentPerformance> &performance,
                         const std::optional<RecentPerformanceAnalysis> &analysis);

    // --- The rules ---------------------------------------------------------------------
    // The line under the scores; statuses compared exactly.
    static std::optional<QString> analysisMessage(const std::optional<RecentPerformanceAnalysis> &analysis,
                                                  bool hasPerformance);
    // One trend column for all rows: on when any delta is present and not 0.
    static bool showsTrendFor(const RecentPerformance &performance);
    // "↑ +3" (positive), "↓ −7" (U+2212, the magnitude of the delta; caution) or a faint
    // dash for none and 0.
    static HomeToned trend(const std::optional<qint64> &delta);
    static double barOpacity(qint64 score) { return score >= 80 ? 1.0 : 0.65; }
    static HomeThreeCRow row(const QString &name, const ThreeCScore &score);

    bool operator==(const HomeThreeC &) const = default;
};

} // namespace cadro::home
