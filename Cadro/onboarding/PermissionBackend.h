#pragma once

#include "Cadro/onboarding/PermissionStatus.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace cadro {
class UserDefaults;
}

namespace cadro::onboarding {

// What the permissions step asks of the machine. Linux has no per-application prompts
// for the microphone, system audio or notifications, so each question is whether the
// machine can do the thing at all: a microphone source to capture, a notification service
// on the session bus. The system-audio probe starts a real capture for a moment.
//
// Also keeps the one stored fact of the step, whether the probe has run: it lives in the
// user defaults, outlives the step and the process, and nothing removes it. Whether the
// last probe's capture started is kept for the life of the process only.
//
// Main thread only. The desktop controller owns the production backend and hands it to
// every permissions model it shows; tests derive their own. The awaitable operations
// never block the main thread and never fail: an answer that cannot be had is "no".
class PermissionBackend : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the desktop controller")

public:
    static inline const QString kSystemAudioAskedKey = QStringLiteral("cadro.permissions.systemAudioAsked");

    explicit PermissionBackend(std::shared_ptr<UserDefaults> defaults, QObject *parent = nullptr);
    ~PermissionBackend() override;

    // Whether a microphone source exists to capture from.
    virtual QCoro::Task<bool> hasMicrophone() = 0;
    // Starts a capture of the microphone and of what the machine plays for a moment and
    // stops it again; true when the start succeeded.
    virtual QCoro::Task<bool> probeSystemAudio() = 0;
    // Whether a notification service is running or can be started.
    virtual QCoro::Task<bool> hasNotificationService() = 0;
    // Opens the desktop's settings for the permission where there are any; else nothing.
    virtual void openSettings(PermissionKind kind) = 0;
    // Whether openSettings has a program to open for the permission.
    virtual bool canOpenSettings(PermissionKind kind) const = 0;

    bool systemAudioAsked() const;
    void setSystemAudioAsked();
    // Stores that the probe ran, and remembers whether its capture started.
    void recordProbe(bool started);
    // Whether the last probe of this process started its capture; none before one ran.
    std::optional<bool> probeStarted() const { return m_probeStarted; }

private:
    std::shared_ptr<UserDefaults> m_defaults;
    std::optional<bool> m_probeStarted;
};

} // namespace cadro::onboarding
