import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Practice

// The practice call as it happens: the scenario and the time, the orb whose turn it is,
// the status line, the newest lines of the conversation and the latest error, with the
// mute and end controls; the wait for feedback while the call ends; the reason and the way
// back after a failure. Everything is read from the practice session through the page's
// PracticeLiveModel, which also holds the one question the page asks ("End practice?").
AppPage {
    id: page

    // The page's own measures: the symbol standing over a failure, and the orb's frame, a
    // little taller than the orb so its ripples have room.
    readonly property real failureSymbolSize: 26
    readonly property real orbFrameHeight: 170

    required property PracticeController practice

    readonly property PracticeSession session: practice.session

    PracticeLiveModel {
        id: live
        practice: page.practice
    }

    // --- Failed: the reason and the way back ---------------------------------------------------
    ColumnLayout {
        objectName: "failureBlock"
        Layout.fillWidth: true
        Layout.topMargin: PanelMetrics.spacingWindow + PanelMetrics.spacingL
        Layout.bottomMargin: PanelMetrics.spacingWindow + PanelMetrics.spacingL
        visible: live.block === PracticeLiveModel.Failure
        spacing: PanelMetrics.spacingXl

        Symbol {
            Layout.alignment: Qt.AlignHCenter
            name: "exclamationmark.triangle.fill"
            size: page.failureSymbolSize
            color: Theme.warning
        }
        PanelText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Practice stopped")
            textStyle: TextStyle.Subtitle
            weight: CadroWeight.Bold
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PanelText {
            objectName: "failureMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: live.failureMessage
            textStyle: TextStyle.Body
            lineHeightMultiple: PanelMetrics.readingLineHeight
            color: Theme.tertiaryInk
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // --- Ending: the wait for feedback -----------------------------------------------------------
    ColumnLayout {
        objectName: "waitingBlock"
        Layout.fillWidth: true
        Layout.topMargin: 2 * PanelMetrics.spacingWindow + PanelMetrics.spacingL
        Layout.bottomMargin: 2 * PanelMetrics.spacingWindow + PanelMetrics.spacingL
        visible: live.block === PracticeLiveModel.Waiting
        spacing: PanelMetrics.spacingXxl

        Spinner {
            Layout.alignment: Qt.AlignHCenter
            size: PanelMetrics.controlHeight
        }
        PanelText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Preparing feedback\u2026")
            textStyle: TextStyle.Callout
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PanelText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("This takes a few seconds.")
            textStyle: TextStyle.Control
            weight: CadroWeight.Regular
            color: Theme.quaternaryInk
        }
    }

    // --- Starting and live: the call -------------------------------------------------------------
    ColumnLayout {
        objectName: "callBlock"
        Layout.fillWidth: true
        visible: live.block === PracticeLiveModel.Call
        spacing: PanelMetrics.spacingWide

        ColumnLayout {
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingHair
            PanelText {
                objectName: "callTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: live.title
                textStyle: TextStyle.Subtitle
                weight: CadroWeight.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            PanelText {
                objectName: "elapsed"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: live.elapsedText
                textStyle: TextStyle.Control
                color: Theme.quaternaryInk
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: page.orbFrameHeight
            PracticeOrb {
                id: orb
                objectName: "orb"
                anchors.centerIn: parent
                status: live.orbStatus
                muted: page.session.micMuted
                animating: live.block === PracticeLiveModel.Call
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingXs
            PanelText {
                objectName: "statusLine"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: live.statusLine
                textStyle: TextStyle.Callout
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            RowLayout {
                objectName: "mutedLabel"
                Layout.alignment: Qt.AlignHCenter
                visible: page.session.micMuted
                spacing: PanelMetrics.spacingXs
                Symbol {
                    name: "mic.slash.fill"
                    size: PanelMetrics.inlineSymbolSize
                    color: Theme.quaternaryInk
                }
                PanelText {
                    text: qsTr("Mic muted")
                    textStyle: TextStyle.Footnote
                    color: Theme.quaternaryInk
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        // The three newest lines, oldest first, then what the user is saying.
        Column {
            objectName: "transcript"
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingS

            move: Transition {
                NumberAnimation { properties: "y"; duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing }
            }
            add: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing }
            }

            Repeater {
                model: PracticeTranscriptModel {
                    session: page.session
                    limit: 3
                }
                TranscriptRow {
                    required property bool fromBuyer
                    required property string text
                    width: parent.width
                    buyer: fromBuyer
                    line: text
                }
            }
            TranscriptRow {
                objectName: "interimRow"
                width: parent.width
                // Plain emptiness: an interim of spaces is still words on the way.
                visible: page.session.interim.length > 0
                line: page.session.interim
                interim: true
            }
        }

        Rectangle {
            objectName: "errorBanner"
            Layout.fillWidth: true
            visible: page.session.hasLastError
            implicitHeight: errorRow.implicitHeight + 2 * PanelMetrics.spacingL
            radius: PanelMetrics.radiusXl
            color: Theme.faded(Theme.warning, Theme.noticeOpacity)

            RowLayout {
                id: errorRow
                anchors.fill: parent
                anchors.margins: PanelMetrics.spacingL
                spacing: PanelMetrics.spacingS
                Symbol {
                    Layout.alignment: Qt.AlignTop
                    name: "exclamationmark.triangle.fill"
                    size: PanelMetrics.inlineSymbolSize
                    color: Theme.warning
                }
                PanelText {
                    objectName: "errorText"
                    Layout.fillWidth: true
                    text: page.session.lastError
                    textStyle: TextStyle.Control
                    weight: CadroWeight.Regular
                    color: Theme.warning
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }

    // One line of the conversation: who spoke, in their colour, then the words.
    component TranscriptRow: RowLayout {
        id: row
        property bool buyer: false
        property bool interim: false
        property string line
        spacing: 0
        Accessible.role: Accessible.StaticText
        Accessible.name: prefix.text + row.line

        PanelText {
            id: prefix
            Layout.alignment: Qt.AlignTop
            text: row.buyer ? qsTr("Buyer: ") : qsTr("You: ")
            textStyle: TextStyle.Body
            weight: CadroWeight.Semibold
            lineHeightMultiple: PanelMetrics.readingLineHeight
            color: row.buyer ? Theme.positive : Theme.accent
        }
        PanelText {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            text: row.line
            textStyle: TextStyle.Body
            lineHeightMultiple: PanelMetrics.readingLineHeight
            color: row.interim ? Theme.quaternaryInk : Theme.secondaryInk
            wrapMode: Text.Wrap
        }
    }

    // The question to end and the controls it replaces come in with the quick spring.
    component Appearing: NumberAnimation {
        property: "opacity"
        from: 0
        to: 1
        duration: Theme.quickSpring.duration
        easing: Theme.quickSpring.easing
    }

    footer: [
        // Live and starting: mute and end, or the question to end.
        DeskButton {
            id: muteButton
            objectName: "muteButton"
            visible: live.block === PracticeLiveModel.Call && !live.confirmingEnd
            kind: DeskButton.Secondary
            title: live.muteTitle
            enabled: live.muteEnabled
            onClicked: live.toggleMute()
            onVisibleChanged: if (visible) muteAppears.restart()
            Appearing { id: muteAppears; target: muteButton }
        },
        PanelText {
            id: endQuestion
            objectName: "endQuestion"
            visible: live.block === PracticeLiveModel.Call && live.confirmingEnd
            text: qsTr("End practice?")
            textStyle: TextStyle.Body
            weight: CadroWeight.Semibold
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            onVisibleChanged: if (visible) questionAppears.restart()
            Appearing { id: questionAppears; target: endQuestion }
        },
        Item {
            Layout.fillWidth: true
        },
        DeskButton {
            id: keepGoingButton
            objectName: "keepGoingButton"
            visible: live.block === PracticeLiveModel.Call && live.confirmingEnd
            kind: DeskButton.Secondary
            title: qsTr("Keep going")
            onClicked: live.keepGoing()
            onVisibleChanged: if (visible) keepGoingAppears.restart()
            Appearing { id: keepGoingAppears; target: keepGoingButton }
        },
        // One button in one place: "Cancel" or "End", then the confirming "End" after
        // "Keep going".
        DeskButton {
            objectName: "endButton"
            visible: live.block === PracticeLiveModel.Call
            title: live.endTitle
            onClicked: live.confirmingEnd ? live.confirmEnd() : live.endOrCancel()
        },
        // Failed: back to the setup page, the result left behind.
        DeskButton {
            objectName: "backButton"
            visible: live.block === PracticeLiveModel.Failure
            title: qsTr("Back to setup")
            onClicked: live.backToSetup()
        }
    ]
}
