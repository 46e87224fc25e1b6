import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Settings

// The account: name and e-mail, the confirmation badge with Resend, Sign out (not while a
// meeting is connecting, live or ending) and Save. Return in a field saves even when
// nothing changed.
SettingsGroup {
    id: root

    required property SettingsModel settings

    title: qsTr("Account")

    accessory: Row {
        visible: root.settings.hasUser
        spacing: PanelMetrics.spacingS
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.settings.emailConfirmed ? "checkmark.circle.fill" : "exclamationmark.triangle.fill"
            size: Theme.styleSize(TextStyle.Control)
            color: root.settings.emailConfirmed ? Theme.positive : Theme.warning
        }
        PanelText {
            objectName: "confirmationBadge"
            anchors.verticalCenter: parent.verticalCenter
            text: root.settings.emailConfirmed ? qsTr("Email confirmed") : qsTr("Email not confirmed")
            Accessible.name: text
            textStyle: TextStyle.Control
            color: root.settings.emailConfirmed ? Theme.positive : Theme.warning
        }
        DeskButton {
            objectName: "resendButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.settings.emailConfirmed
            title: qsTr("Resend")
            kind: DeskButton.Link
            onClicked: root.settings.resendConfirmation()
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingL
        LabeledField {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            label: qsTr("Name")
            AppField {
                objectName: "nameField"
                Layout.fillWidth: true
                placeholder: qsTr("Your name")
                text: root.settings.name
                onTextChanged: root.settings.name = text
                onSubmitted: root.settings.saveAccount()
            }
        }
        LabeledField {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            label: qsTr("Email")
            AppField {
                objectName: "emailField"
                Layout.fillWidth: true
                placeholder: qsTr("you@company.com")
                text: root.settings.email
                onTextChanged: root.settings.email = text
                onSubmitted: root.settings.saveAccount()
            }
        }
    }

    FooterRow {
        Layout.fillWidth: true
        start: [
            DeskButton {
                objectName: "signOutButton"
                title: qsTr("Sign out")
                kind: DeskButton.Secondary
                enabled: !root.settings.liveInProgress
                onClicked: root.settings.signOut()
            },
            PanelText {
                objectName: "signOutHint"
                visible: root.settings.liveInProgress
                text: qsTr("End your session first")
                textStyle: TextStyle.Footnote
                color: Theme.tertiaryInk
            }
        ]
        end: [
            DeskButton {
                objectName: "saveButton"
                title: root.settings.savingAccount ? qsTr("Saving…") : qsTr("Save")
                kind: DeskButton.Primary
                enabled: root.settings.hasAccountChanges && !root.settings.savingAccount
                onClicked: root.settings.saveAccount()
            }
        ]
    }

    StatusText {
        objectName: "accountStatus"
        Layout.fillWidth: true
        visible: text.length > 0
        isError: root.settings.accountError.length > 0
        text: isError ? root.settings.accountError : root.settings.accountNote
        Accessible.name: text
    }
}
