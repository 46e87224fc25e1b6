#pragma once

#include "Cadro/home/HomeChart.h"
#include "Cadro/home/HomeTone.h"
#include "Cadro/home/HomeToned.h"
#include "CadroCore/history/SalesProgress.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cadro::home {

// What the sales-progress card shows. Without content (no progress, or no analyzed call)
// only the title and "No analyzed calls yet" show; with it, each piece under its flag.
struct HomeSales {
    Q_GADGET
    QML_VALUE_TYPE(homeSales)
    Q_PROPERTY(bool hasContent MEMBER hasContent FINAL)
    Q_PROPERTY(QString windowLabel MEMBER windowLabel FINAL)
    Q_PROPERTY(QString headline MEMBER headline FINAL)
    Q_PROPERTY(QString averageText MEMBER averageText FINAL)
    Q_PROPERTY(cadro::home::HomeToned badge MEMBER badge FINAL)
    Q_PROPERTY(QString goalsText MEMBER goalsText FINAL)
    Q_PROPERTY(QString bestText MEMBER bestText FINAL)
    Q_PROPERTY(bool showsGoal MEMBER showsGoal FINAL)
    Q_PROPERTY(QString goalText MEMBER goalText FINAL)
    Q_PROPERTY(cadro::home::HomeToned status MEMBER status FINAL)
    Q_PROPERTY(double goalFraction MEMBER goalFraction FINAL)
    Q_PROPERTY(QString goalPercentText MEMBER goalPercentText FINAL)
    Q_PROPERTY(QString goalDetail MEMBER goalDetail FINAL)
    Q_PROPERTY(bool showsChart MEMBER showsChart FINAL)
    Q_PROPERTY(cadro::home::HomeChart chart MEMBER chart FINAL)
    Q_PROPERTY(QString focus MEMBER focus FINAL)

public:
    bool hasContent = false;
    QString windowLabel; // the title's trailing text; empty without content
    QString headline;    // empty: none
    QString averageText;
    HomeToned badge; // the average's trend
    QString goalsText;
    QString bestText;
    bool showsGoal = false;
    QString goalText;
    HomeToned status; // the goal's; an empty text: no status label
    double goalFraction = 0; // 0..1
    QString goalPercentText; // the unclamped percentage
    QString goalDetail;      // the goal block's tooltip
    bool showsChart = false;
    HomeChart chart;
    QString focus; // empty: no focus line

    static HomeSales of(const std::optional<SalesProgress> &progress);

    // --- The rules ---------------------------------------------------------------------
    static bool hasContentFor(const std::optional<SalesProgress> &progress)
    {
        return progress && progress->callCount > 0;
    }
    // "↑ 4 pts", "↓ 6 pts", "Steady" or "New": the arrow from the label alone, the size of
    // the delta whatever its sign (the most negative delta included).
    static HomeToned trendBadge(const QString &trendLabel, qint64 trendDeltaPct);
    // The status label of the last call's goal; the empty text for an unknown status.
    static HomeToned targetStatusLabel(const QString &status);
    // The goal block's tooltip: "Goal: ", then "Started: " and "Ended: " when known.
    static QString goalDetailText(const SalesProgressLatestCall &call);
    // The bar's fill: the percentage within 0..100, as a fraction.
    static double goalFractionFor(qint64 progressMadePct);

    bool operator==(const HomeSales &) const = default;
};

} // namespace cadro::home
