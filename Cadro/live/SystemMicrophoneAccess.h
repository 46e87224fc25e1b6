#pragma once

#include "Cadro/live/MicrophoneAccess.h"

namespace cadro::live {

// The microphone check of the product: the capture layer's look at PipeWire for a
// microphone source, run off the main thread, and the desktop's sound settings.
class SystemMicrophoneAccess final : public MicrophoneAccess {
public:
    QCoro::Task<bool> isAvailable() override;
    bool canOpenSoundSettings() const override;
    void openSoundSettings() override;
};

} // namespace cadro::live
