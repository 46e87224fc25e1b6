/*
 * Finds a desktop settings program by looking up a fixed table of names on PATH, then launches it
 * detached. Each open call searches again, so a program installed since the last call is found.
 */
#include "Cadro/platform/SoundSettings.h"

#include <QProcess>
#include <QStandardPaths>

namespace cadro::platform {

namespace {

struct KnownProgram {
    const char *name;
    QStringList arguments;
};

// N is deduced from the table, so a row can be added without changing a count.
template <std::size_t N>
std::optional<SoundSettingsProgram> firstInstalled(const KnownProgram (&known)[N])
{
    for (const auto &candidate : known) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(candidate.name));
        if (!path.isEmpty())
            return SoundSettingsProgram{path, candidate.arguments};
    }
    return std::nullopt;
}

bool start(const std::optional<SoundSettingsProgram> &settings)
{
    // An empty optional short-circuits to false, so the dereferences need a program that was
    // found.
    return settings && QProcess::startDetached(settings->program, settings->arguments);
}

} // namespace

std::optional<SoundSettingsProgram> findSoundSettings()
{
    // Order is preference: with systemsettings and pavucontrol both installed, systemsettings is
    // returned with kcm_pulseaudio.
    static const KnownProgram known[] = {
        {"gnome-control-center", {QStringLiteral("sound")}},
        {"systemsettings", {QStringLiteral("kcm_pulseaudio")}},
        {"pavucontrol-qt", {}},
        {"pavucontrol", {}},
    };
    return firstInstalled(known);
}

bool openSoundSettings() { return start(findSoundSettings()); }

std::optional<SoundSettingsProgram> findNotificationSettings()
{
    static const KnownProgram known[] = {
        {"gnome-control-center", {QStringLiteral("notifications")}},
        {"systemsettings", {QStringLiteral("kcm_notifications")}},
    };
    return firstInstalled(known);
}

bool openNotificationSettings() { return start(findNotificationSettings()); }

} // namespace cadro::platform
