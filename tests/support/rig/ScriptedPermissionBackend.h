#pragma once

#include "tests/onboarding/FakePermissionBackend.h"

#include <QtQml/qqmlregistration.h>

namespace cadro::test {

// The permissions step's backend with set answers, for views: a microphone, a notification
// service and a settings program found or not, a probe whose capture starts or not, the
// probe remembered or not (in a store of its own),
// and checks that can be held until release() to show a request in progress.
//
//     ScriptedPermissionBackend { id: backend; microphoneFound: false }
//     PermissionsStep { model: rig.desktop.onboardingModel; backend: backend }
class ScriptedPermissionBackend : public onboarding::test::FakePermissionBackend {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool microphoneFound MEMBER microphone FINAL)
    Q_PROPERTY(bool notificationServiceFound MEMBER notifications FINAL)
    Q_PROPERTY(bool settingsFound MEMBER settingsFound FINAL)
    Q_PROPERTY(bool probeStarts MEMBER probeStarts FINAL)
    Q_PROPERTY(bool asked READ systemAudioAsked WRITE setAsked FINAL)
    Q_PROPERTY(bool holdsChecks READ holdsChecks WRITE setHoldsChecks FINAL)

public:
    explicit ScriptedPermissionBackend(QObject *parent = nullptr);

    void setAsked(bool asked);
    bool holdsChecks() const { return holdMicrophone; }
    void setHoldsChecks(bool hold);

    // Calls waiting on the hold; lets them all go on.
    Q_INVOKABLE int held() const { return heldCalls(); }
    Q_INVOKABLE void release() { openAllGates(); }
    // How often settings were opened, for each kind in order.
    Q_INVOKABLE int openedCount(int kind) const { return int(opened.count(onboarding::PermissionKind(kind))); }
    Q_INVOKABLE int probeCount() const { return probes; }
};

} // namespace cadro::test
