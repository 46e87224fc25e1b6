#include "Cadro/shell/OverlayPopups.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace cadro::shell {
namespace {

// A popup's item in the overlay layer; its QObject parent is the popup itself.
bool isMenuItem(const QQuickItem *item)
{
    return item->inherits("QQuickPopupItem") && item->parent() && !item->parent()->inherits("QQuickToolTip");
}

void close(const QQuickItem *item)
{
    QMetaObject::invokeMethod(item->parent(), "close");
}

} // namespace

OverlayPopups::OverlayPopups(QQuickWindow &window) : m_window(window)
{
    // The layer is made with the window's first popup. It joins the content item from
    // within its base class's constructor, when it cannot be told from other items yet:
    // it is looked for once the event loop is back.
    connect(window.contentItem(), &QQuickItem::childrenChanged, this, &OverlayPopups::followLayer,
            Qt::QueuedConnection);
    followLayer();
}

void OverlayPopups::followLayer()
{
    if (m_layer)
        return;
    for (QQuickItem *child : m_window.contentItem()->childItems()) {
        if (child->inherits("QQuickOverlay")) {
            m_layer = child;
            // A popup's item joins the layer when the popup opens and leaves it once
            // closed; it shows from the start of its opening to the end of its closing.
            connect(child, &QQuickItem::childrenChanged, this, &OverlayPopups::followPopups);
            followPopups();
            return;
        }
    }
}

void OverlayPopups::followPopups()
{
    if (!m_layer)
        return;

    for (QQuickItem *child : m_layer->childItems())
        if (isMenuItem(child))
            connect(child, &QQuickItem::visibleChanged, this, &OverlayPopups::update, Qt::UniqueConnection);
    update();
}

QList<QQuickItem *> OverlayPopups::openItems() const
{
    QList<QQuickItem *> open;
    if (!m_layer)
        return open;
    for (QQuickItem *child : m_layer->childItems())
        if (isMenuItem(child) && child->isVisible())
            open.append(child);
    return open;
}

void OverlayPopups::update()
{
    const bool open = !openItems().isEmpty();
    if (open == m_open)
        return;
    m_open = open;
    emit openChanged(open);
}

void OverlayPopups::closeAll()
{
    const QList<QQuickItem *> open = openItems();
    for (auto it = open.crbegin(); it != open.crend(); ++it)
        close(*it);
}

void OverlayPopups::closeLast()
{
    const QList<QQuickItem *> open = openItems();
    if (!open.isEmpty())
        close(open.constLast());
}

} // namespace cadro::shell
