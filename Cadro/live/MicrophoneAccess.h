#pragma once

#include <QCoroTask>

namespace cadro::live {

// What the live start asks of the machine about the microphone. Linux has no
// per-application permission for it, so the check is whether any microphone source
// exists to capture from.
class MicrophoneAccess {
public:
    virtual ~MicrophoneAccess() = default;

    // True when a microphone source can be captured. Does not block the main thread.
    virtual QCoro::Task<bool> isAvailable() = 0;
    // Whether the desktop has sound settings that openSoundSettings() can open.
    virtual bool canOpenSoundSettings() const = 0;
    // Opens the desktop's sound settings; does nothing when there are none.
    virtual void openSoundSettings() = 0;
};

} // namespace cadro::live
