import QtQuick
import Cadro.Panel
import Cadro.Toolkit

// One past meeting as a clickable row: its title over the mode, start and length, the
// count of suggestions when there were any, and an arrow. `showsDay` puts the start's day
// before its time (a list without day headings). A click emits `clicked`; the page decides
// what it opens. A right click only asks for the row's menu (`menuRequested`, at the
// pointer in the row's coordinates): the button takes every mouse button, so a right
// press is taken before it. The row's accessible name is the meeting's title. A long list
// that has formatted its rows' texts already gives them as `titleText` and `subtitleText`.
Pressable {
    id: control

    required property sessionSummary session
    property bool showsDay: false
    property string titleText: SessionText.title(session)
    property string subtitleText: SessionText.subtitle(session, showsDay)

    signal menuRequested(point position)

    pressScale: pressRow
    implicitHeight: 50
    implicitWidth: texts.implicitWidth + (count.visible ? count.implicitWidth + PanelMetrics.spacingL : 0)
                   + PanelMetrics.spacingL + chevron.implicitWidth + 2 * PanelMetrics.spacingXl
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
        // The title over the subtitle, placed by bindings rather than a layout, which a
        // long list would lay out again for every row it scrolls in: the spare height is
        // shared between the lines in proportion to their heights, each centred in its share.
        Item {
            id: texts
            anchors.left: parent.left
            anchors.right: count.visible ? count.left : chevron.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.leftMargin: PanelMetrics.spacingXl
            anchors.rightMargin: PanelMetrics.spacingL
            implicitWidth: Math.max(title.implicitWidth, subtitle.implicitWidth)

            readonly property real gap: 3
            readonly property real lines: title.height + subtitle.height
            readonly property real spare: Math.max(0, height - lines - gap)

            PanelText {
                id: title
                objectName: "sessionTitle"
                y: Math.round(texts.spare * height / texts.lines / 2)
                width: parent.width
                text: control.titleText
                textStyle: TextStyle.Headline
                weight: CadroWeight.Semibold
                color: Theme.brightened(Theme.ink, control.pressBrightness)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            PanelText {
                id: subtitle
                objectName: "sessionSubtitle"
                y: Math.round(title.height + texts.gap + texts.spare * (title.height + height / 2) / texts.lines)
                width: parent.width
                text: control.subtitleText
                textStyle: TextStyle.Footnote
                color: Theme.quaternaryInk
                wrapMode: Text.Wrap
            }
        }

        Row {
            id: count
            objectName: "signalCount"
            anchors.right: chevron.left
            anchors.rightMargin: PanelMetrics.spacingL
            anchors.verticalCenter: parent.verticalCenter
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
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: PanelMetrics.spacingXl
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.down"
            rotation: -90
            size: PanelMetrics.tinySymbolSize
            color: Theme.faintInk
        }
    }
}
