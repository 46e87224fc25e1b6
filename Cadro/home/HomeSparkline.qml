import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Cadro.Toolkit
import Cadro.Home

// The small progress chart of the sales card: an accent area and line through the calls'
// progress (points placed by the dashboard as fractions of the plot), a dot on each call
// that hit its target, and the labels of the first, middle and last calls underneath.
ColumnLayout {
    id: root

    // The plot's own measures: its height, and its line's width.
    readonly property real plotHeight: 44
    readonly property real lineWidth: 2.2

    property homeChart chart

    spacing: PanelMetrics.spacingHair

    Item {
        id: plot
        objectName: "plot"

        // The horizontal range leaves 4 at each end for the dots.
        readonly property real inset: PanelMetrics.spacingXs
        readonly property var points: root.chart.points
        readonly property var coordinates: {
            const out = []
            for (let i = 0; i < points.length; ++i)
                out.push(Qt.point(inset + points[i].x * (width - 2 * inset), height * (1 - points[i].y)))
            return out
        }

        Layout.fillWidth: true
        Layout.preferredHeight: root.plotHeight

        HoverHandler { id: plotHover }
        PanelToolTip {
            visible: plotHover.hovered
            text: qsTr("Progress made per call. Dots mark calls that hit the target.")
        }

        Shape {
            anchors.fill: parent

            // The area down to the baseline, fading out towards it.
            ShapePath {
                strokeColor: "transparent"
                fillGradient: LinearGradient {
                    x1: 0; y1: 0; x2: 0; y2: plot.height
                    GradientStop { position: 0; color: Theme.faded(Theme.accent, Theme.areaOpacity) }
                    GradientStop { position: 1; color: Theme.faded(Theme.accent, Theme.clearOpacity) }
                }
                startX: plot.coordinates.length > 0 ? plot.coordinates[0].x : 0
                startY: plot.height
                PathPolyline { path: plot.coordinates }
                PathLine {
                    x: plot.coordinates.length > 0 ? plot.coordinates[plot.coordinates.length - 1].x : 0
                    y: plot.height
                }
            }
            // A soft glow under the line, where the chart would cast its shadow.
            ShapePath {
                strokeColor: Theme.faded(Theme.accent, Theme.glowOpacity)
                strokeWidth: 2.2 + 2 * PanelMetrics.spacingXs
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                startX: plot.coordinates.length > 0 ? plot.coordinates[0].x : 0
                startY: plot.coordinates.length > 0 ? plot.coordinates[0].y : 0
                PathPolyline { path: plot.coordinates }
            }
            ShapePath {
                strokeColor: Theme.accent
                strokeWidth: root.lineWidth
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                startX: plot.coordinates.length > 0 ? plot.coordinates[0].x : 0
                startY: plot.coordinates.length > 0 ? plot.coordinates[0].y : 0
                PathPolyline { path: plot.coordinates }
            }
        }

        Repeater {
            model: plot.points.length
            delegate: Rectangle {
                required property int index
                readonly property point at: plot.coordinates[index] ?? Qt.point(0, 0)

                objectName: "dot"
                visible: plot.points[index].hitTarget
                width: PanelMetrics.spacingS + 1
                height: width
                radius: width / 2
                x: at.x - width / 2
                y: at.y - height / 2
                color: Theme.accent
            }
        }
    }

    RowLayout {
        objectName: "labelRow"
        Layout.fillWidth: true
        Layout.leftMargin: PanelMetrics.spacingHair
        Layout.rightMargin: PanelMetrics.spacingHair

        Repeater {
            model: root.chart.labels
            delegate: PanelText {
                required property string modelData
                required property int index

                Layout.fillWidth: true
                horizontalAlignment: index === 0 ? Text.AlignLeft
                                   : index === root.chart.labels.length - 1 ? Text.AlignRight : Text.AlignHCenter
                text: modelData
                textStyle: TextStyle.Tag
                weight: CadroWeight.Medium
                color: Theme.faintInk
                elide: Text.ElideRight
            }
        }
    }
}
