import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Practice

// The row under a choice list: the chosen entry's description and tag, and "Edit" and
// "Delete" when the entry is the user's own.
RowLayout {
    id: root

    property practiceDetail detail

    signal edit()
    signal remove()

    spacing: PanelMetrics.spacingL

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: PanelMetrics.spacingS

        PanelText {
            objectName: "detailText"
            Layout.fillWidth: true
            text: root.detail.text
            textStyle: TextStyle.Body
            color: Theme.secondaryInk
            wrapMode: Text.Wrap
            Accessible.name: text
        }
        GoalTag {
            objectName: "detailTag"
            visible: root.detail.tag.length > 0
            text: root.detail.tag
        }
    }
    DeskButton {
        objectName: "editButton"
        Layout.alignment: Qt.AlignTop
        visible: root.detail.editable
        kind: DeskButton.Link
        title: qsTr("Edit")
        onClicked: root.edit()
    }
    DeskButton {
        objectName: "deleteButton"
        Layout.alignment: Qt.AlignTop
        visible: root.detail.editable
        kind: DeskButton.Link
        title: qsTr("Delete")
        onClicked: root.remove()
    }
}
