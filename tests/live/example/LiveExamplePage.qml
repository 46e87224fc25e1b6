import QtQuick
import Cadro.Toolkit
import Cadro.Live
import Cadro.LiveExample

// The worked example of docs/adding-a-screen.md: a page that follows a live session.
// It receives the object it talks to (`live`) from whoever builds it, binds to that
// object's properties, shows growing lists through list models it creates itself over the
// object's session, and calls verbs whose outcome comes back through those bindings. It
// holds no logic of its own.
Item {
    id: page

    required property ExampleLive live

    implicitHeight: content.implicitHeight

    Column {
        id: content
        width: parent.width
        spacing: PanelMetrics.spacingM

        PanelText {
            objectName: "phase"
            text: page.live.phaseTitle
            textStyle: TextStyle.Subtitle
            weight: CadroWeight.Semibold
        }
        PanelText {
            objectName: "elapsed"
            text: page.live.elapsedText
        }
        PanelText {
            objectName: "failure"
            width: parent.width
            visible: page.live.failureMessage.length > 0
            text: page.live.failureMessage
            color: Theme.danger
            wrapMode: Text.Wrap
        }
        DeskButton {
            objectName: "startButton"
            title: qsTr("Start")
            visible: page.live.canStart
            onClicked: page.live.start()
        }
        DeskButton {
            objectName: "endButton"
            title: qsTr("End")
            visible: page.live.canEnd
            onClicked: page.live.end()
        }

        ListView {
            id: transcript
            objectName: "transcript"
            width: parent.width
            height: contentHeight
            interactive: false
            model: TranscriptModel { session: page.live.session }
            // The speaker and the words side by side: two values, so two texts, not one
            // built here.
            delegate: Row {
                required property string speakerLabel
                required property string text
                width: ListView.view.width
                spacing: PanelMetrics.spacingS
                PanelText {
                    text: parent.speakerLabel
                    weight: CadroWeight.Semibold
                }
                PanelText {
                    width: parent.width - x
                    text: parent.text
                    wrapMode: Text.Wrap
                }
            }
        }

        ListView {
            objectName: "suggestions"
            width: parent.width
            height: contentHeight
            interactive: false
            model: SignalModel { session: page.live.session }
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
            visible: page.live.summary.length > 0
            text: page.live.summary
            wrapMode: Text.Wrap
        }
    }
}
