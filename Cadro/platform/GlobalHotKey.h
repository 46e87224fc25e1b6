#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>

namespace cadro::platform {

// The modifiers of every system-wide shortcut: Control and Shift, where the design's
// other platform uses Command and Shift (toolkit's KeyNames shows the same keys). X11
// modifier masks: Shift 0x1, Control 0x4.
inline constexpr quint16 hotKeyModifiers = 0x0001 | 0x0004;

// One system-wide shortcut, Control+Shift and a key, that works while another application
// has the keyboard focus: an X11 key grab on the root window, held from construction until
// the object is destroyed. The grab covers the lock-key variants, so CapsLock or NumLock
// being on does not hide the shortcut.
//
// A process-wide table maps ids to actions; one event filter, installed with the first
// registration and never removed, dispatches every press through it. A key held down
// acts once: the X server's auto-repeat of it does nothing. The key codes follow the
// keyboard mapping: when the server's mapping changes, every shortcut is grabbed again
// on the codes that now carry its key. Ids must be unique among the objects alive at
// one time. Main thread only.
//
// A grab that fails (another client holds the combination, or the application does not
// run on X11) is not reported: `isRegistered` is false, the shortcut does nothing, and
// the action stays in the table until the object is destroyed.
class GlobalHotKey {
public:
    using Action = std::function<void()>;

    // `keysym` is an X keysym (XK_w, XK_space, ... of <X11/keysym.h>). The action replaces
    // any action stored under the same id.
    GlobalHotKey(quint32 keysym, quint32 id, Action action);
    // Releases the grab, when there is one, and removes the id's action either way.
    ~GlobalHotKey();
    GlobalHotKey(const GlobalHotKey &) = delete;
    GlobalHotKey &operator=(const GlobalHotKey &) = delete;

    quint32 id() const { return m_id; }
    bool isRegistered() const { return m_registered; }

    // Runs the action stored under the id; an unknown id does nothing. The table is not
    // held while the action runs, so an action may create or destroy hot keys.
    static void dispatch(quint32 id);
    // Grabs every shortcut again whose key moved to other codes; called by the event
    // filter when the server announces a new keyboard mapping.
    static void followKeyboardMapping();
    // Forgets which hot keys are held. A window of ours that held the keyboard took their
    // releases, or lost them when it hid; the next press of such a key starts a new hold.
    static void forgetHeldKeys();

private:
    bool grab();
    void follow();
    void ungrab();

    quint32 m_keysym;
    quint32 m_id;
    QList<quint8> m_keycodes;
    quint16 m_lockModifiers = 0; // the lock-key modifiers grabbed in every combination
    bool m_registered = false;
};

} // namespace cadro::platform
