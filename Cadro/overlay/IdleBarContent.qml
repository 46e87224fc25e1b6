import QtQuick
import Cadro.Toolkit
import Cadro.Shell
import Cadro.Live
import Cadro.Overlay

// The floating bar's row between meetings: the Meetings and Practice buttons, the mode
// switch and the setup menu, "Start", and the shortcut icons into the large panel. What
// is lit, enabled and offered comes from IdleBarPresenter and SetupPickerPresenter; the
// row tells the presenter while it is in view, which reloads the template catalogue.
Item {
    id: root

    required property DesktopController controller

    implicitWidth: row.implicitWidth
    implicitHeight: PanelMetrics.barHeight

    IdleBarPresenter {
        id: presenter
        desktop: root.controller
        shown: root.visible
    }

    SetupPickerPresenter {
        id: setup
        desktop: root.controller
    }

    // A section of the large panel with its title: Meetings or Practice.
    component SectionButton: Pressable {
        id: button

        required property int section
        required property string title
        required property string symbol
        required property string toolTip
        required property bool active

        property real activeAmount: active ? 1 : 0
        Behavior on activeAmount { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }
        property real hoverAmount: hovered ? 1 : 0
        Behavior on hoverAmount { NumberAnimation { duration: Theme.hoverFade.duration; easing: Theme.hoverFade.easing } }

        readonly property color foreground: Theme.mix(Theme.secondaryInk, Theme.accent, activeAmount)

        objectName: "section:" + title
        pressScale: pressBar
        implicitHeight: PanelMetrics.barControlHeight
        implicitWidth: content.implicitWidth + 2 * PanelMetrics.spacingXl
        Accessible.role: Accessible.Button
        Accessible.name: title

        onClicked: presenter.toggleSection(section)

        contentItem: Item {
            Row {
                id: content
                anchors.centerIn: parent
                spacing: PanelMetrics.spacingS
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: button.symbol
                    size: PanelMetrics.smallSymbolSize
                    color: Theme.brightened(button.foreground, button.pressBrightness)
                }
                PanelText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: button.title
                    textStyle: TextStyle.Footnote
                    weight: CadroWeight.Semibold
                    maximumLineCount: 1
                    color: Theme.brightened(button.foreground, button.pressBrightness)
                }
            }
        }
        background: Rectangle {
            radius: height / 2
            color: Theme.mix(Theme.faded(Theme.hoverFill, button.hoverAmount), Theme.selectedFill, button.activeAmount)
            border.width: PanelMetrics.hairline
            border.color: Theme.faded(Theme.separator, 1 - button.activeAmount)
        }

        PanelToolTip {
            visible: button.hovered
            text: button.toolTip
        }
    }

    // One mode of the mode switch.
    component ModeButton: Pressable {
        id: mode

        required property var modelData
        readonly property bool selected: setup.mode === modelData.id

        property real selectedAmount: selected ? 1 : 0
        Behavior on selectedAmount { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }

        objectName: "mode:" + modelData.id
        pressScale: pressBar
        implicitHeight: PanelMetrics.barControlHeight
        implicitWidth: modeLabel.implicitWidth + 2 * PanelMetrics.spacingXl
        Accessible.role: Accessible.Button
        Accessible.name: modelData.text
        checkable: true
        isOn: selected

        onClicked: setup.chooseMode(modelData.id)

        contentItem: Item {
            PanelText {
                id: modeLabel
                anchors.centerIn: parent
                text: mode.modelData.text
                textStyle: TextStyle.Footnote
                weight: CadroWeight.Semibold
                maximumLineCount: 1
                color: Theme.brightened(Theme.mix(Theme.secondaryInk, Theme.paper, mode.selectedAmount),
                                        mode.pressBrightness)
            }
        }
        background: Rectangle {
            radius: height / 2
            color: Theme.mix(Theme.hoverFill, Theme.ink, mode.selectedAmount)
        }
    }

    // A shortcut icon into the large panel.
    component ShortcutButton: Pressable {
        id: shortcut

        required property int section
        required property string title
        required property string symbol
        required property string activeSymbol
        required property string toolTip
        required property bool active

        pressScale: pressIcon
        implicitWidth: PanelMetrics.barControlHeight
        implicitHeight: PanelMetrics.barControlHeight
        Accessible.role: Accessible.Button
        Accessible.name: toolTip

        onClicked: presenter.toggleSection(section)

        contentItem: Item {
            Symbol {
                anchors.centerIn: parent
                name: shortcut.active ? shortcut.activeSymbol : shortcut.symbol
                size: PanelMetrics.inlineSymbolSize
                color: Theme.brightened(shortcut.active ? Theme.accent : Theme.secondaryInk,
                                        shortcut.pressBrightness)
            }
        }
        background: Rectangle {
            radius: width / 2
            color: shortcut.active ? Theme.hoverFill : "transparent"
        }

        PanelToolTip {
            visible: shortcut.hovered
            text: shortcut.toolTip
        }
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: PanelMetrics.spacingHair

        Row {
            objectName: "sectionButtons"
            anchors.verticalCenter: parent.verticalCenter
            spacing: PanelMetrics.spacingS
            Repeater {
                model: presenter.sectionButtons
                delegate: SectionButton {}
            }
        }

        BarDivider { anchors.verticalCenter: parent.verticalCenter }

        // The mode switch, the setup menu and "Start", then the shortcuts.
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: PanelMetrics.spacingS
            Row {
                objectName: "modeSwitch"
                anchors.verticalCenter: parent.verticalCenter
                spacing: PanelMetrics.spacingXs
                Repeater {
                    model: setup.modes
                    delegate: ModeButton {}
                }
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: PanelMetrics.spacingM
                SetupPicker {
                    objectName: "setupPicker"
                    anchors.verticalCenter: parent.verticalCenter
                    controller: root.controller
                }

                Item {
                    // Hover is read here: a disabled button sees none, and its tooltip says why.
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: start.implicitWidth
                    implicitHeight: start.implicitHeight
                    width: implicitWidth
                    height: implicitHeight
                    HoverHandler { id: startHover }
                    BarButton {
                        id: start
                        objectName: "startButton"
                        anchors.fill: parent
                        title: qsTr("Start")
                        prominent: true
                        enabled: presenter.startEnabled
                        opacity: enabled ? 1 : 0.6
                        Accessible.name: qsTr("Start a meeting")
                        Accessible.description: presenter.startToolTip
                        onClicked: presenter.start()
                    }
                    PanelToolTip {
                        visible: startHover.hovered
                        text: presenter.startToolTip
                    }
                }
            }

            ListView {
                objectName: "shortcuts"
                anchors.verticalCenter: parent.verticalCenter
                orientation: ListView.Horizontal
                interactive: false
                spacing: PanelMetrics.spacingHair
                width: contentWidth
                height: PanelMetrics.barControlHeight
                model: presenter.shortcuts
                delegate: ShortcutButton {}
                add: Transition {
                    NumberAnimation { property: "scale"; from: 0.8; to: 1; duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing }
                    NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing }
                }
                remove: Transition {
                    NumberAnimation { property: "scale"; to: 0.8; duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing }
                    NumberAnimation { property: "opacity"; to: 0; duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing }
                }
            }
        }
    }
}
