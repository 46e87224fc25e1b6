import QtQuick
import Cadro.Toolkit
import Cadro.Live
import Cadro.LiveExample

// The worked example of docs/adding-a-screen.md: a page that follows a live session.
// It binds to the properties of the object it talks to (ExampleLive), reads records
// whole (session.phase, session.summary), shows growing lists through list models it
// creates itself, and calls actions whose outcome comes back through those bindings.
// It holds no logic of its own.
Item {
    id: page

    readonly property LiveSession session: ExampleLive.session

    implicitWidth: 360
    implicitHeight: content.implicitHeight

    Column {
        id: content
        width: parent.width
        spacing: 8

        PanelText {
            objectName: "phase"
            text: page.phaseTitle(page.session.phase.kind)
            size: 15
            weight: CadroWeight.Semibold
        }
        PanelText {
            objectName: "elapsed"
            text: qsTr("%1 s").arg(Math.floor(page.session.elapsed))
        }
        PanelText {
            objectName: "failure"
            width: parent.width
            visible: page.session.phase.kind === LivePhase.Failed
            text: page.session.phase.failureMessage
            color: Theme.danger
            wrapMode: Text.Wrap
        }
        DeskButton {
            objectName: "startButton"
            title: qsTr("Start")
            visible: page.session.phase.canStart
            onClicked: ExampleLive.start()
        }
        DeskButton {
            objectName: "endButton"
            title: qsTr("End")
            visible: page.session.phase.kind === LivePhase.Live
            onClicked: ExampleLive.end()
        }

        ListView {
            id: transcript
            objectName: "transcript"
            width: parent.width
            height: 120
            clip: true
            model: TranscriptModel { session: page.session }
            onCountChanged: positionViewAtEnd()
            delegate: Item {
                required property string speakerLabel
                required property string text
                width: ListView.view.width
                height: line.implicitHeight
                PanelText {
                    id: line
                    width: parent.width
                    text: parent.speakerLabel + ": " + parent.text
                    wrapMode: Text.Wrap
                }
            }
        }

        ListView {
            objectName: "suggestions"
            width: parent.width
            height: 80
            clip: true
            model: SignalModel { session: page.session }
            delegate: PanelText {
                required property string suggestion
                width: ListView.view.width
                text: suggestion
                weight: CadroWeight.Medium
                color: Theme.accent
            }
        }

        PanelText {
            objectName: "summary"
            width: parent.width
            visible: !page.session.summary.isEmpty
            text: page.session.summary.overview
            wrapMode: Text.Wrap
        }
    }

    function phaseTitle(kind) {
        switch (kind) {
        case LivePhase.Connecting: return qsTr("Connecting")
        case LivePhase.Live: return qsTr("Live")
        case LivePhase.Ending: return qsTr("Ending")
        case LivePhase.Complete: return qsTr("Complete")
        case LivePhase.Cancelled: return qsTr("Cancelled")
        case LivePhase.Failed: return qsTr("Failed")
        default: return qsTr("Not started")
        }
    }
}
