#pragma once

#include "Cadro/onboarding/PermissionBackend.h"
#include "CadroCore/common/LiveClock.h"

#include <functional>
#include <memory>

namespace cadro::capture {
class MeetingCaptureEngine;
}

namespace cadro::onboarding {

// The permission checks of the product:
// - microphone: the capture layer's look at PipeWire for a microphone source (the live
//   start's own check), run on a thread of its own;
// - system audio: a bare capture engine, started without echo cancellation, left running
//   for kProbeTime on the clock and stopped. Start and stop run on the engine's control
//   queue and are awaited, so the main thread never waits on the audio daemon;
// - notifications: whether "org.freedesktop.Notifications" has an owner on the session
//   bus or can be activated there, asked without blocking;
// - settings: the desktop's sound settings for the microphone and system audio, its
//   notification settings for notifications.
class SystemPermissionBackend final : public PermissionBackend {
    Q_OBJECT
    QML_ANONYMOUS

public:
    static constexpr LiveClock::Duration kProbeTime = std::chrono::milliseconds(300);
    static inline const QString kNotificationService = QStringLiteral("org.freedesktop.Notifications");

    using EngineFactory = std::function<std::shared_ptr<capture::MeetingCaptureEngine>()>;

    // A null clock means the system's clock; an empty factory makes engines over the
    // PipeWire backend with no frame or event handler, so the probe's audio goes nowhere.
    SystemPermissionBackend(std::shared_ptr<UserDefaults> defaults, std::shared_ptr<LiveClock> clock = nullptr,
                            EngineFactory makeEngine = {}, QObject *parent = nullptr);
    ~SystemPermissionBackend() override;

    QCoro::Task<bool> hasMicrophone() override;
    QCoro::Task<bool> probeSystemAudio() override;
    QCoro::Task<bool> hasNotificationService() override;
    void openSettings(PermissionKind kind) override;
    bool canOpenSettings(PermissionKind kind) const override;

private:
    std::shared_ptr<LiveClock> m_clock;
    EngineFactory m_makeEngine;
};

} // namespace cadro::onboarding
