#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace cadro::shell {
class DesktopController;
}

namespace cadro::overlay {

// Gathers the rectangles of a window that take clicks and hands them to the desktop
// controller, which lets the pointer through everywhere else. After every frame's
// animations (and when asked) it walks the items under `space` (the overlay root) in tree
// order and takes each visible one marked `HitRegion.enabled: true`, then each open popup
// or menu of QtQuick.Controls (they live in the window's overlay layer and carry no mark),
// each with its frame in `space`'s coordinates. The list goes to the controller only when
// it differs from the last one handed over, so an idle frame costs no call.
//
//     HitRegionCollector { desktop: root.desktop; space: root }
//
// Main thread only.
class HitRegionCollector : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Cadro/shell/DesktopController.h")
    Q_PROPERTY(cadro::shell::DesktopController *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged FINAL)
    Q_PROPERTY(QQuickItem *space READ space WRITE setSpace NOTIFY spaceChanged FINAL)
    Q_PROPERTY(QList<QRectF> regions READ regions NOTIFY regionsChanged FINAL)

public:
    using QObject::QObject;

    shell::DesktopController *desktop() const { return m_desktop; }
    void setDesktop(shell::DesktopController *desktop);
    QQuickItem *space() const { return m_space; }
    void setSpace(QQuickItem *space);
    // The last list handed over.
    const QList<QRectF> &regions() const { return m_regions; }

    // Walks the window now and hands the list over when it changed.
    Q_INVOKABLE void collect();

    // The regions under `space` and of `window`'s open popups, in `space`'s coordinates.
    static QList<QRectF> regionsIn(const QQuickWindow &window, const QQuickItem &space);

signals:
    void desktopChanged();
    void spaceChanged();
    void regionsChanged();

private:
    void followWindow(QQuickWindow *window);
    void handOver();

    QPointer<shell::DesktopController> m_desktop;
    QPointer<QQuickItem> m_space;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frames;
    QMetaObject::Connection m_windowChanges;
    QList<QRectF> m_regions;
    bool m_handedOver = false;
};

} // namespace cadro::overlay
