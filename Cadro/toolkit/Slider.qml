import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit

// The panels' slider: a thin track filled in the accent up to a round knob with a hairline
// outline. The arrow keys step the value within its range while it has focus.
//
// Qt 6.4 describes a slider's range to assistive technologies by `minimumValue` and
// `maximumValue` (the names of an older slider), and reports a range of 0 to 0 without
// them. A value an assistive technology sets arrives as a plain write of `value`, without
// `moved`: an owner that follows `moved` also takes a change of `value` that it did not
// make itself while the knob is not held (`pressed`).
T.Slider {
    id: control

    readonly property real minimumValue: from
    readonly property real maximumValue: to

    // The track's thickness, the knob's diameter and its fill; a large slider sets larger.
    property real trackHeight: PanelMetrics.trackHeight
    property real knobSize: 12
    property color knobColor: Theme.paper

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.availableWidth
        height: control.trackHeight
        radius: height / 2
        color: Theme.separator

        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: height / 2
            color: Theme.accent
        }
    }
    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.knobSize
        height: width
        radius: width / 2
        color: control.knobColor
        border.width: PanelMetrics.hairline
        border.color: Theme.outline
    }
}
