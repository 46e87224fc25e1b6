/*
 * Replaces one window property over Qt's own X connection, after a round trip for its atom.
 */
#include "Cadro/platform/WorkspaceHint.h"

#include "Cadro/platform/X11Connection.h"

#include <QByteArray>
#include <QWindow>

#include <cstdlib>

namespace cadro::platform {

void showOnAllWorkspaces(QWindow &window)
{
    const auto x = X11Connection::current();
    if (!x)
        return;
    const QByteArray name = "_NET_WM_DESKTOP";
    auto *atom = xcb_intern_atom_reply(x->connection,
                                       xcb_intern_atom(x->connection, 0, uint16_t(name.size()), name.constData()),
                                       nullptr);
    if (!atom)
        return;
    const uint32_t everyWorkspace = 0xFFFFFFFF;
    // winId() creates the native window if there is none yet, so this works before the window is
    // shown.
    xcb_change_property(x->connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), atom->atom,
                        XCB_ATOM_CARDINAL, 32, 1, &everyWorkspace);
    std::free(atom);
    // xcb buffers requests; without the flush this one could sit unsent.
    xcb_flush(x->connection);
}

} // namespace cadro::platform
