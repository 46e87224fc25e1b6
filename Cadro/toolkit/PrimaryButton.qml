import QtQuick
import Cadro.Toolkit

// The large call to action: full width, 56 high, accent when enabled, a spinner instead
// of the label while `loading` (and no presses then). An optional symbol precedes the title.
Pressable {
    id: control

    property string title
    property string symbol
    property bool loading: false
    // Whether the action is available; the button also refuses presses while loading.
    property bool available: true
    // Accepted presses so far.
    property int taps: 0

    property real availableAmount: available ? 1 : 0
    Behavior on availableAmount { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }

    enabled: available && !loading
    pressScale: 0.97
    implicitHeight: 56
    implicitWidth: Math.max(200, row.implicitWidth + 32)
    Accessible.name: title

    onClicked: taps += 1

    readonly property color foreground: Theme.mix(Theme.disabledInk, Theme.paper, availableAmount)

    contentItem: Item {
        Spinner {
            anchors.centerIn: parent
            visible: control.loading
            size: 18
            color: "black"
        }
        Row {
            id: row
            anchors.centerIn: parent
            visible: !control.loading
            spacing: PanelMetrics.spacingM
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.symbol.length > 0
                name: control.symbol
                size: 16
                color: Theme.brightened(control.foreground, control.pressBrightness)
            }
            PanelText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.title
                // Fixed size: this button ignores the metrics' text scale.
                font: Theme.panelFont(Theme.styleSize(TextStyle.Lead), CadroWeight.Bold)
                color: Theme.brightened(control.foreground, control.pressBrightness)
                maximumLineCount: 1
            }
        }
    }

    background: Rectangle {
        radius: PanelMetrics.radiusXxxl
        color: Theme.brightened(Theme.mix(Theme.disabledFill, Theme.accent, control.availableAmount),
                                control.pressBrightness)
    }
}
