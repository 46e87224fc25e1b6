import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Settings

// The suggestion opacity: heading, percent and a slider from 0.15 to 1.0. While the
// slider is held the overlay previews the opacity; the row tells the model its frame in
// the overlay's coordinates as it moves, and that it left when it goes away.
ColumnLayout {
    id: root

    required property SettingsModel settings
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

    Slider {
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
    }
}
