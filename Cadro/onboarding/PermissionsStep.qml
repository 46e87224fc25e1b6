import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// The permissions step: the microphone, system audio and notifications, one row each,
// with what each needs; both footer buttons move on without waiting for anything. The
// statuses are read each time the page is made (the panel makes a page per visit).
PanelStep {
    id: page

    required property OnboardingModel model
    // The machine's answers; without one every row stays not determined.
    property PermissionBackend backend: null
    readonly property PermissionsStepModel permissions: PermissionsStepModel {
        backend: page.backend
        model: page.model
    }

    Component.onCompleted: permissions.refresh()

    Staggered {
        index: 0
        DeskTitle {
            objectName: "permissionsTitle"
            width: parent.width
            text: OnboardingCopy.text("notificationsTitle")
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Staggered {
        index: 1
        PanelText {
            width: parent.width
            topPadding: PanelMetrics.spacingXs
            text: OnboardingCopy.text("permissionsBody")
            textStyle: TextStyle.Body
            weight: CadroWeight.Regular
            color: Theme.secondaryInk
            wrapMode: Text.Wrap
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: PanelMetrics.spacingWide + PanelMetrics.spacingHair
        spacing: PanelMetrics.spacingM

        Staggered {
            index: 2
            PermissionRow {
                objectName: "permissionRow0"
                width: parent.width
                permissions: page.permissions
                kind: PermissionKind.Microphone
                status: page.permissions.microphone
                symbol: "mic"
                title: OnboardingCopy.text("permissionMicTitle")
                onRequested: page.permissions.request(kind)
                onSettingsRequested: page.permissions.openSettings(kind)
            }
        }
        Staggered {
            index: 3
            PermissionRow {
                objectName: "permissionRow1"
                width: parent.width
                permissions: page.permissions
                kind: PermissionKind.SystemAudio
                status: page.permissions.systemAudio
                symbol: "waveform"
                title: OnboardingCopy.text("permissionAudioTitle")
                onRequested: page.permissions.request(kind)
                onSettingsRequested: page.permissions.openSettings(kind)
            }
        }
        Staggered {
            index: 4
            PermissionRow {
                objectName: "permissionRow2"
                width: parent.width
                permissions: page.permissions
                kind: PermissionKind.Notifications
                status: page.permissions.notifications
                symbol: "bell"
                title: OnboardingCopy.text("permissionNotificationsTitle")
                onRequested: page.permissions.request(kind)
                onSettingsRequested: page.permissions.openSettings(kind)
            }
        }
    }

    footer: [
        DeskButton {
            objectName: "permissionsNotNow"
            title: OnboardingCopy.buttonTitle("notNow")
            kind: DeskButton.Secondary
            onClicked: page.model.advance()
        }
    ]
    footerEnd: [
        DeskButton {
            objectName: "permissionsContinue"
            title: OnboardingCopy.buttonTitle("permissionContinue")
            onClicked: page.model.advance()
        }
    ]
}
