import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit

// A row of a PanelMenu: its text, and at the far end its key equivalent (`shortcut`) or,
// for a submenu, an arrow. A checkable row shows a check mark while `marked`: whoever owns
// the choice decides what is marked, so a press never leaves its own check behind. A
// `plain` row only shows its text (an address, a state): it takes no press and reads as
// static text. A `destructive` row (a delete) draws its text in the danger colour. A
// hidden row takes no room.
T.MenuItem {
    id: control

    property bool marked: false
    property string shortcut
    property bool plain: false
    property bool destructive: false
    readonly property bool lit: highlighted && enabled
    // Left of the text: room for a check mark when the menu shows them.
    readonly property real textInset: menu && menu.showsCheckMarks ? 26 : PanelMetrics.spacingXl

    checked: marked
    onToggled: checked = Qt.binding(() => control.marked)
    enabled: !plain
    // As with Pressable: Linux leaves hover off by default, and the row under the pointer
    // must light up.
    hoverEnabled: true

    implicitWidth: 240
    implicitHeight: visible ? 26 : 0
    padding: 0
    Accessible.role: plain ? Accessible.StaticText : Accessible.MenuItem
    Accessible.name: text

    contentItem: Item {
        PanelText {
            x: control.textInset
            width: parent.width - x - (control.subMenu ? 24 : PanelMetrics.spacingXl)
                   - (keys.visible ? keys.implicitWidth + PanelMetrics.spacingXl : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textStyle: TextStyle.Body
            maximumLineCount: 1
            elide: Text.ElideRight
            color: control.lit ? Theme.paper
                               : !control.enabled ? Theme.faintInk
                               : control.destructive ? Theme.danger : Theme.secondaryInk
        }
        PanelText {
            id: keys
            visible: control.shortcut.length > 0
            anchors.right: parent.right
            anchors.rightMargin: PanelMetrics.spacingXl
            anchors.verticalCenter: parent.verticalCenter
            text: control.shortcut
            textStyle: TextStyle.Footnote
            color: control.lit ? Theme.faded(Theme.paper, 0.8) : Theme.quaternaryInk
        }
    }
    indicator: Symbol {
        x: 9
        y: (control.height - height) / 2
        visible: control.checked
        name: "checkmark"
        size: 10
        color: control.lit ? Theme.paper : Theme.ink
    }
    arrow: Symbol {
        x: control.width - width - PanelMetrics.spacingXl
        y: (control.height - height) / 2
        visible: control.subMenu
        name: "chevron.down"
        rotation: -90
        size: 9
        color: control.lit ? Theme.faded(Theme.paper, 0.8) : Theme.tertiaryInk
    }
    background: Rectangle {
        x: 5
        width: control.width - 10
        height: control.height
        radius: 5
        color: control.lit ? Theme.accent : "transparent"
    }
}
