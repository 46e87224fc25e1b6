import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Settings

// The onboarding answers as the server or, failing that, this machine holds them, and
// the way back into the questions to change them.
SettingsGroup {
    id: root

    required property SettingsModel settings

    title: qsTr("Your profile")

    Repeater {
        model: root.settings.hasProfileAnswers ? root.settings.profileValues : []
        ValueRow {
            required property int index
            required property string modelData
            Layout.fillWidth: true
            label: root.settings.profileLabels[index]
            value: modelData
        }
    }

    PanelText {
        objectName: "noAnswers"
        Layout.fillWidth: true
        visible: !root.settings.hasProfileAnswers
        text: qsTr("No answers yet. They help CADRO tailor suggestions to how you sell.")
        textStyle: TextStyle.Control
        color: Theme.tertiaryInk
        wrapMode: Text.Wrap
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingM
        PanelText {
            Layout.fillWidth: true
            text: qsTr("Edits are saved to your account.")
            textStyle: TextStyle.Footnote
            color: Theme.quaternaryInk
        }
        DeskButton {
            objectName: "updateAnswersButton"
            title: qsTr("Update answers")
            kind: DeskButton.Secondary
            onClicked: root.settings.editProfile()
        }
    }
}
