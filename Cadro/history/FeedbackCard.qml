import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.History

// How the call went: how useful the assistant was and the call's outcome, one chip each,
// sent with the changed suggestion votes ("Submit") or skipped ("Skip"), then thanks.
// Everything it shows and changes is the page's model's; `highlighted` (a page opened to
// review the call) tints it more strongly.
Rectangle {
    id: root

    required property SessionDetailModel detail
    property bool highlighted: false

    readonly property int kind: detail.feedback.kind
    readonly property bool submitting: kind === FeedbackState.Submitting

    implicitHeight: (kind === FeedbackState.Saved ? thanks.implicitHeight : form.implicitHeight)
                    + 2 * PanelMetrics.spacingWide
    radius: PanelMetrics.radiusXxl
    color: highlighted ? Theme.accentFill : Theme.fill
    border.width: PanelMetrics.hairline
    border.color: highlighted ? Theme.accentOutline : Theme.separator
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Call feedback")

    Row {
        id: thanks
        objectName: "thanks"
        x: PanelMetrics.spacingWide
        y: PanelMetrics.spacingWide
        visible: opacity > 0
        opacity: root.kind === FeedbackState.Saved ? 1 : 0
        spacing: PanelMetrics.spacingM
        Behavior on opacity { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark.circle.fill"
            size: PanelMetrics.statusSymbolSize
            color: Theme.positive
        }
        PanelText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Thanks — feedback saved")
            textStyle: TextStyle.Callout
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    ColumnLayout {
        id: form
        objectName: "form"
        x: PanelMetrics.spacingWide
        y: PanelMetrics.spacingWide
        width: parent.width - 2 * PanelMetrics.spacingWide
        visible: root.kind !== FeedbackState.Saved
        spacing: PanelMetrics.spacingXxl

        PanelText {
            text: qsTr("How did this call go?")
            textStyle: TextStyle.Subtitle
            weight: CadroWeight.Semibold
        }
        FeedbackChoiceGroup {
            objectName: "quality"
            Layout.fillWidth: true
            question: qsTr("How useful was CADRO?")
            options: root.detail.qualityOptions
            chosen: root.detail.quality
            onPicked: id => root.detail.chooseQuality(id)
        }
        FeedbackChoiceGroup {
            objectName: "outcome"
            Layout.fillWidth: true
            question: qsTr("What was the outcome?")
            options: root.detail.outcomeOptions
            chosen: root.detail.outcome
            onPicked: id => root.detail.chooseOutcome(id)
        }
        PanelText {
            objectName: "failure"
            Layout.fillWidth: true
            visible: root.kind === FeedbackState.Failed
            text: root.detail.feedback.message
            textStyle: TextStyle.Footnote
            color: Theme.warning
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Row {
            spacing: PanelMetrics.spacingL
            DeskButton {
                objectName: "submit"
                title: qsTr("Submit")
                enabled: root.detail.canSubmit
                onClicked: root.detail.startSubmit(false)
            }
            DeskButton {
                objectName: "skip"
                title: qsTr("Skip")
                kind: DeskButton.Secondary
                enabled: !root.submitting
                onClicked: root.detail.startSubmit(true)
            }
            Spinner {
                objectName: "progress"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.submitting
                size: PanelMetrics.statusSymbolSize
            }
        }
    }
}
