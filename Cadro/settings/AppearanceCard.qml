import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Shell
import Cadro.Settings

// How the floating bar looks and behaves, bound to the desktop controller: the theme, the
// bar's shortcut chip, the suggestion opacity (previewed on the overlay while dragged) and
// whether screen sharing may capture the bar.
SettingsGroup {
    id: root

    required property SettingsModel settings
    required property DesktopController controller

    title: qsTr("Appearance")

    RowLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingXl
        SettingsRowHeading {
            Layout.fillWidth: true
            title: qsTr("Theme")
            detail: qsTr("Light stands out on a dark wallpaper; dark on a light one.")
        }
        Segments {
            objectName: "themeSegments"
            options: root.settings.themeOptions
            selection: root.settings.theme
            onSelect: id => root.settings.chooseTheme(id)
        }
    }

    Separator { Layout.fillWidth: true }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingM
        SettingsRowHeading {
            Layout.fillWidth: true
            title: qsTr("Bar shortcuts")
            detail: qsTr("Open these pages straight from the bar, next to Home.")
        }
        ShortcutChip {
            objectName: "templatesChip"
            title: qsTr("Meeting templates")
            symbol: "slider.horizontal.3"
            selected: root.settings.templatesShortcut
            onClicked: root.settings.toggleTemplatesShortcut()
        }
    }

    Separator { Layout.fillWidth: true }

    SuggestionOpacityRow {
        objectName: "opacityRow"
        Layout.fillWidth: true
        settings: root.settings
        value: root.controller.suggestionOpacity
        onMoved: value => root.controller.suggestionOpacity = value
    }

    Separator { Layout.fillWidth: true }

    RowLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingXl
        SettingsRowHeading {
            Layout.fillWidth: true
            title: qsTr("Show in screen share")
            detail: qsTr("Let screen sharing and recordings capture the bar and panels.")
        }
        SettingsSwitch {
            objectName: "screenShareSwitch"
            title: qsTr("Show in screen share")
            on: root.controller.visibleInScreenShare
            onToggled: value => root.controller.visibleInScreenShare = value
        }
    }
}
