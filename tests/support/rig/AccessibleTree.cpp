/*
 * Lists the accessible names under a Quick item by a recursive walk, a parent's name ahead of its
 * children's; an unnamed node adds nothing itself but is still searched.
 */
#include "tests/support/rig/AccessibleTree.h"

#include <QAccessible>
#include <QQuickItem>

namespace cadro::test {

namespace {

void collect(QAccessibleInterface *node, QStringList &out)
{
    // An item without an accessible interface also ends here, giving an empty list.
    if (!node || !node->isValid() || node->state().invisible)
        return;
    const QString name = node->text(QAccessible::Name);
    if (!name.isEmpty())
        out.append(name);
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), out);
}

} // namespace

QStringList AccessibleTree::names(QQuickItem *item)
{
    QStringList out;
    collect(QAccessible::queryAccessibleInterface(item), out);
    return out;
}

} // namespace cadro::test
