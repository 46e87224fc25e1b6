import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Settings

// The coaching preferences, applied at once and put back when the server refuses, and
// what the coach has learnt so far, with a reset behind a question.
SettingsGroup {
    id: root

    required property SettingsModel settings

    title: qsTr("Coaching")

    RowLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingXl
        SettingsRowHeading {
            Layout.fillWidth: true
            title: qsTr("Learn from my feedback")
            // The thumbs are the toolkit's own symbols: no emoji font is needed.
            SymbolText {
                objectName: "learnDetail"
                Layout.fillWidth: true
                parts: [qsTr("Your"), "symbol:hand.thumbsup", qsTr("and"), "symbol:hand.thumbsdown",
                        qsTr("on suggestions tune what CADRO says next.")]
                spokenText: qsTr("Your thumbs up and thumbs down on suggestions tune what CADRO says next.")
                textStyle: TextStyle.Footnote
                color: Theme.tertiaryInk
            }
        }
        SettingsSwitch {
            objectName: "learnSwitch"
            title: qsTr("Learn from my feedback")
            on: root.settings.learn
            onToggled: value => root.settings.setLearn(value)
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingM
        SettingsRowHeading {
            Layout.fillWidth: true
            title: qsTr("Suggestion frequency")
        }
        Segments {
            objectName: "frequencySegments"
            Layout.fillWidth: true
            options: root.settings.frequencyOptions
            selection: root.settings.frequency
            onSelect: id => root.settings.setFrequency(id)
        }
    }

    Separator { Layout.fillWidth: true }

    RowLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingL
        ColumnLayout {
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingHair
            PanelText {
                text: qsTr("Personalization")
                textStyle: TextStyle.Body
                weight: CadroWeight.Semibold
            }
            PanelText {
                objectName: "figures"
                Layout.fillWidth: true
                text: root.settings.figuresText
                Accessible.name: text
                textStyle: TextStyle.Footnote
                color: root.settings.hasPersonalization ? Theme.tertiaryInk : Theme.quaternaryInk
                wrapMode: Text.Wrap
            }
        }
        DeskButton {
            objectName: "resetButton"
            title: root.settings.resetting ? qsTr("Resetting…") : qsTr("Reset")
            kind: DeskButton.Secondary
            enabled: root.settings.hasPersonalization && !root.settings.resetting
            onClicked: root.settings.resetPersonalization()
        }
    }

    StatusText {
        objectName: "coachingError"
        Layout.fillWidth: true
        visible: text.length > 0
        isError: true
        text: root.settings.coachingError
    }
}
