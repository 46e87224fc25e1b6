#pragma once

#include "Cadro/live/HotKeyService.h"

namespace cadro::live {

// The hot keys of the product: X11 key grabs through platform::GlobalHotKey.
class GlobalHotKeyService final : public HotKeyService {
public:
    std::unique_ptr<HotKeyGrab> grab(quint32 keysym, quint32 id, std::function<void()> action) override;
};

} // namespace cadro::live
