import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.History

// One suggestion of a past meeting with its Helpful and Not helpful toggles and, while
// the vote is "not helpful", a field for an optional reason. The votes and reasons live
// in the page's model; the row only shows them and reports presses and edits.
Item {
    id: root

    required property historySignal signal
    required property SessionDetailModel detail

    readonly property var given: detail.votes[signal.id]
    readonly property int vote: given === undefined ? SessionDetailModel.None : given
    readonly property bool down: vote === SessionDetailModel.Down

    implicitHeight: column.implicitHeight + 2 * PanelMetrics.spacingXl
    Accessible.role: Accessible.Grouping
    Accessible.name: signal.suggestion

    AppCardSurface { anchors.fill: parent }

    ColumnLayout {
        id: column
        x: PanelMetrics.spacingXl
        y: PanelMetrics.spacingXl
        width: parent.width - 2 * PanelMetrics.spacingXl
        spacing: PanelMetrics.spacingM

        RowLayout {
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingL

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.rightMargin: PanelMetrics.spacingM - PanelMetrics.spacingL
                spacing: PanelMetrics.spacingXs
                PanelText {
                    objectName: "suggestion"
                    Layout.fillWidth: true
                    text: root.signal.suggestion
                    textStyle: TextStyle.Headline
                    weight: CadroWeight.Semibold
                    lineHeightMultiple: PanelMetrics.cardLineHeight
                    wrapMode: Text.Wrap
                }
                PanelText {
                    objectName: "context"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.signal.context
                    textStyle: TextStyle.Footnote
                    lineHeightMultiple: PanelMetrics.cardLineHeight
                    color: Theme.tertiaryInk
                    wrapMode: Text.Wrap
                }
            }
            VoteToggle {
                objectName: "helpful"
                enabled: root.detail.votesOpen
                Layout.alignment: Qt.AlignTop
                help: qsTr("Helpful")
                symbol: "hand.thumbsup"
                tint: Theme.positive
                chosen: root.vote === SessionDetailModel.Up
                onClicked: root.detail.setVote(SessionDetailModel.Up, root.signal.id)
            }
            VoteToggle {
                objectName: "notHelpful"
                enabled: root.detail.votesOpen
                Layout.alignment: Qt.AlignTop
                help: qsTr("Not helpful")
                symbol: "hand.thumbsdown"
                tint: Theme.accent
                chosen: root.down
                onClicked: root.detail.setVote(SessionDetailModel.Down, root.signal.id)
            }
        }

        // Slides down into place as it fades in, and back up as it fades out.
        AppField {
            id: reason
            objectName: "reason"
            Layout.fillWidth: true
            visible: opacity > 0
            opacity: root.down ? 1 : 0
            transform: Translate { y: -PanelMetrics.spacingXs * (1 - reason.opacity) }
            enabled: root.detail.votesOpen
            placeholder: qsTr("Why wasn't it helpful? (optional)")
            text: root.detail.reasons[root.signal.id] ?? ""
            onTextChanged: if (root.down && text !== (root.detail.reasons[root.signal.id] ?? ""))
                               root.detail.setReason(root.signal.id, text)
            Accessible.name: placeholder

            Behavior on opacity { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }
        }
    }
}
