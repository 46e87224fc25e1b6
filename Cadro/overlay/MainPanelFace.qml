import QtQuick
import Cadro.Toolkit
import Cadro.Live
import Cadro.Shell
import Cadro.PanelView
import Cadro.Overlay

// The main panel's face of the overlay: the panel coming in under the bar, and over it the
// sample card that shows while the suggestion opacity is previewed. The overlay builds it
// from this file the first time the panel opens, so that the panel and its pages cost
// nothing before.
PanelEntrance {
    id: root

    required property DesktopController desktop
    required property DesktopOverlayPresenter presenter
    // The width the overlay offers: the bar's.
    required property real barWidth

    implicitWidth: mainPanel.width
    implicitHeight: mainPanel.height

    AppPanelView {
        id: mainPanel
        objectName: "mainPanel"
        model: root.desktop.appPanel
        controller: root.desktop
        offeredWidth: root.barWidth
    }

    // Over the panel, not in it: the panel fades out while the card shows. Built only
    // while the opacity preview wants it.
    FadingLoader {
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        shown: root.presenter.showsSampleCard

        sourceComponent: SuggestionCard {
            objectName: "sampleCard"
            enabled: false
            Accessible.ignored: true
            signal: root.presenter.sampleSignal
            style: SuggestionCard.Docked
            controller: root.desktop.live
            surfaceOpacity: root.desktop.suggestionOpacity
        }
    }
}
