import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Shell

// The update gate: a dark card in the middle of the screen, above the bar and the panel,
// with the badge, the title, the message, the version concerned and the actions that fit
// (`gate.card` says which). It takes the keyboard: Escape dismisses a recommended update.
// Dragging its background moves it. QmlUpdateGateHost creates and shows it.
Window {
    id: root

    required property UpdateGate gate
    readonly property updateCard card: gate.card

    flags: Qt.Window | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"
    title: card.title
    width: cardWidth
    height: surface.height

    // Only the sizes and colours of this card differ from the toolkit's defaults: they are
    // its own, named here once.
    readonly property color cardFill: Qt.rgba(17 / 255, 17 / 255, 17 / 255, 1)
    readonly property real cardWidth: 360
    readonly property real cardRadius: 28
    // Above the badge and below the last action: a deep inset over the badge, a spacing
    // step under the actions.
    readonly property real cardTopInset: 32
    readonly property real cardBottomInset: PanelMetrics.spacingWide
    // The badge: its outer glow, the step between its rings, the ring at its middle (the
    // third of the four), the symbol on it.
    readonly property real badgeSize: 88
    readonly property real badgeRingStep: 14
    readonly property real badgeCoreSize: badgeSize - 2 * badgeRingStep
    readonly property real badgeSymbolSize: 28
    // The message's line height, as a multiple of its text's size.
    readonly property real messageLineHeight: 1.45
    // Between the badge and the title, and between the text and the actions.
    readonly property real sectionGap: 24
    // A text action: its height and its label's side padding (a spacing step).
    readonly property real actionHeight: 48
    readonly property real actionPadding: PanelMetrics.spacingWide

    component TextAction: Pressable {
        id: action
        property string title
        pressScale: pressWide
        implicitHeight: root.actionHeight
        implicitWidth: label.implicitWidth + 2 * root.actionPadding
        Accessible.name: title
        contentItem: PanelText {
            id: label
            text: action.title
            textStyle: TextStyle.Subtitle
            color: Theme.brightened(Theme.secondaryInk, action.pressBrightness)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        id: surface
        Theme.dark: true
        width: root.width
        height: column.implicitHeight + root.cardTopInset + root.cardBottomInset
        radius: root.cardRadius
        color: root.cardFill
        border.width: PanelMetrics.hairline
        border.color: Theme.separator
        focus: true
        Keys.onEscapePressed: event => { event.accepted = true; root.gate.escape() }
        Accessible.role: Accessible.Dialog
        Accessible.name: root.card.title

        DragHandler {
            target: null
            onActiveChanged: if (active) root.startSystemMove()
        }

        ColumnLayout {
            id: column
            x: PanelMetrics.gutter
            y: root.cardTopInset
            width: parent.width - 2 * PanelMetrics.gutter
            spacing: 0

            // The badge: a soft accent glow, a ring and the symbol.
            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: root.badgeSize
                implicitHeight: root.badgeSize
                Accessible.ignored: true
                Repeater {
                    model: 4
                    Rectangle {
                        required property int index
                        anchors.centerIn: parent
                        width: root.badgeSize - index * root.badgeRingStep
                        height: width
                        radius: width / 2
                        color: Theme.faded(Theme.accent, Theme.haloOpacity)
                    }
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: root.badgeCoreSize
                    height: width
                    radius: width / 2
                    color: Theme.accentFill
                    border.width: PanelMetrics.hairline
                    border.color: Theme.accentOutline
                }
                Symbol {
                    anchors.centerIn: parent
                    name: "arrow.up.circle.dotted"
                    size: root.badgeSymbolSize
                    color: Theme.accent
                }
            }
            PanelText {
                objectName: "title"
                Layout.fillWidth: true
                Layout.topMargin: root.sectionGap
                text: root.card.title
                textStyle: TextStyle.Title
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            PanelText {
                objectName: "message"
                Layout.fillWidth: true
                Layout.topMargin: PanelMetrics.spacingM
                text: root.card.message
                textStyle: TextStyle.Lead
                lineHeightMultiple: root.messageLineHeight
                color: Theme.secondaryInk
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Rectangle {
                objectName: "versionPill"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: PanelMetrics.spacingWide
                visible: root.card.versionText.length > 0
                implicitWidth: version.implicitWidth + 2 * 12
                implicitHeight: version.implicitHeight + 2 * 6
                radius: height / 2
                color: Theme.disabledFill
                border.width: PanelMetrics.hairline
                border.color: Theme.separator
                PanelText {
                    id: version
                    anchors.centerIn: parent
                    text: qsTr("Version %1").arg(root.card.versionText)
                    textStyle: TextStyle.Body
                    weight: CadroWeight.Semibold
                    color: Theme.secondaryInk
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: root.sectionGap
                spacing: PanelMetrics.spacingXs

                PrimaryButton {
                    objectName: "updateButton"
                    Layout.fillWidth: true
                    Layout.bottomMargin: PanelMetrics.spacingXs
                    visible: root.card.hasUpdateAddress
                    title: qsTr("Update")
                    symbol: "arrow.down.to.line"
                    onClicked: root.gate.update()
                }
                TextAction {
                    objectName: "laterButton"
                    Layout.alignment: Qt.AlignHCenter
                    visible: !root.card.isRequired
                    title: qsTr("Later")
                    onClicked: root.gate.later()
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.card.isRequired
                    spacing: PanelMetrics.spacingM
                    TextAction {
                        objectName: "supportButton"
                        title: qsTr("Contact support")
                        onClicked: root.gate.contactSupport()
                    }
                    TextAction {
                        objectName: "signOutButton"
                        visible: root.card.showsSignOut
                        title: qsTr("Sign out")
                        onClicked: root.gate.signOut()
                    }
                }
            }
        }
    }
}
