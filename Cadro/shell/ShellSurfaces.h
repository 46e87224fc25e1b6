#pragma once

#include "Cadro/shell/AccountLinkHandler.h"
#include "Cadro/shell/StatusItem.h"
#include "Cadro/shell/UpdateGate.h"

#include <memory>

class QQmlEngine;

namespace cadro::shell {

class DesktopController;

// The shell's surfaces besides the overlay, as start-up makes them: the update gate (to
// be started first), the tray icon with its menu and the hidden-bar notice, and the
// handler of opened account links. They hold the controller weakly; start-up keeps them
// for the life of the process, after the controller in order of destruction.
struct ShellSurfaces {
    std::unique_ptr<UpdateGate> updateGate;
    std::unique_ptr<StatusItem> statusItem;
    std::unique_ptr<AccountLinkHandler> accountLinks;

    // The production ones: QML windows in `engine` (which must import "qrc:/qt/qml"), the
    // desktop's URL handler, the support address of the build. Needs a QApplication.
    // Nothing is shown or fetched until the gate is started.
    static ShellSurfaces create(DesktopController &desktop, QQmlEngine *engine);
};

} // namespace cadro::shell
