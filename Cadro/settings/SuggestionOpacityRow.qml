import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Settings

// The suggestion opacity: heading, percent and a slider from 0.15 to 1.0. While the
// slider is held the overlay previews the opacity; the row tells the model its frame in
// the overlay's coordinates as it moves, and that it left when it goes away.
ColumnLayout {
    id: root

    required property SettingsData settings
    property real value: 1
    property bool interactive: true

    signal moved(real value)

    spacing: PanelMetrics.spacingM

    function reportFrame() {
        if (width > 0 && height > 0 && Window.window)
            root.settings.reportOpacityRowFrame(root.mapToItem(null, 0, 0, width, height))
    }
    onXChanged: reportFrame()
    onYChanged: reportFrame()
    onWidthChanged: reportFrame()
    onHeightChanged: reportFrame()
    Component.onCompleted: reportFrame()
    Component.onDestruction: root.settings.opacityRowGone()

    RowLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingXl
        SettingsRowHeading {
            Layout.fillWidth: true
            title: qsTr("Suggestion opacity")
            detail: qsTr("How see-through suggestion cards and the live panel are. Text stays solid. Drag to preview.")
        }
        PanelText {
            objectName: "opacityPercent"
            Layout.alignment: Qt.AlignTop
            text: root.settings.opacityPercentText
            textStyle: TextStyle.Control
            weight: CadroWeight.Medium
            color: Theme.secondaryInk
        }
    }

    PanelSlider {
        id: slider
        objectName: "opacitySlider"
        Layout.fillWidth: true
        implicitHeight: PanelMetrics.spacingWide
        from: 0.15
        to: 1.0
        value: root.value
        enabled: root.interactive
        Accessible.name: qsTr("Suggestion opacity")
        onMoved: root.moved(value)
        onValueChanged: if (!pressed && value !== root.value) root.moved(value)
        onPressedChanged: root.settings.setOpacityEditing(pressed)

        background: Rectangle {
            y: (slider.height - height) / 2
            width: slider.width
            height: 3
            radius: height / 2
            color: Theme.separator
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: height / 2
                color: Theme.accent
            }
        }
        handle: Rectangle {
            x: slider.visualPosition * (slider.width - width)
            y: (slider.height - height) / 2
            width: PanelMetrics.spacingXl
            height: width
            radius: width / 2
            color: Theme.paper
            border.width: PanelMetrics.hairline
            border.color: Theme.outline
        }
    }
}
