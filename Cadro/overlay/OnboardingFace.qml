import QtQuick
import Cadro.Toolkit
import Cadro.Shell
import Cadro.Onboarding

// Onboarding's face of the overlay, under the panel header. The overlay builds it from
// this file the first time onboarding shows: a signed-in user never pays for its pages.
PanelEntrance {
    id: root

    required property DesktopController desktop

    objectName: "onboardingPanel"
    implicitWidth: onboardingPanel.width
    implicitHeight: onboardingPanel.height

    OnboardingPanel {
        id: onboardingPanel
        HitRegion.enabled: true
        model: root.desktop.onboardingModel
        accountStep: root.desktop.accountStep
        permissionBackend: root.desktop.permissionBackend
        onAccountReady: root.desktop.handleAccountReady()
    }
}
