#include "Cadro/toolkit/InheritedAttached.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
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

// Watches the ancestors that attached objects depend on, each ancestor once however many
// attached objects below it depend on it. A page holds hundreds of attached objects, each
// with a chain of ancestors up to the one it inherits from, and the chains share most of
// their links: with a connection per attached object and ancestor, a page held thousands
// of connections, most of them to the same few items.
class InheritedAttached::AncestorWatch : public QObject {
public:
    // The watch of this application, made on first use; it goes with the application.
    static AncestorWatch &instance()
    {
        if (!s_instance)
            s_instance = new AncestorWatch(QCoreApplication::instance());
        return *s_instance;
    }
    // Null once the application (and the watch with it) is gone.
    static AncestorWatch *existing() { return s_instance; }

    // Whether `ancestor` is of a kind whose moves are watched: an item or a window.
    static bool watchable(QObject *ancestor)
    {
        return qobject_cast<QQuickItem *>(ancestor) || qobject_cast<QWindow *>(ancestor);
    }

    void add(QObject *ancestor, InheritedAttached *dependent)
    {
        auto &dependents = m_dependents[ancestor];
        if (dependents.isEmpty()) {
            // A change anywhere between an attached object and the ancestor it inherits from
            // may put a nearer (or farther) ancestor in its place.
            if (auto *item = qobject_cast<QQuickItem *>(ancestor)) {
                connect(item, &QQuickItem::parentChanged, this, &AncestorWatch::moved);
                connect(item, &QQuickItem::windowChanged, this, &AncestorWatch::moved);
            } else if (auto *window = qobject_cast<QWindow *>(ancestor)) {
                connect(window, &QWindow::transientParentChanged, this, &AncestorWatch::moved);
            }
            connect(ancestor, &QObject::destroyed, this, &AncestorWatch::forget);
        }
        dependents.append(dependent);
    }

    void remove(QObject *ancestor, InheritedAttached *dependent)
    {
        const auto found = m_dependents.find(ancestor);
        if (found == m_dependents.end())
            return; // destroyed since
        found->removeOne(dependent);
        if (found->isEmpty()) {
            disconnect(ancestor, nullptr, this, nullptr);
            m_dependents.erase(found);
        }
    }

private:
    using QObject::QObject;

    void moved()
    {
        const auto dependents = m_dependents.value(sender());
        for (InheritedAttached *dependent : dependents)
            dependent->scheduleResolve();
    }

    // The dependents still list the ancestor; they drop it when they next resolve (an item
    // going away moves its children, so they do).
    void forget(QObject *ancestor) { m_dependents.remove(ancestor); }

    static inline QPointer<AncestorWatch> s_instance;
    QHash<QObject *, QList<InheritedAttached *>> m_dependents;
};

InheritedAttached::InheritedAttached(QObject *attachee)
    : QObject(attachee)
    , m_attachee(attachee)
{
}

InheritedAttached::~InheritedAttached()
{
    unwatchAncestors();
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
    unwatchAncestors();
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
    if (!AncestorWatch::watchable(ancestor))
        return;
    AncestorWatch::instance().add(ancestor, this);
    m_watched.append(ancestor);
}

void InheritedAttached::unwatchAncestors()
{
    if (AncestorWatch *watch = AncestorWatch::existing()) {
        for (QObject *ancestor : std::as_const(m_watched))
            watch->remove(ancestor, this);
    }
    m_watched.clear();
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
