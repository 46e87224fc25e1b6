import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Setups

// One template on the templates page: its name, up to three goals and how many more, a
// one-line digest of its context, and how often it was used. The whole row opens it;
// its right-click menu offers Edit and Delete.
Pressable {
    id: row

    required property setupRowText setupRow

    signal edit()
    signal remove()

    pressScale: pressRow
    leftPadding: PanelMetrics.spacingXl
    rightPadding: PanelMetrics.spacingXl
    topPadding: PanelMetrics.spacingXl
    bottomPadding: PanelMetrics.spacingXl
    implicitHeight: content.implicitHeight + topPadding + bottomPadding
    Accessible.name: setupRow.title
    onClicked: row.edit()

    background: AppCardSurface {
        hovering: row.hovered
        Behavior on color { ColorAnimation { duration: Theme.hoverFade.duration; easing: Theme.hoverFade.easing } }
    }

    contentItem: RowLayout {
        id: content
        spacing: PanelMetrics.spacingL

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: PanelMetrics.spacingS

            PanelText {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: row.setupRow.title
                textStyle: TextStyle.Body
                weight: CadroWeight.Semibold
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Row {
                objectName: "rowTags"
                visible: row.setupRow.tags.length > 0
                spacing: PanelMetrics.spacingXs
                Repeater {
                    model: row.setupRow.tags
                    GoalTag {
                        required property string modelData
                        text: modelData
                    }
                }
            }
            PanelText {
                objectName: "rowPreview"
                Layout.fillWidth: true
                visible: row.setupRow.preview.length > 0
                text: row.setupRow.preview
                textStyle: TextStyle.Footnote
                color: Theme.tertiaryInk
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        PanelText {
            objectName: "rowUsage"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: PanelMetrics.spacingHair
            text: row.setupRow.usage
            textStyle: TextStyle.Caption
            weight: CadroWeight.Medium
            color: Theme.tertiaryInk
        }
        Symbol {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: PanelMetrics.spacingXs
            name: "chevron.down"
            rotation: -90
            size: PanelMetrics.tinySymbolSize
            color: Theme.quaternaryInk
        }
    }

    // Above the row's content, it takes right presses only; the others reach the row.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onPressed: mouse => menu.popup(row, mouse.x, mouse.y)
    }
    // Built on the first right click: a long list pays for no menus.
    PanelMenuLoader {
        id: menu
        parentItem: row

        ActionMenu {
            objectName: "rowMenu"
            PanelMenuItem {
                objectName: "editEntry"
                text: qsTr("Edit…")
                onTriggered: row.edit()
            }
            PanelMenuItem {
                objectName: "deleteEntry"
                text: qsTr("Delete…")
                destructive: true
                onTriggered: row.remove()
            }
        }
    }
}
