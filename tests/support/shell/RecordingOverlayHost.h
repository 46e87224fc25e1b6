#pragma once

#include "Cadro/shell/OverlayHost.h"

#include <QString>
#include <QStringList>

namespace cadro::test {

// An overlay window that only records what the desktop controller asks of it, one line
// per call ("level 25", "sharing readable", "front", "key", "out", "appearance light",
// "allows capture false"), so tests compare the calls of a transition as a list.
class RecordingOverlayHost final : public shell::OverlayHost {
public:
    void setLevel(int level) override { calls.append(QStringLiteral("level %1").arg(level)); }
    bool userAllowsCapture() const override { return allowsCapture; }
    void setUserAllowsCapture(bool allowed) override
    {
        allowsCapture = allowed;
        calls.append(allowed ? QStringLiteral("allows capture true") : QStringLiteral("allows capture false"));
    }
    void setSharingType(bool readable) override
    {
        calls.append(readable ? QStringLiteral("sharing readable") : QStringLiteral("sharing none"));
    }
    void setAppearance(shell::BarTheme theme) override
    {
        calls.append(QStringLiteral("appearance ") + shell::barThemeRawValue(theme));
    }
    void orderFrontRegardless() override { calls.append(QStringLiteral("front")); }
    void activateAndMakeKey() override { calls.append(QStringLiteral("key")); }
    void orderOut() override { calls.append(QStringLiteral("out")); }

    // The calls since the last take.
    QStringList take() { return std::exchange(calls, {}); }

    bool allowsCapture = true;
    QStringList calls;
};

} // namespace cadro::test
