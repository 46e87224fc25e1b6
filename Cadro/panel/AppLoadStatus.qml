import QtQuick
import QtQuick.Layouts
import Cadro.Panel
import Cadro.Toolkit

// What a page shows in place of data a load has not delivered: a spinner, or, when the
// load failed, a warning with its message and "Retry". It never shows an empty area.
// `loadState` is the load's state as the panel model gives it (`panel.sessionsState`).
Item {
    id: root

    property loadState loadState
    readonly property bool failed: loadState.kind === LoadState.Failed
    readonly property string message: loadState.message

    signal retry()

    implicitWidth: failed ? failure.implicitWidth : spinner.implicitWidth
    implicitHeight: failed ? failure.implicitHeight + 2 * 24 : spinner.implicitHeight + 2 * 32

    Spinner {
        id: spinner
        anchors.centerIn: parent
        visible: !root.failed
    }

    ColumnLayout {
        id: failure
        visible: root.failed
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: PanelMetrics.spacingL

        Symbol {
            Layout.alignment: Qt.AlignHCenter
            name: "exclamationmark.triangle.fill"
            size: PanelMetrics.leadSymbolSize
            color: Theme.warning
        }
        PanelText {
            objectName: "failureMessage"
            Layout.fillWidth: true
            text: root.message
            textStyle: TextStyle.Body
            color: Theme.secondaryInk
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        DeskButton {
            objectName: "retryButton"
            Layout.alignment: Qt.AlignHCenter
            title: qsTr("Retry")
            kind: DeskButton.Secondary
            onClicked: root.retry()
        }
    }
}
