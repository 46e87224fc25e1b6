import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Settings

// Shown while the account has developer mode on, with the way to turn it off.
SettingsGroup {
    id: root

    required property SettingsModel settings

    title: qsTr("Developer")

    RowLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingL
        PanelText {
            Layout.fillWidth: true
            text: qsTr("Developer mode is on for this account.")
            textStyle: TextStyle.Footnote
            color: Theme.tertiaryInk
            wrapMode: Text.Wrap
        }
        DeskButton {
            objectName: "turnOffButton"
            title: root.settings.turningOff ? qsTr("Turning off…") : qsTr("Turn off")
            kind: DeskButton.Secondary
            enabled: !root.settings.turningOff
            onClicked: root.settings.turnOff()
        }
    }

    StatusText {
        Layout.fillWidth: true
        visible: text.length > 0
        isError: true
        text: root.settings.developerError
    }
}
