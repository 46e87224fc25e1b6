import QtQuick
import Cadro.Toolkit
import Cadro.Onboarding
import Cadro.TestRig
import "../../toolkit/gallery"

// The permissions step at its panel's width in mixed states, over backends with set
// answers: nothing found yet, the microphone found with system audio being probed, and
// everything found or asked.
Item {
    id: sheet
    width: 1400
    height: content.implicitHeight + 48

    DesktopRig { id: rig; state: DesktopRig.SignedOut; onboardingStep: OnboardingStep.Notifications }

    // The step over `backend`; `probing` starts the system-audio request once the first
    // refresh has found the microphone, and holds it there.
    component Page: Specimen {
        id: specimen
        property alias microphoneFound: backend.microphoneFound
        property alias notificationServiceFound: backend.notificationServiceFound
        property alias asked: backend.asked
        property bool probing: false
        ScriptedPermissionBackend { id: backend }
        Connections {
            target: step.permissions
            enabled: specimen.probing
            function onMicrophoneChanged() {
                backend.holdsChecks = true
                step.permissions.request(PermissionKind.SystemAudio)
            }
        }
        PanelSurface {
            x: 8
            y: 8
            width: 640
            height: step.implicitHeight
            radius: PanelMetrics.radiusXxxl
            PermissionsStep {
                id: step
                width: parent.width
                model: rig.desktop.onboardingModel
                backend: backend
            }
        }
        Item { y: step.implicitHeight + 16; width: 656; height: 24 }
    }

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Permissions step"
            Page {
                name: "no microphone, no notification service: system audio waits"
                microphoneFound: false
                notificationServiceFound: false
            }
            Page {
                name: "microphone found, system audio being checked"
                notificationServiceFound: false
                probing: true
            }
            Page {
                name: "all found, system audio checked"
                asked: true
            }
            Page {
                name: "system audio checked earlier, microphone gone"
                microphoneFound: false
                asked: true
            }
        }
    }
}
