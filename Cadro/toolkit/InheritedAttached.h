#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace cadro::toolkit {

// Base of the attached types whose values travel down the item tree: an attached
// object inherits every value it does not set itself from the nearest ancestor that
// carries the same attached type, and hands its own values on to its descendants.
//
// Ancestors are, in order: the parent item (or, while an item is still being created and
// has no parent item yet, its QObject parent), then the window of a root item, then a
// window's transient parent. Moving an item, or attaching to an ancestor later, rewires
// the affected objects.
class InheritedAttached : public QObject {
    Q_OBJECT

public:
    explicit InheritedAttached(QObject *attachee);
    ~InheritedAttached() override;

    InheritedAttached *attachedParent() const { return m_parent; }

protected:
    // Subclasses call this at the end of their constructor, once attachedOn() works.
    void initialize();

    // The attached object of this subclass's type on `object`, without creating one.
    virtual InheritedAttached *attachedOn(QObject *object) const = 0;

    // The parent (or one of the parent's inherited values) changed: recompute the values
    // this object does not set locally, emit their change signals and, when anything
    // changed, call propagate().
    virtual void inherit() = 0;

    // Asks every descendant attached object to inherit again.
    void propagate();

private:
    class AncestorWatch;

    InheritedAttached *findParent();
    void unwatchAncestors();
    void resolve();
    void scheduleResolve();
    void adoptDescendants(QObject *root);
    void setAttachedParent(InheritedAttached *parent);
    void watchAncestor(QObject *ancestor);

    QObject *m_attachee;
    QPointer<InheritedAttached> m_parent;
    QList<QPointer<InheritedAttached>> m_children;
    // The ancestors watched for moves, up to the one inherited from (AncestorWatch).
    QList<QObject *> m_watched;
    bool m_resolveQueued = false;
};

} // namespace cadro::toolkit
