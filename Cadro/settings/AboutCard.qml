import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Settings

// The version (ten quick taps on it reveal the developer password row), and the terms
// and privacy pages.
SettingsGroup {
    id: root

    required property SettingsModel settings

    title: qsTr("About")

    ValueRow {
        objectName: "versionRow"
        Layout.fillWidth: true
        label: qsTr("Version")
        value: root.settings.versionText
        TapHandler { onTapped: root.settings.handleVersionTap() }
    }

    LabeledField {
        objectName: "passwordRow"
        Layout.fillWidth: true
        visible: root.settings.showsPasswordRow
        label: qsTr("Developer password")
        RowLayout {
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingL
            AppField {
                objectName: "passwordField"
                Layout.fillWidth: true
                placeholder: qsTr("Password")
                secure: true
                text: root.settings.password
                onTextChanged: root.settings.password = text
                onSubmitted: root.settings.unlock()
            }
            DeskButton {
                objectName: "unlockButton"
                title: root.settings.unlocking ? qsTr("Unlocking…") : qsTr("Unlock")
                kind: DeskButton.Primary
                enabled: root.settings.canUnlock
                onClicked: root.settings.unlock()
            }
        }
        StatusText {
            Layout.fillWidth: true
            visible: text.length > 0
            isError: true
            text: root.settings.unlockError
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingWide
        DeskButton {
            objectName: "termsButton"
            title: qsTr("Terms")
            kind: DeskButton.Link
            onClicked: root.settings.openTerms()
        }
        DeskButton {
            objectName: "privacyButton"
            title: qsTr("Privacy")
            kind: DeskButton.Link
            onClicked: root.settings.openPrivacy()
        }
    }
}
