import QtQuick
import QtQuick.Templates as T

// The base of the panels' sliders: a template slider whose range assistive technologies
// can read. Qt 6.4 describes a slider's range by `minimumValue` and `maximumValue` (the
// names of an older slider), and reports a range of 0 to 0 without them. A value an
// assistive technology sets arrives as a plain write of `value`, without `moved`: an owner
// that follows `moved` also takes a change of `value` that it did not make itself while
// the knob is not held (`pressed`).
T.Slider {
    readonly property real minimumValue: from
    readonly property real maximumValue: to
}
