import QtQuick
import Cadro.Panel
import Cadro.Toolkit

// The header of the main panel: the five section tabs in a capsule, a back button while a
// page is pushed, and a close button when `closable`. `model` is the panel model: the
// tabs show its `section` and call `select`, the back button shows while its `path`
// holds a page and calls `pop`.
// The compact form (PanelMetrics.compactTabs) puts the back button before the strip and
// has no close button. The narrow form, for a header too narrow for the titled strip
// between the back and close buttons (the least panel width), keeps both buttons and
// shows the tabs as the compact form does: icons, with the selected tab's title.
Item {
    id: root

    property AppPanelModel model
    property bool closable: false

    signal closeRequested()

    readonly property bool compact: PanelMetrics.compactTabs
    readonly property bool canGoBack: !!model && model.path.length > 0
    // The titled strip's width, measured on tabs that are never shown.
    readonly property real titledStripWidth: titledTabs.implicitWidth + 4
    readonly property bool narrow: !compact
                                   && titledStripWidth + 2 * (back.width + PanelMetrics.spacingM) > row.width

    // The header's own measures: its height, and its close button's side.
    implicitHeight: 52
    readonly property real closeButtonSide: 28
    // The back button's corners, rounder than a radius step to suit its size.
    readonly property real backButtonRadius: 7
    implicitWidth: (compact ? strip.implicitWidth : titledStripWidth) + 2 * row.anchors.leftMargin
                   + (compact ? back.width + PanelMetrics.spacingM : 2 * (back.width + PanelMetrics.spacingM))

    Row {
        id: titledTabs
        visible: false
        spacing: PanelMetrics.spacingHair
        PanelMetrics.compactTabs: false
        Repeater {
            model: 5
            SectionTab {
                required property int index
                section: index
            }
        }
    }

    Item {
        id: row
        anchors.fill: parent
        anchors.leftMargin: root.compact ? PanelMetrics.spacingM : PanelMetrics.spacingXxl
        anchors.rightMargin: root.compact ? PanelMetrics.spacingM : PanelMetrics.spacingXxl

        Pressable {
            id: back
            objectName: "backButton"
            // Present only while a page is pushed; it scales and fades in and out.
            property real shownAmount: root.canGoBack ? 1 : 0
            Behavior on shownAmount { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }

            anchors.verticalCenter: parent.verticalCenter
            x: 0
            width: PanelMetrics.backButtonSize.width
            height: PanelMetrics.backButtonSize.height
            visible: shownAmount > 0.01
            enabled: root.canGoBack
            opacity: Math.min(1, shownAmount)
            pressScale: pressSmall
            transform: Scale {
                origin.x: back.width / 2
                origin.y: back.height / 2
                xScale: 0.8 + 0.2 * back.shownAmount
                yScale: 0.8 + 0.2 * back.shownAmount
            }
            Accessible.name: qsTr("Back")
            onClicked: root.model.pop()

            PanelToolTip { text: qsTr("Back") + " (" + KeyNames.escape + ")"; visible: back.hovered }

            contentItem: Item {
                Symbol {
                    anchors.centerIn: parent
                    name: "arrow.left"
                    size: PanelMetrics.inlineSymbolSize
                    color: Theme.brightened(Theme.secondaryInk, back.pressBrightness)
                }
            }
            background: Rectangle {
                radius: root.backButtonRadius
                color: Theme.brightened(Theme.fill, back.pressBrightness)
                border.width: PanelMetrics.hairline
                border.color: Theme.separator
            }
        }

        Item {
            id: stripArea
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            // Compact: the strip follows the back button; otherwise it centres in the row.
            anchors.left: parent.left
            anchors.leftMargin: root.compact && back.visible ? back.width + PanelMetrics.spacingM : 0

            Rectangle {
                id: strip
                objectName: "sectionStrip"
                x: root.compact ? 0 : (stripArea.width - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: tabs.implicitWidth + 4
                implicitHeight: tabs.implicitHeight + 4
                width: implicitWidth
                height: implicitHeight
                radius: height / 2
                color: Theme.fill

                Row {
                    id: tabs
                    objectName: "sectionTabs"
                    PanelMetrics.compactTabs: root.compact || root.narrow
                    x: PanelMetrics.spacingHair
                    y: PanelMetrics.spacingHair
                    spacing: PanelMetrics.spacingHair
                    Repeater {
                        model: 5
                        SectionTab {
                            required property int index
                            objectName: "sectionTab" + index
                            section: index
                            selected: !!root.model && root.model.section === index
                            onClicked: root.model.select(index)
                        }
                    }
                }
            }
        }

        Pressable {
            id: closeButton
            objectName: "closeButton"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            visible: root.closable && !root.compact
            width: root.closeButtonSide
            height: root.closeButtonSide
            pressScale: pressTiny
            Accessible.name: qsTr("Close")
            onClicked: root.closeRequested()

            PanelToolTip { text: qsTr("Close") + " (" + KeyNames.escape + ")"; visible: closeButton.hovered }

            contentItem: Item {
                Symbol {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: PanelMetrics.smallSymbolSize
                    color: Theme.brightened(Theme.secondaryInk, closeButton.pressBrightness)
                }
            }
        }
    }

    Separator {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
