#include "Cadro/overlay/HitRegionCollector.h"

#include "Cadro/shell/DesktopController.h"
#include "Cadro/toolkit/HitRegion.h"

#include <QQuickWindow>

namespace cadro::overlay {
namespace {

void append(const QQuickItem &item, const QQuickItem &space, QList<QRectF> &out)
{
    const QRectF frame = item.mapRectToItem(&space, QRectF(0, 0, item.width(), item.height()));
    // An empty frame takes no click; leaving it out keeps the list from changing while an
    // item grows from nothing.
    if (!frame.isEmpty())
        out.append(frame);
}

void walk(const QQuickItem &item, const QQuickItem &space, QList<QRectF> &out)
{
    if (!item.isVisible())
        return;
    // An open popup or menu of QtQuick.Controls: its item sits in the window's overlay
    // layer and is visible exactly while the popup is open (or closing); the popup owns
    // it. What it holds lies inside it.
    if (item.inherits("QQuickPopupItem")) {
        // A tooltip only shows a text: clicks on it go to whatever lies below.
        if (!(item.parent() && item.parent()->inherits("QQuickToolTip")))
            append(item, space, out);
        return;
    }
    if (const auto *mark = toolkit::HitRegion::on(&item); mark && mark->isEnabled())
        append(item, space, out);
    for (const QQuickItem *child : item.childItems())
        walk(*child, space, out);
}

} // namespace

void HitRegionCollector::setDesktop(shell::DesktopController *desktop)
{
    if (desktop == m_desktop)
        return;
    m_desktop = desktop;
    // A new controller gets the list even when it equals the one the last one had.
    m_handedOver = false;
    emit desktopChanged();
    collect();
}

void HitRegionCollector::setSpace(QQuickItem *space)
{
    if (space == m_space)
        return;
    QObject::disconnect(m_windowChanges);
    m_space = space;
    if (space)
        m_windowChanges = connect(space, &QQuickItem::windowChanged, this, &HitRegionCollector::followWindow);
    followWindow(space ? space->window() : nullptr);
    emit spaceChanged();
}

void HitRegionCollector::followWindow(QQuickWindow *window)
{
    QObject::disconnect(m_frames);
    m_window = window;
    if (!window)
        return;
    // Emitted on this thread once the frame's animations advanced and before the scene is
    // synchronised: every geometry the frame shows is known, and a change of visibility or
    // position always brings a frame.
    m_frames = connect(window, &QQuickWindow::afterAnimating, this, &HitRegionCollector::collect);
    // A window not shown yet renders no frame: the first list comes from here.
    QMetaObject::invokeMethod(this, &HitRegionCollector::collect, Qt::QueuedConnection);
}

void HitRegionCollector::collect()
{
    if (!m_desktop || !m_space || !m_window)
        return;
    QList<QRectF> regions = regionsIn(*m_window, *m_space);
    if (m_handedOver && regions == m_regions)
        return;
    m_regions = std::move(regions);
    m_handedOver = true;
    m_desktop->setHitRegions(m_regions);
    emit regionsChanged();
}

QList<QRectF> HitRegionCollector::regionsIn(const QQuickWindow &window, const QQuickItem &space)
{
    QList<QRectF> regions;
    walk(space, space, regions);
    // Popups are not children of the items that open them: they sit in the window's
    // overlay layer, a child of its content item stacked above everything else.
    if (const QQuickItem *content = window.contentItem()) {
        for (const QQuickItem *layer : content->childItems())
            if (layer->inherits("QQuickOverlay"))
                walk(*layer, space, regions);
    }
    return regions;
}

} // namespace cadro::overlay
