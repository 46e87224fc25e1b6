import QtQuick
import Cadro.Toolkit
import Cadro.Practice

// The round preview button of a voice: play, a spinner while the clip is fetched, stop
// while it plays. The controller decides; the button only shows and toggles.
Pressable {
    id: root

    required property PracticeController practice
    required property practiceVoice voice

    readonly property bool playing: practice.previewingVoiceID === voice.id

    implicitWidth: PanelMetrics.controlHeight
    implicitHeight: PanelMetrics.controlHeight
    pressScale: pressIcon
    Accessible.name: qsTr("Preview voice")
    onClicked: practice.toggleVoicePreview(voice)

    PanelToolTip {
        visible: root.hovered
        text: qsTr("Preview voice")
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.hoverFill
    }
    Spinner {
        anchors.centerIn: parent
        visible: root.playing && root.practice.previewLoading
        scale: 0.7
    }
    Symbol {
        anchors.centerIn: parent
        visible: !(root.playing && root.practice.previewLoading)
        name: root.playing ? "stop.fill" : "play.fill"
        size: PanelMetrics.tinySymbolSize
        color: root.playing ? Theme.accent : Theme.secondaryInk
    }
}
