#pragma once

#include "Cadro/platform/HeldKeys.h"

#include <QObject>

class QKeyEvent;
class QWindow;

namespace cadro::platform {

// Makes a window's key events tell the truth about a held key: a press that only repeats
// a key still held down reaches the window's items flagged as auto-repeat
// (QKeyEvent::isAutoRepeat), so that a key handler that acts on presses that are not
// repeats acts once per press. Qt's flag alone is not enough on X11: it sees a repeat
// only when the server's matching press is already queued behind the release, and the
// server often sends it later. The hold is told as the global hot keys tell it
// (HeldKeys), from the server's key codes and times; events that carry neither (made up
// by a test, or another platform) pass as they are.
//
// A field that takes typed text gets its keys as the server sent them, so that typing, and
// a held Backspace or arrow, edit there as anywhere else; only the keys a field hands on
// (Return and Enter submit, Escape goes back) are told as repeats while it has the focus.
// A press that comes after the key's release, at a later server time, is a new press
// (HeldKeys): only the server's own repeats share the time of their release.
//
// Installed as an event filter on the window it serves, which it outlives or is owned
// by. Every hold ends when the window loses the keyboard or hides: the release went
// elsewhere. Main thread only.
class KeyRepeatMarker final : public QObject {
    Q_OBJECT

public:
    explicit KeyRepeatMarker(QWindow &window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether a repeat of `press` is told as one where the focus is now.
    bool marks(const QKeyEvent &press) const;

    QWindow &m_window;
    HeldKeys m_held;
};

} // namespace cadro::platform
