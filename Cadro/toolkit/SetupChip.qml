import QtQuick
import Cadro.Toolkit

// A selectable capsule chip: a check mark when selected, an optional badge (always
// upper case) and an optional round preview button (`preview`, a ChipPreview).
// `available` false disables only the chip's main part; the preview still works.
Item {
    id: root

    property string label
    property bool selected: false
    property bool available: true
    property string badge
    property ChipPreview preview: null

    signal clicked()

    readonly property bool hovering: hover.hovered
    property real hoverAmount: hovering && available ? 1 : 0
    Behavior on hoverAmount { NumberAnimation { duration: Theme.hoverFade.duration; easing: Theme.hoverFade.easing } }

    implicitHeight: PanelMetrics.controlHeight
    implicitWidth: main.implicitWidth + (previewButton.visible ? previewButton.implicitWidth : 0)
    Accessible.name: label
    Accessible.selected: selected

    HoverHandler { id: hover }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.selected ? Theme.faded(Theme.accent, 0.14) : Theme.faded(Theme.ink, 0.05 + 0.04 * root.hoverAmount)
    }

    Row {
        Pressable {
            id: main
            objectName: "chipMain"
            enabled: root.available
            pressScale: 0.96
            height: root.height
            leftPadding: 12
            rightPadding: root.preview ? 6 : 12
            implicitWidth: leftPadding + rightPadding + labelRow.implicitWidth
            implicitHeight: PanelMetrics.controlHeight
            onClicked: root.clicked()

            contentItem: Item {
                Row {
                    id: labelRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 5
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.selected
                        name: "checkmark"
                        size: 9.5
                        color: Theme.brightened(Theme.accent, main.pressBrightness)
                    }
                    PanelText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.label
                        size: 12.5
                        weight: root.selected ? CadroWeight.Semibold : CadroWeight.Medium
                        color: Theme.brightened(root.selected ? Theme.ink
                                                              : Theme.faded(Theme.ink, root.available ? 0.8 : 0.35),
                                                main.pressBrightness)
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.badge.length > 0
                        implicitWidth: badgeText.implicitWidth + 2 * 5
                        implicitHeight: 16
                        radius: height / 2
                        color: Theme.faded(Theme.ink, 0.1)
                        PanelText {
                            id: badgeText
                            anchors.centerIn: parent
                            text: root.badge.toUpperCase()
                            size: 9
                            weight: CadroWeight.Bold
                            tracking: 0.6
                            color: Theme.faded(Theme.ink, 0.55)
                        }
                    }
                }
            }
        }

        Pressable {
            id: previewButton
            objectName: "chipPreview"
            visible: root.preview !== null
            pressScale: 0.9
            height: root.height
            implicitWidth: 20 + 6
            onClicked: root.preview.triggered()

            PanelToolTip { text: root.preview ? root.preview.help : ""; visible: previewButton.hovered && text.length > 0 }

            contentItem: Item {
                Rectangle {
                    x: 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    radius: PanelMetrics.radiusXl
                    color: Theme.faded(Theme.ink, 0.1)

                    Spinner {
                        objectName: "previewSpinner"
                        anchors.centerIn: parent
                        visible: !!root.preview && root.preview.loading
                        size: 10
                    }
                    Symbol {
                        objectName: "previewSymbol"
                        anchors.centerIn: parent
                        visible: !!root.preview && !root.preview.loading
                        name: root.preview && root.preview.playing ? "stop.fill" : "play.fill"
                        size: 8
                        color: Theme.brightened(root.preview && root.preview.playing ? Theme.accent
                                                                                     : Theme.faded(Theme.ink, 0.85),
                                                previewButton.pressBrightness)
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: root.selected ? Theme.faded(Theme.accent, 0.55) : Theme.faded(Theme.ink, 0.1)
    }
}
