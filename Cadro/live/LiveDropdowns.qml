import QtQuick
import Cadro.Toolkit
import Cadro.Live

// Everything below the floating bar while a meeting is live: the expanded panel, or,
// collapsed, the dropped card and one docked card per pinned suggestion. Empty in every
// other phase.
Column {
    id: root

    property LiveController controller
    property real suggestionOpacity: 1
    // True while the overlay lets the pointer through (a hover never exited is dropped).
    property bool pointerOutside: false
    signal suggestionOpacityMoved(real value)

    readonly property bool live: controller && controller.session.phase.kind === LivePhase.Live

    spacing: PanelMetrics.spacingS

    LivePanel {
        objectName: "livePanel"
        visible: root.live && root.controller.expanded
        anchors.horizontalCenter: parent.horizontalCenter
        controller: root.controller
        suggestionOpacity: root.suggestionOpacity
        onSuggestionOpacityMoved: value => root.suggestionOpacityMoved(value)
    }

    SuggestionCard {
        objectName: "dropCard"
        visible: root.live && !root.controller.expanded && root.controller.hasDropSignal
        anchors.horizontalCenter: parent.horizontalCenter
        signal: root.controller ? root.controller.dropSignal : undefined
        style: SuggestionCard.Drop
        controller: root.controller
        surfaceOpacity: root.suggestionOpacity
        pointerOutside: root.pointerOutside
        onPinRequested: root.controller.togglePin(signal.id)
        // A newer suggestion may have taken the drop position meanwhile: leave it.
        onCloseRequested: if (root.controller.dropID === signal.id) root.controller.dropID = ""
        onRendered: root.controller.session.acknowledgeSignalRendered(signal.id)
    }

    Repeater {
        model: root.live && !root.controller.expanded ? root.controller.pinnedSignals : []
        delegate: SuggestionCard {
            required property var modelData
            anchors.horizontalCenter: parent.horizontalCenter
            signal: modelData
            style: SuggestionCard.Docked
            pinned: true
            controller: root.controller
            surfaceOpacity: root.suggestionOpacity
            onPinRequested: root.controller.togglePin(modelData.id)
            onCloseRequested: root.controller.togglePin(modelData.id)
            onRendered: root.controller.session.acknowledgeSignalRendered(modelData.id)
        }
    }
}
