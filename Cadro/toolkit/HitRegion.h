#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// Marks an item as clickable inside a window that lets the pointer through everywhere
// else (the overlay). An item sets `HitRegion.enabled: true`; whoever shapes the window's
// input reads the mark and the item's frame. Nothing is reported from here: the mark is a
// plain flag, so views in any module can carry it without knowing who collects it.
class HitRegion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an attached mark")
    QML_ATTACHED(HitRegion)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged FINAL)

public:
    using QObject::QObject;

    static HitRegion *qmlAttachedProperties(QObject *object) { return new HitRegion(object); }
    // The mark on `item`, or null when it never set one (no object is created).
    static HitRegion *on(const QObject *item);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void enabledChanged();

private:
    bool m_enabled = false;
};

} // namespace cadro::toolkit
