import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Practice

// What the practice section shows while a practice runs, ends or holds its result, until
// the live and feedback pages take its place: the engine's status or its failure, and
// the one action each state offers (End, Back to setup, Done).
AppPage {
    id: page

    required property PracticeController practice
    required property string routeKey

    readonly property PracticeSession session: practice.session

    ColumnLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingL

        DeskTitle {
            objectName: "pageTitle"
            Layout.fillWidth: true
            text: qsTr("Practice")
        }
        PanelText {
            objectName: "runStatus"
            Layout.fillWidth: true
            text: page.routeKey === "failed" ? page.session.phase.failureMessage : page.session.status
            textStyle: TextStyle.Body
            color: page.routeKey === "failed" ? Theme.warning : Theme.secondaryInk
            wrapMode: Text.Wrap
            Accessible.name: text
        }
    }

    footer: [
        KeyHint {
            Layout.fillWidth: true
            keys: ["Esc"]
            label: qsTr("close")
        },
        DeskButton {
            objectName: "endButton"
            visible: page.routeKey === "live"
            title: qsTr("End")
            onClicked: page.practice.startFinish()
        },
        DeskButton {
            objectName: "backButton"
            visible: page.routeKey === "failed" || page.routeKey === "feedback"
            title: page.routeKey === "failed" ? qsTr("Back to setup") : qsTr("Done")
            onClicked: page.practice.resultDismissed = true
        }
    ]
}
