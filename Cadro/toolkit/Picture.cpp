/*
 * Loads an SVG once, when its source changes, and keeps the parsed drawing, so that a paint only
 * has to fit it into the item and render it.
 */
#include "Cadro/toolkit/Picture.h"

#include <QPainter>

namespace cadro::toolkit {
namespace {

// QSvgRenderer reads files and resources by path: "qrc:/a.svg" is ":/a.svg".
QString pathOf(const QUrl &source)
{
    if (source.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + source.path();
    return source.isLocalFile() ? source.toLocalFile() : QString();
}

} // namespace

Picture::Picture(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void Picture::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    const QString path = pathOf(source);
    // An empty or unreadable source leaves the renderer empty, so nothing is drawn.
    if (path.isEmpty() || !m_renderer.load(path))
        m_renderer.load(QByteArray());
    const QSizeF drawn = m_renderer.isValid() ? QSizeF(m_renderer.defaultSize()) : QSizeF();
    setImplicitSize(drawn.width(), drawn.height());
    // Comes after the load because `valid` shares this signal and is read from the renderer.
    emit sourceChanged();
    update();
}

void Picture::paint(QPainter *painter)
{
    if (!m_renderer.isValid() || width() <= 0 || height() <= 0)
        return;
    QSizeF fitted = m_renderer.viewBoxF().size();
    if (fitted.isEmpty())
        fitted = QSizeF(m_renderer.defaultSize());
    // A 24 x 12 drawing in a 48 x 48 item grows to 48 x 24, and the offset below then puts it 12
    // under the top edge.
    fitted.scale(width(), height(), Qt::KeepAspectRatio);
    painter->setRenderHint(QPainter::Antialiasing);
    m_renderer.render(painter, QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted));
}

} // namespace cadro::toolkit
