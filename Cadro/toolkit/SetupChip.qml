import QtQuick
import Cadro.Toolkit

// A selectable capsule chip: a check mark when selected, an optional badge (always
// upper case) and an optional round preview button (`preview`, a ChipPreview).
// `available` false disables only the chip's main part; the preview still works. The
// main part is a toggle named by its label, the preview a button named by its help.
Item {
    id: root

    property string label
    property bool selected: false
    property bool available: true
    property string badge
    property ChipPreview preview: null
    // What a screen reader calls the chip: a toggle, or a radio button or check box in
    // a form.
    property int accessibleRole: Accessible.Button

    signal clicked()

    readonly property bool hovering: hover.hovered
    property real hoverAmount: hovering && available ? 1 : 0
    Behavior on hoverAmount { NumberAnimation { duration: Theme.hoverFade.duration; easing: Theme.hoverFade.easing } }

    // The preview button's round face and its play or stop symbol.
    readonly property real previewSide: 20
    readonly property real previewSymbolSize: 8

    implicitHeight: PanelMetrics.controlHeight
    implicitWidth: main.implicitWidth + previewLoader.implicitWidth

    HoverHandler { id: hover }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.selected ? Theme.accentFill : Theme.mix(Theme.fill, Theme.hoverFill, root.hoverAmount)
    }

    Row {
        Pressable {
            id: main
            objectName: "chipMain"
            enabled: root.available
            pressScale: 0.96
            height: root.height
            leftPadding: PanelMetrics.spacingXl
            rightPadding: root.preview ? PanelMetrics.spacingS : PanelMetrics.spacingXl
            implicitWidth: leftPadding + rightPadding + labelRow.implicitWidth
            implicitHeight: PanelMetrics.controlHeight
            checkable: true
            isOn: root.selected
            Accessible.role: root.accessibleRole
            Accessible.name: root.label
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
                        textStyle: TextStyle.Control
                        weight: root.selected ? CadroWeight.Semibold : CadroWeight.Medium
                        color: Theme.brightened(root.selected ? Theme.ink
                                                              : (root.available ? Theme.secondaryInk : Theme.faintInk),
                                                main.pressBrightness)
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.badge.length > 0
                        implicitWidth: badgeText.implicitWidth + 2 * 5
                        implicitHeight: 16
                        radius: height / 2
                        color: Theme.hoverFill
                        PanelText {
                            id: badgeText
                            anchors.centerIn: parent
                            text: root.badge.toUpperCase()
                            textStyle: TextStyle.Badge
                            color: Theme.tertiaryInk
                        }
                    }
                }
            }
        }

        // Built only for a chip that previews something: most chips do not.
        Loader {
            id: previewLoader
            active: root.preview !== null
            height: root.height
            sourceComponent: Pressable {
                id: previewButton
                objectName: "chipPreview"
                pressScale: pressIcon
                height: root.height
                implicitWidth: root.previewSide + PanelMetrics.spacingS
                // Its tooltip's words, or what it previews.
                Accessible.name: !root.preview ? "" : root.preview.help.length > 0 ? root.preview.help
                                                                                    : qsTr("Preview %1").arg(root.label)
                onClicked: root.preview.triggered()

                PanelToolTip { text: root.preview ? root.preview.help : ""; visible: previewButton.hovered && text.length > 0 }

                contentItem: Item {
                    Rectangle {
                        x: 0
                        anchors.verticalCenter: parent.verticalCenter
                        width: root.previewSide
                        height: root.previewSide
                        radius: PanelMetrics.radiusXl
                        color: Theme.hoverFill

                        Spinner {
                            objectName: "previewSpinner"
                            anchors.centerIn: parent
                            visible: !!root.preview && root.preview.loading
                            size: PanelMetrics.tinySymbolSize
                        }
                        Symbol {
                            objectName: "previewSymbol"
                            anchors.centerIn: parent
                            visible: !!root.preview && !root.preview.loading
                            name: root.preview && root.preview.playing ? "stop.fill" : "play.fill"
                            size: root.previewSymbolSize
                            color: Theme.brightened(root.preview && root.preview.playing ? Theme.accent
                                                                                         : Theme.secondaryInk,
                                                    previewButton.pressBrightness)
                        }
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
        border.color: root.selected ? Theme.accentOutline : Theme.separator
    }
}
