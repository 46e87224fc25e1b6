#pragma once

// The keyboard as the X server sends it, for the tests that hold keys on the server of
// scripts/with-test-services.sh: a watcher of the key events that reach this client, Qt's
// own Xlib display, and the keyboard extension's auto-repeat switch.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

// Two calls of libX11 (XKBlib.h), declared here: Xlib's macros (None, Bool, ...) clash
// with Qt's names.
extern "C" {
int XkbSetDetectableAutoRepeat(Display *display, int detectable, int *supported);
int XSync(Display *display, int discard);
}

namespace cadro::test {

// Counts the presses and releases of one key code (of every key for 0) that reach this
// client, ahead of the filters installed before it (the filter installed last runs first).
class KeyWatcher final : public QAbstractNativeEventFilter {
public:
    explicit KeyWatcher(xcb_keycode_t code = 0) : m_code(code)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~KeyWatcher() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_key_press_event_t *>(message);
        const quint8 type = event->response_type & 0x7f;
        if (m_code != 0 && event->detail != m_code)
            return false;
        if (type == XCB_KEY_PRESS)
            ++presses;
        if (type == XCB_KEY_RELEASE)
            ++releases;
        return false;
    }

    int presses = 0;
    int releases = 0;

private:
    xcb_keycode_t m_code;
};

// Qt's own Xlib display, which shares this client's connection to the server.
inline Display *qtDisplay()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace cadro::test
