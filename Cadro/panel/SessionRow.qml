import QtQuick
import QtQuick.Layouts
import Cadro.Panel
import Cadro.Toolkit

// One past meeting as a clickable row: its title over the mode, start and length, the
// count of suggestions when there were any, and an arrow. `showsDay` puts the start's day
// before its time (a list without day headings). A click emits `clicked`; the page decides
// what it opens. A right click only asks for the row's menu (`menuRequested`, at the
// pointer in the row's coordinates): the button takes every mouse button, so a right
// press is taken before it. The row's accessible name is the meeting's title.
Pressable {
    id: control

    required property sessionSummary session
    property bool showsDay: false

    signal menuRequested(point position)

    pressScale: pressRow
    implicitHeight: 50
    implicitWidth: row.implicitWidth + 2 * PanelMetrics.spacingXl
    Accessible.role: Accessible.Button
    Accessible.name: title.text
    Accessible.description: subtitle.text

    // Above the row's label, it takes right presses only; the others reach the button.
    MouseArea {
        anchors.fill: parent
        z: 1
        acceptedButtons: Qt.RightButton
        onClicked: mouse => control.menuRequested(Qt.point(mouse.x, mouse.y))
    }

    background: AppCardSurface {
        hovering: control.hovered
        Behavior on color { ColorAnimation { duration: Theme.hoverFade.duration; easing: Theme.hoverFade.easing } }
    }

    contentItem: Item {
        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: PanelMetrics.spacingXl
            anchors.rightMargin: PanelMetrics.spacingXl
            spacing: PanelMetrics.spacingL

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3

                PanelText {
                    id: title
                    objectName: "sessionTitle"
                    Layout.fillWidth: true
                    text: SessionText.title(control.session)
                    textStyle: TextStyle.Headline
                    weight: CadroWeight.Semibold
                    color: Theme.brightened(Theme.ink, control.pressBrightness)
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                PanelText {
                    id: subtitle
                    objectName: "sessionSubtitle"
                    Layout.fillWidth: true
                    text: SessionText.subtitle(control.session, control.showsDay)
                    textStyle: TextStyle.Footnote
                    color: Theme.quaternaryInk
                    wrapMode: Text.Wrap
                }
            }

            Row {
                id: count
                objectName: "signalCount"
                visible: control.session.signalCount > 0
                spacing: PanelMetrics.spacingXs
                Accessible.name: qsTr("Suggestions")

                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "bubble.left.fill"
                    size: PanelMetrics.tinySymbolSize
                    color: Theme.tertiaryInk
                }
                PanelText {
                    objectName: "signalCountText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: control.session.signalCount
                    textStyle: TextStyle.Caption
                    weight: CadroWeight.Semibold
                    color: Theme.tertiaryInk
                }
                HoverHandler { id: countHover }
                PanelToolTip { text: qsTr("Suggestions"); visible: countHover.hovered }
            }

            Symbol {
                name: "chevron.down"
                rotation: -90
                size: PanelMetrics.tinySymbolSize
                color: Theme.faintInk
            }
        }
    }
}
