#pragma once

#include <QQuickPaintedItem>
#include <QSvgRenderer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// One of the application's drawn pictures (an SVG resource, see ImageResource) in its own
// colours, scaled to fit the item with its aspect kept and centred. Its implicit size is the
// drawing's own; an unknown or unreadable source paints nothing and leaves `valid` false.
//
//     Picture { source: ImageResource.cadroLogo; width: 48; height: 48 }
//
// It draws with QSvgRenderer at the item's size, like Symbol, rather than through Qt Quick's
// image loading: that path keeps the decoded picture in a cache for the life of the process
// and renders it again for every source size asked of it.
class Picture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    Q_PROPERTY(bool valid READ valid NOTIFY sourceChanged FINAL)

public:
    explicit Picture(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    bool valid() const { return m_renderer.isValid(); }

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();

private:
    QUrl m_source;
    QSvgRenderer m_renderer;
};

} // namespace cadro::toolkit
