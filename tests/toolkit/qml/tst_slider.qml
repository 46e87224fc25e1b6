import QtQuick
import QtTest
import Cadro.Toolkit

// The slider's keys within its range, what it tells assistive technologies and where it
// draws its knob; the separator's two orientations.
Item {
    id: root
    width: 400; height: 300

    Slider { id: slider; width: 200; height: 20; from: 0.15; to: 1.0; value: 0.5 }
    SignalSpy { id: moves; target: slider; signalName: "moved" }

    Separator { id: across; y: 100; width: 120 }
    Separator { id: upright; y: 120; orientation: Qt.Vertical; height: 30 }

    TestCase {
        name: "Slider"
        when: windowShown

        function init() {
            slider.value = 0.5
            slider.forceActiveFocus()
            moves.clear()
        }

        function test_arrowKeysStepAndStopAtTheEnds_data() {
            return [
                { tag: "right from near the top stops at the top", start: 0.95, key: Qt.Key_Right, presses: 2, end: 1.0 },
                { tag: "left from near the bottom stops at the bottom", start: 0.2, key: Qt.Key_Left, presses: 2, end: 0.15 },
                { tag: "up steps like right", start: 0.5, key: Qt.Key_Up, presses: 1, end: 0.6 },
            ]
        }
        function test_arrowKeysStepAndStopAtTheEnds(data) {
            slider.value = data.start
            for (let i = 0; i < data.presses; ++i)
                keyClick(data.key)
            fuzzyCompare(slider.value, data.end, 1e-9)
            verify(moves.count > 0, "a key step reports a move as a drag does")
        }

        function test_tellsItsRangeAndValue() {
            compare(slider.Accessible.role, Accessible.Slider)
            compare(slider.minimumValue, 0.15)
            compare(slider.maximumValue, 1.0)
            slider.to = 0.8
            compare(slider.maximumValue, 0.8, "the range it tells follows the range it has")
            slider.to = 1.0
        }

        function test_knobSitsAtTheValue() {
            slider.value = slider.from
            compare(slider.handle.x, 0)
            slider.value = slider.to
            compare(slider.handle.x, slider.width - slider.knobSize)
            compare(slider.handle.y, (slider.height - slider.knobSize) / 2)
            fuzzyCompare(slider.background.children[0].width, slider.width, 1e-9)
        }
    }

    TestCase {
        name: "Separator"

        function test_isAHairlineAcrossItsOrientation() {
            compare(across.height, PanelMetrics.hairline)
            compare(across.width, 120)
            compare(upright.width, PanelMetrics.hairline)
            compare(upright.height, 30)
            compare(across.color, Theme.separator)
        }
    }
}
