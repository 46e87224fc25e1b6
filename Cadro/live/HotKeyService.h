#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

namespace cadro::live {

// One system-wide shortcut, held from its grant until the object is destroyed.
class HotKeyGrab {
public:
    virtual ~HotKeyGrab() = default;
};

// Grants system-wide shortcuts of Control+Shift and one key (the modifiers are the
// platform's one constant, platform::hotKeyModifiers). The product grabs the keys on X11;
// tests record what is held and press keys by id.
class HotKeyService {
public:
    virtual ~HotKeyService() = default;

    // Holds the shortcut of `keysym` (an X keysym) under `id` until the result is
    // destroyed; each press runs `action` on the main thread. A grab that fails is not
    // reported: the shortcut then never fires.
    virtual std::unique_ptr<HotKeyGrab> grab(quint32 keysym, quint32 id, std::function<void()> action) = 0;
};

} // namespace cadro::live
