#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// A symbol from SymbolTable painted in one colour. Its implicit size is `size` square;
// an unknown name paints nothing and leaves `valid` false.
//
//     Symbol { name: "xmark"; size: 11; color: Theme.faded(Theme.ink, 0.7) }
class Symbol : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY sizeChanged FINAL)
    Q_PROPERTY(bool valid READ valid NOTIFY nameChanged FINAL)

public:
    explicit Symbol(QQuickItem *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double size() const { return m_size; }
    void setSize(double size);
    bool valid() const { return !m_resource.isEmpty(); }

    void paint(QPainter *painter) override;

signals:
    void nameChanged();
    void colorChanged();
    void sizeChanged();

private:
    QString m_name;
    QString m_resource;
    QColor m_color = Qt::black;
    double m_size = 16;
};

} // namespace cadro::toolkit
