#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace cadro::platform {

// A program that shows the desktop's sound settings, with its fixed arguments.
struct SoundSettingsProgram {
    QString program; // absolute path
    QStringList arguments;

    bool operator==(const SoundSettingsProgram &) const = default;
};

// The first known sound settings program found on PATH: GNOME's and KDE's settings at
// their sound page, then the PulseAudio volume controls (served by pipewire-pulse).
std::optional<SoundSettingsProgram> findSoundSettings();

// Starts the program found, detached, with its fixed argument list (no shell). False
// when none is installed or it could not be started.
bool openSoundSettings();

// The same for the desktop's notification settings: GNOME's and KDE's settings at their
// notifications page.
std::optional<SoundSettingsProgram> findNotificationSettings();
bool openNotificationSettings();

} // namespace cadro::platform
