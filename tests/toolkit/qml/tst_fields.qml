import QtQuick
import QtTest
import Cadro.Toolkit

// Key handling and focus look of the text controls.
Item {
    id: root
    width: 400; height: 400

    property int escapes: 0

    Item {
        id: panelPage
        PanelEscape.action: () => root.escapes++

        AppField { id: field; width: 240; placeholder: "E-mail" }
        AppTextArea { id: area; y: 50; width: 240; height: 110; placeholder: "Notes" }
    }
    AppField { id: loneField; y: 200; width: 240; placeholder: "Name" }

    SignalSpy { id: submits; target: field; signalName: "submitted" }

    // Escape must stop at the field: nothing around it may see it.
    Keys.onEscapePressed: root.leakedEscapes++
    property int leakedEscapes: 0

    function named(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = named(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    TestCase {
        name: "Fields"
        when: windowShown

        function init() {
            field.text = ""
            area.text = ""
            loneField.text = ""
            root.escapes = 0
            root.leakedEscapes = 0
            submits.clear()
        }

        function test_typingEditsTheBoundText() {
            field.forceInputFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(field.text, "ab")
        }

        function test_returnSubmitsOncePerPress() {
            field.forceInputFocus()
            keyClick(Qt.Key_Return)
            compare(submits.count, 1)
            keyClick(Qt.Key_Enter)
            compare(submits.count, 2)
            verify(field.focused, "submitting keeps the focus")
        }

        function test_escapeRunsThePanelActionAndStops() {
            field.forceInputFocus()
            keyClick(Qt.Key_Escape)
            compare(root.escapes, 1)
            area.forceInputFocus()
            keyClick(Qt.Key_Escape)
            compare(root.escapes, 2)
            compare(root.leakedEscapes, 0)
        }

        function test_escapeWithoutAPanelDoesNothing() {
            loneField.forceInputFocus()
            keyClick(Qt.Key_Escape)
            compare(root.escapes, 0)
            compare(root.leakedEscapes, 0)
        }

        function test_secureMasksAndSwitchingKeepsTheText() {
            field.text = "hunter22"
            field.secure = true
            const input = named(field, "input")
            compare(input.displayText.length, 8)
            verify(input.displayText !== "hunter22")
            field.secure = false
            compare(input.displayText, "hunter22")
            compare(field.text, "hunter22")
        }

        function test_focusTurnsTheEdgeAccent() {
            const edge = named(field, "focusEdge")
            compare(edge.border.width, 1)
            field.forceInputFocus()
            tryCompare(edge.border, "width", 1.5, 1000)
            loneField.forceInputFocus()
            tryCompare(edge.border, "width", 1, 1000)
        }

        function test_textAreaPlaceholderOnlyForExactlyEmptyText() {
            const placeholder = named(area, "placeholder")
            verify(placeholder.visible)
            compare(placeholder.x, 8)
            compare(placeholder.y, 6)
            area.forceInputFocus()
            keyClick(Qt.Key_X)
            verify(!placeholder.visible)
            keyClick(Qt.Key_Backspace)
            verify(placeholder.visible)
            area.text = " "
            verify(!placeholder.visible)
        }

        function test_textAreaKeepsItsHeightAndReturnBreaksLines() {
            area.forceInputFocus()
            for (let i = 0; i < 12; ++i) {
                keyClick(Qt.Key_L)
                keyClick(Qt.Key_Return)
            }
            compare(area.height, 110)
            compare(area.text.split("\n").length, 13)
        }
    }
}
