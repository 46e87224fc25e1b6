import QtQuick
import Cadro.Toolkit

// One tab of the panel header's section strip. `section` is the section's position
// (0 home, 1 meetings, 2 practice, 3 templates, 4 settings). In the compact layout an
// unselected tab is a bare icon and the selected one adds its title.
Pressable {
    id: control

    property int section: 0
    property bool selected: false

    // Per section: visible title, tooltip title, plain icon, selected icon.
    readonly property var sections: [
        { title: qsTr("Home"), tip: qsTr("Home"), icon: "house", selectedIcon: "house.fill" },
        { title: qsTr("Meetings"), tip: qsTr("Meetings"), icon: "clock.arrow.circlepath", selectedIcon: "clock.arrow.circlepath" },
        { title: qsTr("Practice"), tip: qsTr("Practice"), icon: "bubble.left.and.bubble.right", selectedIcon: "bubble.left.and.bubble.right.fill" },
        { title: qsTr("Templates"), tip: qsTr("Meeting templates"), icon: "slider.horizontal.3", selectedIcon: "slider.horizontal.3" },
        { title: qsTr("Settings"), tip: qsTr("Settings"), icon: "gearshape", selectedIcon: "gearshape.fill" }
    ]
    readonly property var info: sections[Math.max(0, Math.min(sections.length - 1, section))]
    readonly property bool compact: PanelMetrics.compactTabs
    readonly property string toolTipText: info.tip + " (" + KeyNames.shortcut(String(section + 1)) + ")"

    property real selectedAmount: selected ? 1 : 0
    Behavior on selectedAmount { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }

    readonly property color foreground: selected ? Theme.ink : (hovered ? Theme.secondaryInk : Theme.tertiaryInk)
    readonly property real inset: compact && !selected ? 0 : PanelMetrics.tabPadding

    pressScale: 0.96
    implicitHeight: PanelMetrics.tabHeight
    implicitWidth: Math.max(compact ? PanelMetrics.tabHeight : 0, content.implicitWidth + 2 * inset)

    Accessible.role: Accessible.PageTab
    Accessible.name: info.tip
    Accessible.selected: selected

    PanelToolTip {
        text: control.toolTipText
        visible: control.hovered
    }

    contentItem: Item {
        Row {
            id: content
            anchors.centerIn: parent
            spacing: PanelMetrics.spacingS
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.compact
                name: control.selected ? control.info.selectedIcon : control.info.icon
                size: 15
                color: Theme.brightened(control.foreground, control.pressBrightness)
            }
            PanelText {
                anchors.verticalCenter: parent.verticalCenter
                visible: !control.compact || control.selected
                text: control.info.title
                textStyle: TextStyle.Control
                weight: control.selected ? CadroWeight.Semibold : CadroWeight.Medium
                color: Theme.brightened(control.foreground, control.pressBrightness)
            }
        }
    }

    background: Rectangle {
        radius: height / 2
        color: Theme.faded(Theme.selectedFill, Math.max(0, Math.min(1, control.selectedAmount)))
    }
}
