import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Practice

// One titled choice list of the setup page: its chips, then the chip that adds an entry,
// then whatever detail the page puts below.
ColumnLayout {
    id: root

    property string title
    property list<practiceChip> chips
    property string selectedID
    property string newLabel
    default property alias detail: below.data

    signal select(string id)
    signal preview(string id)
    signal add()

    spacing: PanelMetrics.spacingM

    AppSectionTitle {
        Layout.fillWidth: true
        text: root.title
    }
    FlowLayout {
        objectName: "chips"
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingS

        Repeater {
            model: root.chips
            SetupChip {
                id: chip
                required property practiceChip modelData
                objectName: "chip-" + modelData.id
                label: modelData.label
                badge: modelData.badge
                selected: root.selectedID === modelData.id
                preview: modelData.hasPreview ? chipPreview : null
                onClicked: root.select(modelData.id)

                ChipPreview {
                    id: chipPreview
                    playing: chip.modelData.playing
                    loading: chip.modelData.loading
                    help: chip.modelData.help
                    onTriggered: root.preview(chip.modelData.id)
                }
            }
        }
        SetupChip {
            objectName: "addChip"
            label: root.newLabel
            onClicked: root.add()
        }
    }
    ColumnLayout {
        id: below
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingM
    }
}
