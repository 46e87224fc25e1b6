// Finding the desktop's sound settings on PATH.

#include "Cadro/platform/SoundSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace cadro::platform {
namespace {

TEST(SoundSettings, TakesTheFirstKnownProgramOnPath)
{
    // The pairs name the losing program first, so the result shows a fixed preference and not the
    // order of installation: gnome-control-center beats systemsettings, which beats pavucontrol.
    // alsamixer alone counts as nothing found.
    const struct {
        QStringList installed;
        std::optional<QString> program;
        QStringList arguments;
    } cases[] = {
        {{}, std::nullopt, {}},
        {{"pavucontrol"}, "pavucontrol", {}},
        {{"pavucontrol", "pavucontrol-qt"}, "pavucontrol-qt", {}},
        {{"pavucontrol", "systemsettings"}, "systemsettings", {"kcm_pulseaudio"}},
        {{"systemsettings", "gnome-control-center"}, "gnome-control-center", {"sound"}},
        {{"alsamixer"}, std::nullopt, {}},
    };
    const QByteArray previous = qgetenv("PATH");
    // A failed ASSERT returns from the test early; the guard puts PATH back then too.
    const auto restore = qScopeGuard([&] { qputenv("PATH", previous); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.installed.join(' ').toStdString());
        QTemporaryDir bin;
        for (const QString &name : c.installed) {
            QFile program(bin.filePath(name));
            ASSERT_TRUE(program.open(QIODevice::WriteOnly));
            program.write("#!/bin/sh\n");
            program.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        // PATH holds only this case's directory, so programs installed on the machine cannot
        // change the result.
        qputenv("PATH", QFile::encodeName(bin.path()));
        const auto found = findSoundSettings();
        if (!c.program) {
            EXPECT_EQ(found, std::nullopt);
            continue;
        }
        ASSERT_TRUE(found);
        // The answer is the full path inside that directory, not the bare name.
        EXPECT_EQ(found->program, bin.filePath(*c.program));
        EXPECT_EQ(found->arguments, c.arguments);
    }
}

} // namespace
} // namespace cadro::platform
