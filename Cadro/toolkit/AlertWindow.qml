import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// A modal alert of the application: a message, an informative text and one or two
// buttons, the first answering "confirmed"; `critical` marks an alert about something
// that cannot be undone. With `hasField`, a text field sits under the texts and has the
// focus; `answer.text` follows it, and with `secure` it masks what is typed. A non-empty
// `checkBoxTitle` adds a check box, unticked, under the texts; `answer.checked` follows
// it. Return answers with the first button while it is
// enabled, Escape and closing the window with "not confirmed". runAlertWindow
// (AlertWindow.h) creates it and waits for `answer`.
Window {
    id: root

    required property string message
    required property string informative
    required property string firstTitle
    property string secondTitle // empty: a single button
    property bool critical: false
    property bool hasField: false
    property string placeholder
    property bool secure: false
    property string checkBoxTitle // empty: no check box
    property bool firstEnabled: true
    required property AlertAnswer answer

    // The alert's own measures.
    readonly property real alertWidth: 380
    readonly property real alertMinimumHeight: 150
    readonly property real markSide: 28
    readonly property real fieldWidth: 240
    readonly property real boxSide: 16
    readonly property real tickSize: 9.5

    function confirm() {
        if (root.firstEnabled)
            root.answer.give(true)
    }

    title: message
    flags: Qt.Dialog | Qt.WindowStaysOnTopHint
    modality: Qt.ApplicationModal
    width: alertWidth
    height: Math.max(alertMinimumHeight, layout.implicitHeight + 2 * PanelMetrics.spacingWindow)
    color: Theme.paper

    onClosing: answer.give(false)
    Component.onCompleted: if (hasField) field.forceInputFocus()

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: PanelMetrics.spacingWindow
        spacing: PanelMetrics.spacingM
        focus: !root.hasField
        // Escape inside the field cancels the alert too.
        PanelEscape.action: () => root.answer.give(false)

        Keys.onReturnPressed: event => { event.accepted = true; root.confirm() }
        Keys.onEnterPressed: event => { event.accepted = true; root.confirm() }
        Keys.onEscapePressed: event => { event.accepted = true; root.answer.give(false) }

        Symbol {
            visible: root.critical
            name: "exclamationmark.triangle.fill"
            size: root.markSide
            color: Theme.danger
        }
        Picture {
            visible: !root.critical
            source: ImageResource.cadroLogo
            Layout.preferredWidth: root.markSide
            Layout.preferredHeight: root.markSide
        }
        PanelText {
            objectName: "message"
            Layout.fillWidth: true
            text: root.message
            textStyle: TextStyle.Headline
            wrapMode: Text.Wrap
        }
        PanelText {
            objectName: "informative"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.informative
            textStyle: TextStyle.Footnote
            color: Theme.secondaryInk
            wrapMode: Text.Wrap
        }
        AppField {
            id: field
            objectName: "field"
            visible: root.hasField
            Layout.preferredWidth: root.fieldWidth
            Layout.topMargin: PanelMetrics.spacingXs
            placeholder: root.placeholder
            secure: root.secure
            onTextChanged: root.answer.text = text
            onSubmitted: root.confirm()
        }
        Pressable {
            id: checkBox
            objectName: "checkBox"
            visible: root.checkBoxTitle.length > 0
            Layout.fillWidth: true
            Layout.topMargin: PanelMetrics.spacingXs
            // The box keeps its own tick: a toggle's check follows `isOn`.
            property bool ticked: false
            checkable: true
            isOn: ticked
            pressScale: 1
            implicitHeight: Math.max(box.height, boxTitle.implicitHeight)
            Accessible.role: Accessible.CheckBox
            Accessible.name: root.checkBoxTitle
            onToggled: ticked = !ticked
            onCheckedChanged: root.answer.checked = checked

            contentItem: Item {
                Rectangle {
                    id: box
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.boxSide
                    height: root.boxSide
                    radius: PanelMetrics.radiusS
                    color: checkBox.checked ? Theme.brightened(Theme.accent, checkBox.pressBrightness)
                                            : Theme.fill
                    border.width: checkBox.checked ? 0 : PanelMetrics.hairline
                    border.color: Theme.outline
                    Symbol {
                        anchors.centerIn: parent
                        visible: checkBox.checked
                        name: "checkmark"
                        size: root.tickSize
                        color: Theme.paper
                    }
                }
                PanelText {
                    id: boxTitle
                    anchors.left: box.right
                    anchors.leftMargin: PanelMetrics.spacingM
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.checkBoxTitle
                    textStyle: TextStyle.Footnote
                    color: Theme.brightened(Theme.ink, checkBox.pressBrightness)
                    wrapMode: Text.Wrap
                }
            }
        }
        Item { Layout.fillHeight: true; Layout.minimumHeight: PanelMetrics.spacingS }
        RowLayout {
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingM
            Item { Layout.fillWidth: true }
            DeskButton {
                objectName: "secondButton"
                visible: root.secondTitle.length > 0
                title: root.secondTitle
                kind: DeskButton.Secondary
                onClicked: root.answer.give(false)
            }
            DangerButton {
                objectName: root.critical ? "firstButton" : ""
                visible: root.critical
                enabled: root.firstEnabled
                title: root.firstTitle
                onClicked: root.confirm()
            }
            DeskButton {
                objectName: root.critical ? "" : "firstButton"
                visible: !root.critical
                enabled: root.firstEnabled
                title: root.firstTitle
                onClicked: root.confirm()
            }
        }
    }
}
