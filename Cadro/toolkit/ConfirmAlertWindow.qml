import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// The confirm alert's window: message, detail, the confirm button and "Cancel".
// Return answers with the confirm button, Escape with "Cancel"; closing the window is
// "Cancel" too. WindowConfirmAlert creates it and waits for `answer`.
Window {
    id: root

    required property string message
    required property string detail
    required property string confirmTitle
    required property AlertAnswer answer

    title: message
    flags: Qt.Dialog | Qt.WindowStaysOnTopHint
    modality: Qt.ApplicationModal
    width: 360
    height: Math.max(140, layout.implicitHeight + 40)
    color: Theme.paper

    onClosing: answer.give(false)

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: PanelMetrics.spacingWindow
        spacing: PanelMetrics.spacingM
        focus: true

        Keys.onReturnPressed: event => { event.accepted = true; root.answer.give(true) }
        Keys.onEnterPressed: event => { event.accepted = true; root.answer.give(true) }
        Keys.onEscapePressed: event => { event.accepted = true; root.answer.give(false) }

        Symbol {
            name: "exclamationmark.triangle.fill"
            size: 28
            color: Theme.warning
        }
        PanelText {
            Layout.fillWidth: true
            text: root.message
            textStyle: TextStyle.Headline
            wrapMode: Text.Wrap
        }
        PanelText {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.detail
            textStyle: TextStyle.Footnote
            color: Theme.secondaryInk
            wrapMode: Text.Wrap
        }
        Item { Layout.fillHeight: true; Layout.minimumHeight: 6 }
        RowLayout {
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingM
            Item { Layout.fillWidth: true }
            DeskButton {
                objectName: "cancelButton"
                title: qsTr("Cancel")
                kind: DeskButton.Secondary
                onClicked: root.answer.give(false)
            }
            DeskButton {
                objectName: "confirmButton"
                title: root.confirmTitle
                onClicked: root.answer.give(true)
            }
        }
    }
}
