/*
 * Paints a named icon as a stencil: the name is resolved to a resource path when it is set, and
 * each paint renders that SVG into an off-screen image, recolours it and draws it centred in the
 * item.
 */
#include "Cadro/toolkit/Symbol.h"

#include "Cadro/toolkit/SymbolTable.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>

#include <cmath>

namespace cadro::toolkit {

Symbol::Symbol(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(m_size, m_size);
}

void Symbol::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    // Resolved before the signal, since `valid` is announced by nameChanged too and depends on the
    // path.
    m_resource = SymbolTable::resourceFor(name);
    emit nameChanged();
    update();
}

void Symbol::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void Symbol::setSize(double size)
{
    if (m_size == size)
        return;
    m_size = size;
    setImplicitSize(size, size);
    emit sizeChanged();
    update();
}

void Symbol::paint(QPainter *painter)
{
    if (m_resource.isEmpty() || width() <= 0 || height() <= 0)
        return;
    QSvgRenderer renderer(m_resource);
    if (!renderer.isValid())
        return;
    // Draw the artwork in black, then keep its coverage and fill it with the colour.
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const qreal side = std::min(width(), height());
    // Rounded up to whole device pixels: a side of 11 at a ratio of 1.5 needs 16.5, so the image
    // gets 17.
    QImage image(QSize(int(std::ceil(side * dpr)), int(std::ceil(side * dpr))), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(0, 0, side, side));
        // SourceIn keeps the alpha already drawn and replaces its colour, so soft edges stay soft.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(0, 0, side, side), m_color);
    }
    painter->drawImage(QPointF((width() - side) / 2, (height() - side) / 2), image);
}

} // namespace cadro::toolkit
