#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace cadro::onboarding {

// The projection chart's shapes for a frame, for Qt Quick Shapes: the bars, the band and
// both curves as SVG paths, the curves drawn from their start to `line` (0 to 1) of
// their length. Qt Quick Shapes 6.4 cannot trim a path, so each curve is flattened once
// per size and cut by arc length for every value of `line`.
class ProjectionChartGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY shapeChanged FINAL)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY shapeChanged FINAL)
    Q_PROPERTY(double line READ line WRITE setLine NOTIFY lineChanged FINAL)
    Q_PROPERTY(QList<QRectF> bars READ bars NOTIFY shapeChanged FINAL)
    Q_PROPERTY(QString bandPath READ bandPath NOTIFY shapeChanged FINAL)
    Q_PROPERTY(QString baselinePath READ baselinePath NOTIFY lineChanged FINAL)
    Q_PROPERTY(QString boostedPath READ boostedPath NOTIFY lineChanged FINAL)
    Q_PROPERTY(QPointF boostedDot READ boostedDot NOTIFY shapeChanged FINAL)
    Q_PROPERTY(QPointF baselineDot READ baselineDot NOTIFY shapeChanged FINAL)
    Q_PROPERTY(QPointF boostedAmount READ boostedAmount NOTIFY shapeChanged FINAL)
    Q_PROPERTY(QPointF baselineAmount READ baselineAmount NOTIFY shapeChanged FINAL)
    Q_PROPERTY(double amountBoxWidth READ amountBoxWidth NOTIFY shapeChanged FINAL)
    Q_PROPERTY(QPointF badge READ badge NOTIFY shapeChanged FINAL)
    Q_PROPERTY(QPointF nowLabel READ nowLabel NOTIFY shapeChanged FINAL)
    Q_PROPERTY(QPointF fourMonthsLabel READ fourMonthsLabel NOTIFY shapeChanged FINAL)
    // The drawing's fixed parts: the curves' stroke and the glow under the accent curve,
    // the end dots, the width of the "4 months" label; and the order of its entrance: the
    // band fades in, and the dots, amounts and badge spring in, each this long (ms) after
    // the curves start drawing.
    Q_PROPERTY(double lineWidth READ lineWidth CONSTANT FINAL)
    Q_PROPERTY(double glowWidth READ glowWidth CONSTANT FINAL)
    Q_PROPERTY(double dotSize READ dotSize CONSTANT FINAL)
    Q_PROPERTY(double labelWidth READ labelWidth CONSTANT FINAL)
    Q_PROPERTY(int bandDelay READ bandDelay CONSTANT FINAL)
    Q_PROPERTY(int revealDelay READ revealDelay CONSTANT FINAL)

public:
    static double lineWidth() { return 3.5; }
    static double glowWidth() { return 10; }
    static double dotSize() { return 18; }
    static double labelWidth() { return 80; }
    static int bandDelay() { return 600; }
    static int revealDelay() { return 850; }

    explicit ProjectionChartGeometry(QObject *parent = nullptr);

    double width() const { return m_width; }
    void setWidth(double width);
    double height() const { return m_height; }
    void setHeight(double height);
    double line() const { return m_line; }
    void setLine(double line);

    QList<QRectF> bars() const;
    QString bandPath() const;
    QString baselinePath() const;
    QString boostedPath() const;
    QPointF boostedDot() const;
    QPointF baselineDot() const;
    QPointF boostedAmount() const;
    QPointF baselineAmount() const;
    double amountBoxWidth() const;
    QPointF badge() const;
    QPointF nowLabel() const;
    QPointF fourMonthsLabel() const;

signals:
    void shapeChanged();
    void lineChanged();

private:
    void reshape();

    double m_width = 0;
    double m_height = 0;
    double m_line = 0;
    QList<QPointF> m_baseline;
    QList<QPointF> m_boosted;
};

} // namespace cadro::onboarding
