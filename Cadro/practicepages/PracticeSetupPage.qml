import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Practice

// The practice setup page: the scenario, buyer personality and buyer voice choices, and
// the start. Every value comes from the practice controller (which also follows the live
// meeting) through the page's PracticeSetupModel; the page loads the lists each time it is
// shown.
AppPage {
    id: page

    required property AppPanelModel model
    required property PracticeController practice

    PracticeSetupModel {
        id: setup
        practice: page.practice
        panel: page.model
    }

    Component.onCompleted: page.practice.startLoad()

    ColumnLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingWindow

        ColumnLayout {
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingXs
            DeskTitle {
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: qsTr("Practice")
            }
            PanelText {
                Layout.fillWidth: true
                text: qsTr("Rehearse a call with an AI buyer, then get feedback.")
                textStyle: TextStyle.Body
                color: Theme.tertiaryInk
                wrapMode: Text.Wrap
            }
        }

        AppLoadStatus {
            objectName: "loadStatus"
            Layout.fillWidth: true
            visible: !page.practice.hasScenarios
            loadState: page.practice.loadState
            onRetry: page.practice.startLoad()
        }

        PracticeChoiceSection {
            objectName: "scenarioSection"
            Layout.fillWidth: true
            visible: page.practice.hasScenarios
            title: qsTr("Scenario")
            newLabel: qsTr("+ New")
            chips: setup.scenarioChips
            selectedID: setup.scenarioSelectedID
            onSelect: id => page.practice.selectScenario(id)
            onAdd: setup.editScenario("")

            PracticeChoiceDetail {
                Layout.fillWidth: true
                detail: setup.scenarioDetail
                onEdit: setup.editScenario(page.practice.scenarioID)
                onRemove: setup.confirmDeleteScenario()
            }
        }

        PracticeChoiceSection {
            objectName: "personalitySection"
            Layout.fillWidth: true
            visible: page.practice.hasScenarios
            title: qsTr("Buyer personality")
            newLabel: qsTr("+ New")
            chips: setup.personalityChips
            selectedID: setup.personalitySelectedID
            onSelect: id => page.practice.selectPersonality(id)
            onAdd: setup.editPersonality("")

            PracticeChoiceDetail {
                Layout.fillWidth: true
                detail: setup.personalityDetail
                onEdit: setup.editPersonality(setup.personalitySelectedID)
                onRemove: setup.confirmDeletePersonality()
            }
        }

        PracticeChoiceSection {
            objectName: "voiceSection"
            Layout.fillWidth: true
            visible: page.practice.hasScenarios
            title: qsTr("Buyer voice")
            newLabel: qsTr("+ More voices")
            chips: setup.voiceChips
            selectedID: setup.voiceSelectedID
            onSelect: id => setup.chooseVoice(id)
            onPreview: id => setup.togglePreview(id)
            onAdd: setup.openVoices()

            PracticeChoiceDetail {
                Layout.fillWidth: true
                detail: setup.voiceDetail
            }
            PanelText {
                objectName: "previewError"
                Layout.fillWidth: true
                visible: page.practice.hasPreviewError
                text: page.practice.previewError
                textStyle: TextStyle.Caption
                color: Theme.warning
                wrapMode: Text.Wrap
            }
        }
    }

    footer: [
        KeyHint {
            Layout.fillWidth: true
            visible: PanelMetrics.showsKeyHints && !page.practice.liveMeetingRunning
            keys: ["Esc"]
            label: qsTr("close")
        },
        RowLayout {
            objectName: "liveNotice"
            visible: page.practice.liveMeetingRunning
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingS
            Symbol {
                name: "exclamationmark.triangle.fill"
                size: PanelMetrics.inlineSymbolSize
                color: Theme.warning
            }
            PanelText {
                Layout.fillWidth: true
                text: qsTr("A live call session is running. End it to practice.")
                textStyle: TextStyle.Caption
                color: Theme.warning
                wrapMode: Text.Wrap
                maximumLineCount: 2
                Accessible.name: text
            }
        },
        DeskButton {
            objectName: "startButton"
            title: page.practice.starting ? qsTr("Starting\u2026") : qsTr("Start practice")
            enabled: page.practice.canStart
            onClicked: page.practice.start()
        }
    ]
}
