/*
 * Forwards each call to the capture or platform layer and keeps no state; the settings count as
 * openable when the lookup finds a value.
 */
#include "Cadro/live/SystemMicrophoneAccess.h"

#include "Cadro/capture/MicrophoneCheck.h"
#include "Cadro/platform/SoundSettings.h"

namespace cadro::live {

QCoro::Task<bool> SystemMicrophoneAccess::isAvailable() { return capture::checkMicrophoneSource(); }

bool SystemMicrophoneAccess::canOpenSoundSettings() const { return platform::findSoundSettings().has_value(); }

void SystemMicrophoneAccess::openSoundSettings() { platform::openSoundSettings(); }

} // namespace cadro::live
