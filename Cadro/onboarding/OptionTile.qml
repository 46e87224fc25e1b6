import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// One numbered answer of a choice question: the key cap with the digit that picks it, the
// label (shrinking to 85 % before it is cut) and a check mark while selected. The fill
// lights up under the pointer; single and multiple choice look alike.
Pressable {
    id: root

    property int number
    property string label
    property bool selected
    property bool multi

    pressScale: pressTile
    // The key cap sits a spacing step in from the left edge, and as far from the top and
    // the bottom.
    implicitHeight: keyCap.implicitHeight + 2 * PanelMetrics.spacingXl
    Accessible.name: label
    Accessible.role: multi ? Accessible.CheckBox : Accessible.RadioButton
    // Told checked as drawn: a toggle of the toolkit reports `isOn`.
    checkable: true
    isOn: selected

    property real selectedAmount: selected ? 1 : 0
    property real hoverAmount: hovered ? 1 : 0
    Behavior on selectedAmount { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }
    Behavior on hoverAmount { NumberAnimation { duration: Theme.hoverFade.duration; easing: Theme.hoverFade.easing } }

    background: Rectangle {
        radius: PanelMetrics.radiusXl
        color: Theme.mix(Theme.mix(Theme.fill, Theme.hoverFill, root.hoverAmount), Theme.accentFill, root.selectedAmount)
        border.width: PanelMetrics.hairline
        border.color: Theme.mix(Theme.separator, Theme.accentOutline, root.selectedAmount)
    }

    contentItem: RowLayout {
        spacing: PanelMetrics.spacingL

        KeyCap {
            id: keyCap
            Layout.leftMargin: PanelMetrics.spacingXl
            label: String(root.number)
        }
        PanelText {
            Layout.fillWidth: true
            Layout.minimumWidth: PanelMetrics.spacingXs
            text: root.label
            textStyle: TextStyle.Body
            weight: root.selected ? CadroWeight.Semibold : CadroWeight.Medium
            color: Theme.brightened(root.selected ? Theme.ink : Theme.secondaryInk, root.pressBrightness)
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.85
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Symbol {
            Layout.rightMargin: PanelMetrics.spacingXl
            name: "checkmark"
            color: Theme.accent
            size: PanelMetrics.smallSymbolSize
            opacity: root.selectedAmount
            scale: 0.4 + 0.6 * root.selectedAmount
        }
    }
}
