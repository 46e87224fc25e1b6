import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit

// The press feel of nearly every button: while held it shrinks to `pressScale` and its
// label darkens by 0.04, springing back on release; the pointing hand shows while it
// is enabled. Labels darken their own colours with `Theme.brightened(c, pressBrightness)`.
// A toggle (`checkable`) is on while `isOn`, which its owner decides: a press reports the
// click and never leaves a check of its own behind, so what a screen reader is told
// (checked) is always what is drawn, also for a state that came from elsewhere.
T.AbstractButton {
    id: control

    property bool isOn: false
    property real pressScale: pressButton
    // The press scales to set `pressScale` to, by the control's size: the larger the
    // control, the less it shrinks, so every press moves its edges about as far.
    readonly property real pressNone: 1     // a control that keeps still (it grows its own way)
    readonly property real pressRow: 0.99   // a row or card as wide as its list
    readonly property real pressTile: 0.98  // a tile or a wide form button
    readonly property real pressWide: 0.97  // a window's full-width button
    readonly property real pressButton: 0.96 // a button of ordinary size
    readonly property real pressBar: 0.95   // a labelled button in the bar or a small panel
    readonly property real pressSmall: 0.92 // a small header control
    readonly property real pressIcon: 0.9   // an icon-only toggle
    readonly property real pressTiny: 0.88  // the smallest icon buttons
    readonly property real pressBrightness: -0.04 * pressAmount

    // 0 at rest, 1 fully pressed; moves with the press spring (and may overshoot a little).
    property real pressAmount: down ? 1 : 0
    Behavior on pressAmount {
        NumberAnimation { duration: Theme.pressSpring.duration; easing: Theme.pressSpring.easing }
    }

    scale: 1 - (1 - pressScale) * pressAmount
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    padding: 0
    checked: isOn
    onToggled: checked = Qt.binding(() => control.isOn)

    PointerCursor {}
}
