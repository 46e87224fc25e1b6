import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Shell

// The hidden-bar notice: says the application still runs, how to bring the bar back,
// and offers "Show bar". An arrow points at the tray icon when its place is known (up
// when the notice hangs below it). A transparent margin of 16 surrounds the surface.
// HiddenBarNotice creates the window, places it and sets `shown` to fade it in and out;
// it never takes focus.
Window {
    id: root

    // The card's width, this notice's own.
    readonly property real cardWidth: 280

    required property HiddenBarNotice notice
    required property bool pointsAtIcon
    required property bool belowIcon
    required property string title
    required property string body
    required property bool dark
    property bool shown: false

    // Room for the card's shadow.
    readonly property real margin: content.shadowReach

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus
    color: "transparent"
    title: root.title
    width: content.width + 2 * margin
    height: content.height + 2 * margin

    Item {
        id: fader
        anchors.fill: parent
        Theme.dark: root.dark
        opacity: root.shown ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: Theme.fade.duration; easing: Theme.fade.easing }
        }

        PanelSurface {
            id: content
            x: root.margin
            y: root.margin
            width: root.cardWidth
            height: column.implicitHeight + 2 * PanelMetrics.cardPadding
            radius: PanelMetrics.radiusFloating

            ColumnLayout {
                id: column
                x: PanelMetrics.cardPadding
                y: PanelMetrics.cardPadding
                width: parent.width - 2 * PanelMetrics.cardPadding
                spacing: PanelMetrics.spacingS

                Symbol {
                    objectName: "arrowUp"
                    Layout.alignment: Qt.AlignRight
                    Layout.rightMargin: PanelMetrics.spacingXxl
                    visible: root.pointsAtIcon && root.belowIcon
                    name: "arrow.up"
                    size: PanelMetrics.inlineSymbolSize
                    color: Theme.accent
                }
                PanelText {
                    Layout.fillWidth: true
                    text: root.title
                    textStyle: TextStyle.Body
                    weight: CadroWeight.Semibold
                    wrapMode: Text.Wrap
                }
                PanelText {
                    objectName: "body"
                    Layout.fillWidth: true
                    text: root.body
                    textStyle: TextStyle.Footnote
                    color: Theme.tertiaryInk
                    wrapMode: Text.Wrap
                }
                DeskButton {
                    objectName: "showBarButton"
                    Layout.alignment: Qt.AlignRight
                    Layout.topMargin: PanelMetrics.spacingXs
                    title: qsTr("Show bar")
                    kind: DeskButton.Secondary
                    onClicked: root.notice.showBar()
                }
                Symbol {
                    objectName: "arrowDown"
                    Layout.alignment: Qt.AlignRight
                    Layout.rightMargin: PanelMetrics.spacingXxl
                    visible: root.pointsAtIcon && !root.belowIcon
                    name: "arrow.up"
                    rotation: 180
                    size: PanelMetrics.inlineSymbolSize
                    color: Theme.accent
                }
            }
        }
    }
}
