/*
 * Builds the update gate, the tray item with its notice, and the account link handler around one
 * controller, and hands them over together.
 */
#include "Cadro/shell/ShellSurfaces.h"

#include "Cadro/shell/DesktopController.h"
#include "Cadro/shell/HiddenBarNotice.h"
#include "Cadro/shell/UpdateGateHost.h"
#include "Cadro/shell/UrlOpener.h"

#include "cadro/BuildConfig.h"

namespace cadro::shell {

// The clock pointer below aliases an empty owner: it points at the controller's clock but never
// deletes it, so the controller must stay alive while the notice exists.
ShellSurfaces ShellSurfaces::create(DesktopController &desktop, QQmlEngine *engine)
{
    // The controller owns its clock and outlives the surfaces: the notice borrows it.
    std::shared_ptr<LiveClock> clock(std::shared_ptr<void>(), &desktop.clock());
    ShellSurfaces surfaces;
    surfaces.updateGate =
        std::make_unique<UpdateGate>(desktop, std::make_unique<QmlUpdateGateHost>(engine),
                                     std::make_shared<DesktopUrlOpener>(), QString::fromUtf8(build::supportEmail));
    surfaces.statusItem = std::make_unique<StatusItem>(desktop, std::make_unique<HiddenBarNotice>(engine, clock));
    surfaces.accountLinks = std::make_unique<AccountLinkHandler>(desktop);
    return surfaces;
}

} // namespace cadro::shell
