/*
 * Builds the gate's window from QML, centres it and holds it through a weak pointer that becomes
 * null when the window is destroyed. open() only prepares a hidden window; bringToFront() makes it
 * visible, and does nothing if building failed. The kind passed to open() is unused here, since
 * the window gets the gate itself as its initial property.
 */
#include "Cadro/shell/UpdateGateHost.h"

#include "Cadro/shell/UpdateGate.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

namespace cadro::shell {

QmlUpdateGateHost::QmlUpdateGateHost(QQmlEngine *engine) : m_engine(engine) {}

// Deletes at once rather than through the event loop; deleting null is harmless when no window is
// left.
QmlUpdateGateHost::~QmlUpdateGateHost() { delete m_window.data(); }

QQuickWindow *QmlUpdateGateHost::window() const { return m_window; }

void QmlUpdateGateHost::open(AppUpdateKind, UpdateGate *gate)
{
    close();
    if (!m_engine)
        return;
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Cadro/Shell/UpdateGateWindow.qml")));
    // Qt 6.4 crashes when a component that failed to load is asked for an object.
    if (!component.isReady())
        return;
    // Owned here until the cast succeeds, so a root object that is not a window is freed on the
    // early return.
    std::unique_ptr<QObject> created(
        component.createWithInitialProperties({{QStringLiteral("gate"), QVariant::fromValue(gate)}}));
    auto *window = qobject_cast<QQuickWindow *>(created.get());
    if (!window)
        return;
    created.release();
    m_window = window;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // An available area of 1920 by 1040 at the origin has its centre at (959, 519), so a 400
        // by 300 window goes to (759, 369).
        window->setPosition(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
}

void QmlUpdateGateHost::bringToFront()
{
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void QmlUpdateGateHost::close()
{
    if (!m_window)
        return;
    // Later: the window may be closing from one of its own key handlers.
    m_window->hide();
    m_window->deleteLater();
    // Forgotten at once, although the object lives until the event loop deletes it, so a following
    // open() starts with no window.
    m_window = nullptr;
}

} // namespace cadro::shell
