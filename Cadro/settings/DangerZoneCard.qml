import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Settings

// Account deletion: the shell asks twice, then the account goes; a failure shows in an
// alert.
ColumnLayout {
    id: root

    required property SettingsModel settings

    spacing: PanelMetrics.spacingM

    AppSectionTitle {
        Layout.fillWidth: true
        text: qsTr("Danger zone")
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: box.implicitHeight + 2 * PanelMetrics.cardPadding

        Rectangle {
            anchors.fill: parent
            radius: PanelMetrics.radiusXxl
            color: Theme.fill
            border.width: PanelMetrics.hairline
            border.color: Theme.danger
        }
        RowLayout {
            id: box
            anchors.fill: parent
            anchors.margins: PanelMetrics.cardPadding
            spacing: PanelMetrics.spacingXl
            SettingsRowHeading {
                Layout.fillWidth: true
                title: qsTr("Delete account")
                detail: qsTr("Permanently delete your account, meetings and meeting templates. This can't be undone.")
            }
            DangerButton {
                objectName: "deleteAccountButton"
                title: qsTr("Delete account")
                onClicked: root.settings.deleteAccount()
            }
        }
    }
}
