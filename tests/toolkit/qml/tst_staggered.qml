import QtQuick
import QtQuick.Layouts
import QtTest
import Cadro.Toolkit

// A wrapper in a layout whose content fills the width it is given: its implicit size must
// come from the content's own, or every width the layout sets comes back as a new implicit
// width and the layout polishes again without end.
Item {
    id: root
    width: 600; height: 400

    RowLayout {
        id: row
        width: 320
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 0

            StaggeredAppear {
                id: wrapped
                Layout.fillWidth: true
                reduceMotion: true
                Text {
                    id: paragraph
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "Words enough to wrap onto more lines as the column narrows."
                }
            }
            StaggeredAppear {
                id: rolling
                Layout.fillWidth: true
                reduceMotion: true
                Text {
                    id: figure
                    width: parent.width
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    text: "0"
                }
            }
        }
    }

    SignalSpy { id: wrappedWidthChanges; target: wrapped; signalName: "implicitWidthChanged" }

    TestCase {
        name: "StaggeredAppear"
        when: windowShown

        function test_implicitSizeIsTheContentsNotTheRoomGiven_data() {
            return [{ tag: "narrow", width: 120 }, { tag: "wide", width: 900 }, { tag: "back", width: 320 }]
        }

        function test_implicitSizeIsTheContentsNotTheRoomGiven(data) {
            wrappedWidthChanges.clear()
            row.width = data.width
            waitForRendering(root)
            compare(wrapped.width, data.width, "the layout gives the wrapper the row")
            compare(paragraph.width, data.width)
            compare(wrapped.implicitWidth, paragraph.implicitWidth)
            compare(wrappedWidthChanges.count, 0, "the room given never comes back as a wish")
            compare(wrapped.height, paragraph.height, "the wrapped text's height, taken in one pass")
        }

        // A figure that rolls up frame by frame, as a counter does, with the row resized
        // in between: each change settles in the same frame.
        function test_aRollingFigureSettlesEachFrame() {
            for (let step = 0; step < 30; ++step) {
                figure.text = String(step * 123457)
                row.width = 200 + (step % 3) * 150
                waitForRendering(root)
                compare(rolling.width, row.width)
                compare(rolling.implicitWidth, figure.implicitWidth)
            }
        }
    }
}
