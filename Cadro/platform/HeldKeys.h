#pragma once

#include <QHash>
#include <QSet>
#include <QtGlobal>

namespace cadro::platform {

// Tells the press that starts a key's hold from the X server's auto-repeat while the key
// stays down. The server repeats a held key in one of two ways, by each client's choice:
// as further presses with no release between them (detectable auto-repeat), or as a
// release and a press that carry the same time. Either way the key was never let go.
// Only the presses the caller acts on are recorded; every release of the keys it watches
// is. Serves the global hot keys (raw X events) and the windows' key events alike
// (KeyRepeatMarker): a key code is the server's, a time the server's milliseconds.
// Main thread only.
class HeldKeys {
public:
    // Records a press of `keycode` at `time` (server milliseconds); true when it starts a
    // hold, false when it repeats one.
    bool pressed(quint32 keycode, quint32 time);
    void released(quint32 keycode, quint32 time);
    // Forgets a key that is no longer watched (its code now means another key).
    void forget(quint32 keycode);
    void forgetAll();

private:
    QSet<quint32> m_down;
    QHash<quint32, quint32> m_releasedAt;
};

} // namespace cadro::platform
