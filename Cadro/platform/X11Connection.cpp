#include "Cadro/platform/X11Connection.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace cadro::platform {

namespace {

// The screen number of a display name such as ":1.0" or "host:0.1"; 0 when it has none.
int screenOfDisplayName(const QByteArray &display)
{
    const qsizetype colon = display.lastIndexOf(':');
    const qsizetype dot = display.indexOf('.', colon + 1);
    if (colon < 0 || dot < 0)
        return 0;
    bool ok = false;
    const int screen = display.mid(dot + 1).toInt(&ok);
    return ok && screen >= 0 ? screen : 0;
}

} // namespace

std::optional<X11Connection> X11Connection::current()
{
    // Not qGuiApp: it casts whatever application object there is, a QCoreApplication too.
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    auto *app = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!app || !app->connection())
        return std::nullopt;
    X11Connection x;
    x.connection = app->connection();
    x.screen = screenOfDisplayName(qgetenv("DISPLAY"));
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x.connection));
    for (int i = 0; i < x.screen && it.rem > 0; ++i)
        xcb_screen_next(&it);
    if (it.rem == 0) {
        // A display name naming a screen the server does not have: take the first.
        it = xcb_setup_roots_iterator(xcb_get_setup(x.connection));
        x.screen = 0;
    }
    if (it.rem == 0)
        return std::nullopt;
    x.root = it.data->root;
    return x;
}

} // namespace cadro::platform
