import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Practice

// The feedback of a finished practice: what went well, what to try next time and a
// suggested phrase to copy. Done and Practice again only leave the result, so the
// section goes back to the setup page; neither starts a practice. Outside the feedback
// phase (the moment the route changes) the page draws nothing.
AppPage {
    id: page

    required property PracticeController practice

    readonly property practicePhase phase: practice.session.phase
    readonly property bool showsFeedback: phase.kind === PracticePhase.Feedback
    readonly property practiceFeedback feedback: phase.feedback

    PhraseCopy { id: phrase }

    // A titled list whose rows go by position, so equal items each get a row. Plain
    // columns: the list is as tall as its rows, never stretched by the page.
    component FeedbackList: Column {
        id: list
        property string title
        property var items: []
        property color bullet
        Layout.fillWidth: true
        visible: items.length > 0
        spacing: PanelMetrics.spacingM

        AppSectionTitle {
            width: list.width
            text: list.title
        }
        Column {
            width: list.width
            spacing: PanelMetrics.spacingS
            Repeater {
                model: list.items.length
                Item {
                    id: row
                    required property int index
                    width: list.width
                    implicitHeight: label.implicitHeight

                    // The dot sits on the first line's baseline, raised a little.
                    Rectangle {
                        id: dot
                        y: label.baselineOffset - height - PanelMetrics.spacingHair
                        width: PanelMetrics.spacingXs + 1
                        height: width
                        radius: width / 2
                        color: list.bullet
                    }
                    PanelText {
                        id: label
                        x: dot.width + PanelMetrics.spacingM
                        width: row.width - x
                        text: list.items[row.index]
                        textStyle: TextStyle.Body
                        lineHeightMultiple: PanelMetrics.proseLineHeight
                        color: Theme.secondaryInk
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: page.showsFeedback
        spacing: PanelMetrics.spacingWide

        DeskTitle {
            objectName: "pageTitle"
            Layout.fillWidth: true
            text: qsTr("Practice feedback")
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        FeedbackList {
            objectName: "wentWell"
            title: qsTr("What went well")
            items: page.feedback.wentWell
            bullet: Theme.positive
        }
        FeedbackList {
            objectName: "tryNext"
            title: qsTr("Try next time")
            items: page.feedback.tryNext
            bullet: Theme.accent
        }
        ColumnLayout {
            objectName: "suggestedPhrase"
            Layout.fillWidth: true
            // Plain emptiness: a phrase of spaces still shows its card.
            visible: page.feedback.suggestedPhrase.length > 0
            spacing: PanelMetrics.spacingM

            AppSectionTitle {
                Layout.fillWidth: true
                text: qsTr("Suggested phrase")
            }
            AppCardSurface {
                Layout.fillWidth: true
                implicitHeight: card.implicitHeight + 2 * PanelMetrics.spacingXl

                RowLayout {
                    id: card
                    anchors.fill: parent
                    anchors.margins: PanelMetrics.spacingXl
                    spacing: PanelMetrics.spacingXl

                    PanelText {
                        objectName: "phraseText"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        text: "\u201C" + page.feedback.suggestedPhrase + "\u201D"
                        textStyle: TextStyle.Headline
                        weight: CadroWeight.Regular
                        font.italic: true
                        lineHeightMultiple: PanelMetrics.proseLineHeight
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    DeskButton {
                        objectName: "copyButton"
                        Layout.alignment: Qt.AlignTop
                        kind: DeskButton.Secondary
                        title: phrase.copied ? qsTr("Copied") : qsTr("Copy")
                        onClicked: phrase.copy(page.feedback.suggestedPhrase)
                    }
                }
            }
        }
    }

    footerEnd: [
        DeskButton {
            objectName: "doneButton"
            visible: page.showsFeedback
            kind: DeskButton.Secondary
            title: qsTr("Done")
            onClicked: page.practice.resultDismissed = true
        },
        DeskButton {
            objectName: "practiceAgainButton"
            visible: page.showsFeedback
            title: qsTr("Practice again")
            onClicked: page.practice.resultDismissed = true
        }
    ]
}
