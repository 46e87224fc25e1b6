#pragma once

#include "Cadro/onboarding/PermissionBackend.h"

#include <QCoroFuture>
#include <QList>
#include <QPromise>

#include <memory>

namespace cadro::onboarding::test {

// A backend with set answers. A check or probe can be held: it then waits on a gate of
// its own until the test opens the gates, oldest first, so overlapping calls can be
// finished one at a time.
class FakePermissionBackend : public PermissionBackend {
public:
    using PermissionBackend::PermissionBackend;

    bool microphone = true;
    bool notifications = true;
    bool probeStarts = true;
    bool holdMicrophone = false;
    bool holdNotifications = false;
    bool holdProbe = false;
    bool settingsFound = true;

    int microphoneChecks = 0;
    int notificationChecks = 0;
    int probes = 0;
    QList<PermissionKind> opened;

    QCoro::Task<bool> hasMicrophone() override
    {
        ++microphoneChecks;
        const bool answer = microphone;
        if (holdMicrophone)
            co_await gate();
        co_return answer;
    }
    QCoro::Task<bool> probeSystemAudio() override
    {
        ++probes;
        const bool answer = probeStarts;
        if (holdProbe)
            co_await gate();
        co_return answer;
    }
    QCoro::Task<bool> hasNotificationService() override
    {
        ++notificationChecks;
        const bool answer = notifications;
        if (holdNotifications)
            co_await gate();
        co_return answer;
    }
    void openSettings(PermissionKind kind) override { opened.append(kind); }
    bool canOpenSettings(PermissionKind) const override { return settingsFound; }

    int heldCalls() const { return int(m_gates.size()); }
    void openOldestGate()
    {
        if (!m_gates.isEmpty())
            m_gates.takeFirst()->finish();
    }
    void openAllGates()
    {
        while (!m_gates.isEmpty())
            openOldestGate();
    }

private:
    QFuture<void> gate()
    {
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        m_gates.append(promise);
        return promise->future();
    }

    QList<std::shared_ptr<QPromise<void>>> m_gates;
};

} // namespace cadro::onboarding::test
