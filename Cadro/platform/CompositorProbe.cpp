/*
 * Asks the X server, in two blocking round trips, who owns the compositor selection of the current
 * screen.
 */
#include "Cadro/platform/CompositorProbe.h"

#include "Cadro/platform/X11Connection.h"

#include <QByteArray>

#include <cstdlib>

namespace cadro::platform {

bool isCompositorRunning()
{
    const auto x = X11Connection::current();
    if (!x)
        return false;
    // The screen number is part of the name: screen 0 gives "_NET_WM_CM_S0".
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(x->screen);
    auto *atom = xcb_intern_atom_reply(x->connection,
                                       xcb_intern_atom(x->connection, 0, uint16_t(name.size()), name.constData()),
                                       nullptr);
    if (!atom)
        return false;
    auto *owner = xcb_get_selection_owner_reply(x->connection, xcb_get_selection_owner(x->connection, atom->atom),
                                                nullptr);
    // The caller owns xcb replies and must free them, here once the atom has been used.
    std::free(atom);
    // A failed request gives a null reply and counts as no owner. The result is taken before the
    // reply is freed; freeing null does nothing.
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    return owned;
}

} // namespace cadro::platform
