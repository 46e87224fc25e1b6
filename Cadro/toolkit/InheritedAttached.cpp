#include "Cadro/toolkit/InheritedAttached.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace cadro::toolkit {

namespace {

// The next object up the tree from `object`, or null at the top.
QObject *ancestorOf(QObject *object)
{
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        if (item->parentItem())
            return item->parentItem();
        if (item->window() && item->window()->contentItem() == item)
            return item->window();
        return item->parent();
    }
    if (auto *window = qobject_cast<QWindow *>(object)) {
        if (window->transientParent())
            return window->transientParent();
        return window->parent();
    }
    return object->parent();
}

} // namespace

InheritedAttached::InheritedAttached(QObject *attachee)
    : QObject(attachee)
    , m_attachee(attachee)
{
}

InheritedAttached::~InheritedAttached()
{
    // Children keep their values until they are rewired; they re-resolve once the tree
    // being torn down has settled, never into objects mid-destruction.
    for (const auto &child : std::as_const(m_children)) {
        if (child) {
            child->m_parent = nullptr;
            child->scheduleResolve();
        }
    }
    if (m_parent)
        m_parent->m_children.removeAll(this);
}

void InheritedAttached::initialize()
{
    resolve();
    if (auto *window = qobject_cast<QQuickWindow *>(m_attachee))
        adoptDescendants(window->contentItem());
    else
        adoptDescendants(m_attachee);
}

InheritedAttached *InheritedAttached::findParent()
{
    for (const auto &c : std::as_const(m_watches))
        disconnect(c);
    m_watches.clear();

    watchAncestor(m_attachee);
    for (QObject *o = ancestorOf(m_attachee); o; o = ancestorOf(o)) {
        if (InheritedAttached *found = attachedOn(o))
            return found;
        watchAncestor(o);
    }
    return nullptr;
}

void InheritedAttached::watchAncestor(QObject *ancestor)
{
    // A change anywhere between this object and the ancestor it inherits from may put a
    // nearer (or farther) ancestor in its place.
    if (auto *item = qobject_cast<QQuickItem *>(ancestor)) {
        m_watches << connect(item, &QQuickItem::parentChanged, this, &InheritedAttached::scheduleResolve);
        m_watches << connect(item, &QQuickItem::windowChanged, this, &InheritedAttached::scheduleResolve);
    } else if (auto *window = qobject_cast<QWindow *>(ancestor)) {
        m_watches << connect(window, &QWindow::transientParentChanged, this, &InheritedAttached::scheduleResolve);
    }
}

void InheritedAttached::resolve()
{
    m_resolveQueued = false;
    setAttachedParent(findParent());
}

void InheritedAttached::scheduleResolve()
{
    // Tree changes arrive while items are being built or destroyed; resolving at once
    // could visit an ancestor halfway through its destructor. A queued call is dropped
    // with this object if it goes first.
    if (m_resolveQueued)
        return;
    m_resolveQueued = true;
    QMetaObject::invokeMethod(this, &InheritedAttached::resolve, Qt::QueuedConnection);
}

void InheritedAttached::setAttachedParent(InheritedAttached *parent)
{
    if (parent == this)
        parent = nullptr;
    if (m_parent != parent) {
        if (m_parent)
            m_parent->m_children.removeAll(this);
        m_parent = parent;
        if (m_parent)
            m_parent->m_children.append(this);
    }
    inherit();
}

void InheritedAttached::adoptDescendants(QObject *root)
{
    auto *item = qobject_cast<QQuickItem *>(root);
    if (!item)
        return;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (InheritedAttached *attached = attachedOn(child)) {
            // Nothing between us carries the type, so this object is its nearest ancestor.
            // (Resolving from the child would not find it yet: the engine records a new
            // attached object only after its constructor, where this runs.) Its own
            // subtree follows it; no need to look further down.
            if (attached->m_parent != this)
                attached->setAttachedParent(this);
        } else {
            adoptDescendants(child);
        }
    }
}

void InheritedAttached::propagate()
{
    const auto children = m_children;
    for (const auto &child : children) {
        if (child)
            child->inherit();
    }
}

} // namespace cadro::toolkit
