import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// A figure card of the potential page: a small upper-case label, the amount counting up
// from 0 once the card is on screen (0.8 s in), and a caption; the accent card is tinted.
Rectangle {
    id: card

    property string label
    property double value
    property string currency
    property string caption
    property bool accent: false
    // The amount on show: 0 until the count-up.
    property double shown: 0

    implicitHeight: column.implicitHeight + 2 * PanelMetrics.spacingWide
    radius: PanelMetrics.radiusXxxl
    color: accent ? Theme.accentFill : Theme.fill
    border.width: PanelMetrics.hairline
    border.color: accent ? Theme.accentOutline : Theme.separator

    ColumnLayout {
        id: column
        x: PanelMetrics.spacingWide
        y: PanelMetrics.spacingWide
        width: parent.width - 2 * PanelMetrics.spacingWide
        spacing: 0

        PanelText {
            Layout.fillWidth: true
            text: card.label.toUpperCase()
            textStyle: TextStyle.Badge
            tracking: 1.0
            color: card.accent ? Theme.accent : Theme.faintInk
        }
        PanelText {
            id: figure
            objectName: "statFigure"
            Layout.fillWidth: true
            Layout.topMargin: PanelMetrics.spacingL
            text: OnboardingCopy.money(card.currency, card.shown)
            textStyle: TextStyle.Amount
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.6
            Accessible.name: text
            // The change of figure fades in from below, a short stand-in for rolling digits.
            transform: Translate { id: rise }
        }
        PanelText {
            Layout.fillWidth: true
            Layout.topMargin: PanelMetrics.spacingS
            text: card.caption
            textStyle: TextStyle.Footnote
            color: card.accent ? Theme.positive : Theme.quaternaryInk
            wrapMode: Text.Wrap
        }
    }

    SequentialAnimation {
        id: countUp
        PauseAnimation { duration: OnboardingFigures.statCountDelay }
        PropertyAction { target: card; property: "shown"; value: card.value }
        ParallelAnimation {
            NumberAnimation { target: figure; property: "opacity"; from: 0.2; to: 1; duration: Theme.appearSpring.duration; easing: Theme.appearSpring.easing }
            NumberAnimation { target: rise; property: "y"; from: PanelMetrics.spacingM; to: 0; duration: Theme.appearSpring.duration; easing: Theme.appearSpring.easing }
        }
    }
    Component.onCompleted: countUp.start()
    // Later answers (the card stays on screen) show at once.
    onValueChanged: if (!countUp.running && shown !== 0) shown = value
}
