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
    if (open) {
        rememberFocus();
    } else if (!m_restorePending) {
        // What took the focus while the popups were open (a page shown by a menu's choice)
        // keeps it.
        QQuickItem *focus = m_window.activeFocusItem();
        if (focus && focus != m_window.contentItem() && !isInLayer(focus))
            m_focusChain.prepend(focus);
        // Qt gives the focus to the root item right after the popup's item hides: the
        // focus comes back once that is done.
        m_restorePending = true;
        QMetaObject::invokeMethod(this, &OverlayPopups::restoreFocus, Qt::QueuedConnection);
    }
    emit openChanged(open);
}

bool OverlayPopups::isInLayer(const QQuickItem *item) const
{
    for (; item; item = item->parentItem())
        if (item == m_layer)
            return true;
    return false;
}

void OverlayPopups::rememberFocus()
{
    // A popup that opens as another has just closed keeps the focus the first one found:
    // the focus has not come back yet.
    if (m_restorePending)
        return;
    m_focusChain.clear();
    for (QQuickItem *item = m_window.activeFocusItem(); item && item != m_window.contentItem();
         item = item->parentItem())
        m_focusChain.append(item);
}

void OverlayPopups::restoreFocus()
{
    m_restorePending = false;
    // Another popup opened meanwhile: it has the focus until it closes.
    if (m_open)
        return;
    for (const QPointer<QQuickItem> &item : std::as_const(m_focusChain)) {
        if (item && item->window() == &m_window && item->isVisible() && item->isEnabled()) {
            item->forceActiveFocus(Qt::PopupFocusReason);
            break;
        }
    }
    m_focusChain.clear();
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
