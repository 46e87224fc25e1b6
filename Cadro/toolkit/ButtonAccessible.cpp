/*
 * Describes toolkit buttons to assistive technology through a factory that Qt's accessibility
 * layer calls for each object. Answers are computed from the live item at every call and nothing
 * is cached, so they follow the item's current properties and children. Both parent() and the
 * child methods rely on isDescribed(), which keeps the two directions of the tree consistent:
 * items without a description are skipped upwards and looked through downwards. Once the item is
 * gone, the methods return empty or null answers.
 */
#include "Cadro/toolkit/ButtonAccessible.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>

namespace cadro::toolkit {
namespace {

// Qt Quick describes an item that carries Accessible properties (a child object of a
// type Qt keeps private) and is not ignored.
bool isDescribed(const QQuickItem *item)
{
    // The first attached object decides; an item without one counts as not described.
    for (const QObject *child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return !child->property("ignored").toBool();
    return false;
}

// Descends only through items that are not described. A plain row holding two described labels
// yields both labels, but whatever lies below a label belongs to that label and is not collected.
void collectDescribed(const QQuickItem *item, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : item->childItems()) {
        if (isDescribed(child))
            found.append(child);
        else
            collectDescribed(child, found);
    }
}

QAccessibleInterface *toolkitFactory(const QString &, QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item)
        return nullptr;
    // Returning null makes Qt go on to the factories installed earlier, so other items keep their
    // usual description.
    return item->inherits("QQuickAbstractButton") ? new ButtonAccessible(item) : nullptr;
}

} // namespace

ButtonAccessible::ButtonAccessible(QQuickItem *item) : QAccessibleObject(item) {}

void ButtonAccessible::install()
{
    // Qt asks the factory installed last first.
    static const bool installed = [] {
        // Runs once however often install() is called, because it initialises a function-local
        // static.
        QAccessible::installFactory(toolkitFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QQuickItem *ButtonAccessible::item() const
{
    // The cast holds because the constructor accepts nothing but a QQuickItem; object() is null
    // after the item is destroyed.
    return static_cast<QQuickItem *>(object());
}

QVariant ButtonAccessible::accessibleProperty(const char *name) const
{
    QQuickItem *self = item();
    if (!self)
        return {};
    // Read as QML reads it, in the item's own context, where the Accessible type is known.
    const QQmlProperty property(self, QStringLiteral("Accessible.") + QLatin1String(name), qmlContext(self));
    return property.isValid() ? property.read() : QVariant();
}

QWindow *ButtonAccessible::window() const
{
    return item() ? item()->window() : nullptr;
}

QAccessibleInterface *ButtonAccessible::parent() const
{
    const QQuickItem *self = item();
    if (!self)
        return nullptr;
    // The nearest ancestor that is described itself, as Qt Quick walks it; the window
    // above the root.
    for (QQuickItem *above = self->parentItem(); above; above = above->parentItem()) {
        // The content item is the scene's root and is not reported as a parent; leaving the loop
        // here returns the window instead.
        if (self->window() && above == self->window()->contentItem())
            break;
        if (isDescribed(above))
            return QAccessible::queryAccessibleInterface(above);
    }
    return self->window() ? QAccessible::queryAccessibleInterface(self->window()) : nullptr;
}

QList<QQuickItem *> ButtonAccessible::describedChildren() const
{
    QList<QQuickItem *> found;
    if (item())
        collectDescribed(item(), found);
    return found;
}

QAccessibleInterface *ButtonAccessible::child(int index) const
{
    const QList<QQuickItem *> children = describedChildren();
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
}

int ButtonAccessible::childCount() const
{
    return int(describedChildren().size());
}

int ButtonAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // An interface for something other than a Quick item casts to null, which is never in the
    // list, so the result is -1.
    return child ? int(describedChildren().indexOf(qobject_cast<QQuickItem *>(child->object()))) : -1;
}

QString ButtonAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name:
        return accessibleProperty("name").toString();
    case QAccessible::Description:
        return accessibleProperty("description").toString();
    default:
        return {};
    }
}

QRect ButtonAccessible::rect() const
{
    const QQuickItem *self = item();
    if (!self || !self->window())
        return {};
    // Mapping the whole rectangle includes scaling by the item and its ancestors: an 80 by 24
    // button at scale 2 reports 160 by 48. Only the corner then needs moving to screen
    // coordinates.
    const QRectF inScene = self->mapRectToScene(QRectF(0, 0, self->width(), self->height()));
    return QRect(self->window()->mapToGlobal(inScene.topLeft().toPoint()), inScene.size().toSize());
}

QAccessible::Role ButtonAccessible::role() const
{
    const QVariant role = accessibleProperty("role");
    const auto given = QAccessible::Role(role.toInt());
    // A missing role and an explicit NoRole both fall back to Button, so the item is always
    // announced as something.
    return role.isValid() && given != QAccessible::NoRole ? given : QAccessible::Button;
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state;
    const QQuickItem *self = item();
    if (!self)
        return state;
    state.disabled = !self->isEnabled();
    state.focused = self->hasActiveFocus();
    // Qt's isVisible() already takes hidden ancestors into account, while opacity() is the item's
    // own value alone.
    state.invisible = !self->isVisible() || !self->window() || !self->window()->isVisible()
                      || qFuzzyIsNull(self->opacity());
    state.focusable = self->activeFocusOnTab();
    state.pressed = self->property("pressed").toBool();
    state.checkable = self->property("checkable").toBool();
    // Reported only for a checkable button, so a leftover checked value on a plain one is not
    // announced.
    state.checked = state.checkable && self->property("checked").toBool();
    state.selected = accessibleProperty("selected").toBool();
    return state;
}

} // namespace cadro::toolkit
