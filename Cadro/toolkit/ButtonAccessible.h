#pragma once

#include <QAccessibleObject>

class QQuickItem;

namespace cadro::toolkit {

// How a screen reader learns of a button (a template AbstractButton, the base of every
// toolkit button, chip and menu row): Qt Quick 6.4's own description never tells a
// disabled item, so a button drawn disabled was told enabled. This one reads the item's
// Accessible properties (role, name, description, selected) and its own state (enabled,
// checkable, checked, pressed, focus). Its children are the described items below it, as
// Qt Quick finds them.
class ButtonAccessible final : public QAccessibleObject {
public:
    explicit ButtonAccessible(QQuickItem *item);

    // The factory Qt asks before its own, installed once Qt Quick's is in place (with the
    // first item that uses the toolkit): a description for every button, none for other
    // items.
    static void install();

    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QQuickItem *item() const;
    QVariant accessibleProperty(const char *name) const;
    QList<QQuickItem *> describedChildren() const;
};

} // namespace cadro::toolkit
