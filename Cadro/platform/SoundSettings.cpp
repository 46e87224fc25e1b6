#include "Cadro/platform/SoundSettings.h"

#include <QProcess>
#include <QStandardPaths>

namespace cadro::platform {

std::optional<SoundSettingsProgram> findSoundSettings()
{
    static const struct {
        const char *name;
        QStringList arguments;
    } known[] = {
        {"gnome-control-center", {QStringLiteral("sound")}},
        {"systemsettings", {QStringLiteral("kcm_pulseaudio")}},
        {"pavucontrol-qt", {}},
        {"pavucontrol", {}},
    };
    for (const auto &candidate : known) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(candidate.name));
        if (!path.isEmpty())
            return SoundSettingsProgram{path, candidate.arguments};
    }
    return std::nullopt;
}

bool openSoundSettings()
{
    const auto settings = findSoundSettings();
    return settings && QProcess::startDetached(settings->program, settings->arguments);
}

} // namespace cadro::platform
