import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Live

// One live suggestion as a card. Drop: just arrived, closes itself after 8 s of unhovered
// time (DropCountdown on the live clock) and draws the time left along its bottom edge.
// Docked: pinned, stays until unpinned. Row: an entry of the expanded panel's list,
// lighter, without a close button and without a fixed width. The card knows nothing of
// pinning or dropping: it reports presses through its signals.
Item {
    id: card

    enum Style { Drop, Docked, Row }

    required property liveSignal signal
    property int style: SuggestionCard.Drop
    property bool pinned: false
    // Where the countdown's clock comes from.
    property LiveController controller
    // The opacity of the drop and docked surfaces (the desktop's suggestion opacity).
    property real surfaceOpacity: 1
    // True while the overlay lets the pointer through; drops a hover never exited.
    property bool pointerOutside: false

    signal pinRequested()
    signal closeRequested()
    // The card came on screen; the owner reports it to the service.
    signal rendered()

    readonly property bool floating: style !== SuggestionCard.Row
    // The side of the pin and close buttons: smaller than the bar's, to sit in the card's
    // top line.
    readonly property real buttonSide: 24
    // The thickness of a drop's countdown line along its foot.
    readonly property real countdownThickness: 2
    readonly property real remaining: countdown.remaining
    readonly property bool wording: CardText.isWording(signal)

    // Dropped and docked cards float over other windows and take clicks there.
    HitRegion.enabled: card.floating

    implicitWidth: floating ? 420 : 320
    implicitHeight: column.implicitHeight + 24
    Accessible.role: Accessible.Grouping
    Accessible.name: CardText.body(signal)

    // A card is its suggestion: another suggestion taking this place is a new card on
    // screen, reported as such.
    readonly property string signalID: signal.id
    Component.onCompleted: if (visible) rendered()
    onVisibleChanged: if (visible) rendered()
    onSignalIDChanged: if (visible && signalID.length > 0) rendered()

    DropCountdown {
        id: countdown
        controller: card.controller
        active: card.style === SuggestionCard.Drop && card.visible
        key: card.signalID
        pointerOutside: card.pointerOutside
        onFinished: card.closeRequested()
    }

    HoverHandler {
        id: hover
        onHoveredChanged: countdown.hovering = hovered
    }

    // The surface by style.
    Rectangle {
        anchors.fill: parent
        visible: !card.floating
        radius: PanelMetrics.radiusXxl
        color: Theme.fill
    }
    PanelSurface {
        anchors.fill: parent
        visible: card.floating
        radius: PanelMetrics.radiusXxxl
        surfaceOpacity: card.surfaceOpacity
    }

    Column {
        id: column
        x: PanelMetrics.cardPadding
        y: PanelMetrics.spacingXl
        width: card.width - 2 * PanelMetrics.cardPadding
        spacing: PanelMetrics.spacingM

        RowLayout {
            width: parent.width
            spacing: PanelMetrics.spacingS

            PanelText {
                id: label
                Layout.alignment: Qt.AlignVCenter
                text: CardText.label(card.signal)
                textStyle: TextStyle.Badge
                color: Theme.accent
            }
            PanelText {
                id: time
                // The time takes the rest of the line, so the buttons keep to its end.
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: CardText.time(card.signal)
                textStyle: TextStyle.Caption
                weight: CadroWeight.Medium
                color: Theme.quaternaryInk
            }
            BarIconButton {
                id: pin
                objectName: "pinButton"
                Layout.alignment: Qt.AlignVCenter
                side: card.buttonSide
                systemName: card.pinned ? "pin.fill" : "pin"
                symbolSize: PanelMetrics.smallSymbolSize
                tint: card.pinned ? Theme.accent : Theme.tertiaryInk
                help: card.pinned ? qsTr("Unpin") : qsTr("Pin")
                onClicked: card.pinRequested()
            }
            BarIconButton {
                id: close
                objectName: "closeButton"
                Layout.alignment: Qt.AlignVCenter
                visible: card.floating
                side: card.buttonSide
                systemName: "xmark"
                symbolSize: PanelMetrics.tinySymbolSize
                tint: Theme.tertiaryInk
                help: card.style === SuggestionCard.Docked ? qsTr("Unpin") : qsTr("Dismiss")
                onClicked: card.closeRequested()
            }
        }

        PanelText {
            objectName: "body"
            width: parent.width
            text: CardText.body(card.signal)
            textStyle: card.floating ? (card.wording ? TextStyle.Lead : TextStyle.Subtitle) : TextStyle.Callout
            weight: CadroWeight.Semibold
            lineHeightMultiple: PanelMetrics.readingLineHeight
            horizontalAlignment: card.wording ? Text.AlignHCenter : Text.AlignLeft
            wrapMode: Text.Wrap
        }
        PanelText {
            objectName: "context"
            width: parent.width
            visible: text.length > 0
            text: CardText.context(card.signal)
            textStyle: TextStyle.Footnote
            color: Theme.tertiaryInk
            wrapMode: Text.Wrap
        }
    }

    // The time left, along the bottom edge of a drop card.
    Rectangle {
        objectName: "countdownBar"
        visible: card.style === SuggestionCard.Drop
        x: PanelMetrics.cardPadding
        y: card.height - PanelMetrics.spacingXs - height
        height: card.countdownThickness
        radius: height / 2
        width: Math.max(0, (card.width - 2 * PanelMetrics.cardPadding) * countdown.fraction)
        color: Theme.accent
    }
}
