#pragma once

#include "Cadro/shell/UpdateCard.h"

#include <QPointer>

#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace cadro::shell {

class UpdateGate;

// The update gate's window as the gate drives it: one at a time, built for one kind.
class UpdateGateHost {
public:
    // Above the overlay's bar level.
    static constexpr int kLevel = 26;

    virtual ~UpdateGateHost() = default;

    // Builds the window of `kind` over `gate`, lays it out and centres it; not shown yet.
    virtual void open(AppUpdateKind kind, UpdateGate *gate) = 0;
    // Brings the application forward and the window to the front with keyboard focus.
    virtual void bringToFront() = 0;
    // Hides the window and drops it.
    virtual void close() = 0;
};

// The window of UpdateGateWindow.qml: borderless, on top of every other window including
// the overlay, centred on the main screen, movable by its background, taking the keyboard
// so that Escape reaches it.
class QmlUpdateGateHost final : public UpdateGateHost {
public:
    // `engine` must import Cadro.Shell.
    explicit QmlUpdateGateHost(QQmlEngine *engine);
    ~QmlUpdateGateHost() override;

    void open(AppUpdateKind kind, UpdateGate *gate) override;
    void bringToFront() override;
    void close() override;

    // The window on show; null when none.
    QQuickWindow *window() const;

private:
    QPointer<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
};

} // namespace cadro::shell
