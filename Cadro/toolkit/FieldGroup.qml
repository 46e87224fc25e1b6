import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// A section title (with an optional note such as "Optional") above one control or a
// column of them.
ColumnLayout {
    id: root

    property string title
    property string trailing
    default property alias content: holder.data

    spacing: PanelMetrics.spacingM

    AppSectionTitle {
        Layout.fillWidth: true
        text: root.title
        trailing: root.trailing
    }
    ColumnLayout {
        id: holder
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingM
    }
}
