#pragma once

#include <QObject>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace cadro::test {

// What the accessibility layer offers an assistive tool under an item, for the Qt Quick
// Tests: the names of the objects it reaches from the item's interface, depth first, as a
// screen reader walking the tree would meet them. Objects the layer marks invisible are
// not shown to the user and are left out with what they hold.
//
//     compare(AccessibleTree.names(list), ["Meetings", "Today", "Acme renewal"])
class AccessibleTree : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QStringList names(QQuickItem *item);
};

} // namespace cadro::test
