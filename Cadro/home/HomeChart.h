#pragma once

#include "CadroCore/history/SalesProgressPoint.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace cadro::home {

// One point of the sales-progress chart, placed as fractions of the plot: x from the
// first call (0) to the last (1), y from the baseline (0) to the domain's top (1).
struct HomeChartPoint {
    Q_GADGET
    QML_VALUE_TYPE(homeChartPoint)
    Q_PROPERTY(double x MEMBER x FINAL)
    Q_PROPERTY(double y MEMBER y FINAL)
    Q_PROPERTY(bool hitTarget MEMBER hitTarget FINAL)

public:
    double x = 0;
    double y = 0;
    bool hitTarget = false; // drawn with a dot

    bool operator==(const HomeChartPoint &) const = default;
};

// The small progress chart of the sales card: the points on a vertical domain from 0 to
// `domainTop`, and the labels of the row under it.
struct HomeChart {
    Q_GADGET
    QML_VALUE_TYPE(homeChart)
    Q_PROPERTY(QList<cadro::home::HomeChartPoint> points MEMBER points FINAL)
    Q_PROPERTY(QStringList labels MEMBER labels FINAL)
    Q_PROPERTY(qint64 domainTop MEMBER top FINAL)

public:
    QList<HomeChartPoint> points;
    QStringList labels; // first, middle (from three points on), last
    qint64 top = 40; // the vertical domain's top (domainTop)

    static HomeChart of(const QList<SalesProgressPoint> &points);

    // The smallest multiple of 10 with at least 10 of room above the highest value, kept
    // within 40..100. Values are capped before the arithmetic, so none can overflow.
    static qint64 domainTop(const QList<SalesProgressPoint> &points);
    // The points whose labels the row shows: the first and the last, and from three
    // points on the one at n / 2 between them. One point shows at both ends; none, none.
    static QList<qsizetype> labelIndices(qsizetype count);

    bool operator==(const HomeChart &) const = default;
};

} // namespace cadro::home
