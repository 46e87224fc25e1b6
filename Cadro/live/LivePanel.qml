import QtQuick
import Cadro.Toolkit
import Cadro.Live

// The expanded live panel: two tabs (the suggestions with their count, and the live
// summary), the background-opacity slider and, on the summary tab, "Copy"; a scrolling
// body with every suggestion as a row card, or the summary (before one exists, the
// latest transcript lines); a footer with the status dot, the status line and the keys.
// It keeps no state: the tab, the pins and the texts live in the controller and the
// panel presenter.
Item {
    id: panel
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Live panel")

    property LiveController controller
    // The desktop's suggestion opacity; moves of the slider are reported through
    // `suggestionOpacityMoved` for the owner to store.
    property real suggestionOpacity: 1
    signal suggestionOpacityMoved(real value)

    readonly property bool summaryTab: controller && controller.tab === LiveController.Summary
    readonly property LiveSession session: controller ? controller.session : null

    // The panel's own measures, named once: the scrolling body's height, the footer's
    // height and the corners.
    readonly property real bodyHeight: 340
    readonly property real footerHeight: 34
    readonly property real cornerRadius: 20

    implicitWidth: 560
    implicitHeight: header.height + bodyHeight + PanelMetrics.hairline + footerHeight
    // Shown over other windows: it takes the clicks on it.
    HitRegion.enabled: true

    LivePanelPresenter {
        id: presenter
        controller: panel.controller
    }

    component TabButton: Pressable {
        id: tab
        property string title
        property bool selected: false
        pressScale: pressBar
        implicitHeight: PanelMetrics.pillHeight
        implicitWidth: tabLabel.implicitWidth + 2 * PanelMetrics.spacingXl
        Accessible.name: title
        contentItem: Item {
            PanelText {
                id: tabLabel
                anchors.centerIn: parent
                text: tab.title
                textStyle: TextStyle.Footnote
                weight: CadroWeight.Semibold
                color: tab.selected ? Theme.paper : Theme.secondaryInk
            }
        }
        background: Rectangle {
            radius: height / 2
            color: tab.selected ? Theme.ink : Theme.hoverFill
            Behavior on color { ColorAnimation { duration: Theme.quickSpring.duration } }
        }
    }

    component EmptyText: PanelText {
        width: parent ? parent.width : 0
        topPadding: 2 * PanelMetrics.spacingWindow
        bottomPadding: 2 * PanelMetrics.spacingWindow
        horizontalAlignment: Text.AlignHCenter
        textStyle: TextStyle.Body
        color: Theme.quaternaryInk
        wrapMode: Text.Wrap
    }

    PanelSurface {
        anchors.fill: parent
        radius: panel.cornerRadius
        surfaceOpacity: panel.suggestionOpacity
    }

    Item {
        id: header
        width: parent.width
        height: PanelMetrics.pillHeight + 2 * PanelMetrics.spacingXl

        Row {
            x: PanelMetrics.spacingXl
            anchors.verticalCenter: parent.verticalCenter
            spacing: PanelMetrics.spacingXs
            TabButton {
                objectName: "suggestionsTab"
                title: presenter.suggestionsTitle
                selected: !panel.summaryTab
                onClicked: presenter.selectTab(LiveController.Suggestions)
            }
            TabButton {
                objectName: "summaryTab"
                title: qsTr("Live summary")
                selected: panel.summaryTab
                onClicked: presenter.selectTab(LiveController.Summary)
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: PanelMetrics.spacingXl
            anchors.verticalCenter: parent.verticalCenter
            spacing: PanelMetrics.spacingXs
            OpacitySlider {
                value: panel.suggestionOpacity
                onMoved: value => panel.suggestionOpacityMoved(value)
            }
            CopyButton {
                id: copy
                objectName: "copyButton"
                visible: panel.summaryTab
            }
        }
    }

    component CopyButton: Pressable {
        pressScale: pressNone
        implicitHeight: PanelMetrics.pillHeight
        implicitWidth: copyLabel.implicitWidth + 2 * PanelMetrics.spacingL
        Accessible.name: qsTr("Copy")
        onClicked: presenter.copyToPasteboard()
        contentItem: Item {
            PanelText {
                id: copyLabel
                anchors.centerIn: parent
                text: qsTr("Copy")
                textStyle: TextStyle.Footnote
                weight: CadroWeight.Semibold
                color: Theme.secondaryInk
            }
        }
        background: Rectangle { radius: height / 2; color: Theme.hoverFill }
    }

    // --- Suggestions tab ---
    ListView {
        id: suggestions
        objectName: "suggestionList"
        visible: !panel.summaryTab
        y: header.height
        x: PanelMetrics.spacingXl
        width: parent.width - 2 * PanelMetrics.spacingXl
        height: panel.bodyHeight
        clip: true
        spacing: PanelMetrics.spacingM
        bottomMargin: PanelMetrics.spacingXl
        model: PanelSuggestionModel { controller: panel.controller }
        header: EmptyText {
            width: suggestions.width
            // From the count, not from its own visibility: a header's height that reads
            // `visible` loops when the list moves its rows.
            visible: suggestions.count === 0
            height: suggestions.count === 0 ? implicitHeight : 0
            text: qsTr("Suggestions appear here as the call goes on")
        }
        delegate: SuggestionCard {
            required property var liveSignal
            required property bool isPinned
            width: ListView.view.width
            signal: liveSignal
            pinned: isPinned
            style: SuggestionCard.Row
            controller: panel.controller
            onPinRequested: panel.controller.togglePin(liveSignal.id)
            onRendered: panel.session.acknowledgeSignalRendered(liveSignal.id)
        }
    }

    // --- Summary tab ---
    Flickable {
        id: summary
        objectName: "summaryView"
        visible: panel.summaryTab
        y: header.height
        x: PanelMetrics.spacingXl
        width: parent.width - 2 * PanelMetrics.spacingXl
        height: panel.bodyHeight
        clip: true
        contentHeight: summaryColumn.implicitHeight + PanelMetrics.spacingXl

        Column {
            id: summaryColumn
            width: summary.width
            spacing: PanelMetrics.spacingXxl

            PanelText {
                objectName: "overview"
                width: parent.width
                visible: presenter.hasSummary && text.length > 0
                text: panel.session ? panel.session.summary.overview : ""
                textStyle: TextStyle.Body
                color: Theme.secondaryInk
                wrapMode: Text.Wrap
            }
            Repeater {
                model: presenter.summarySections
                delegate: Column {
                    required property summarySection modelData
                    width: summaryColumn.width
                    spacing: PanelMetrics.spacingS
                    PanelText {
                        text: modelData.title.toUpperCase()
                        textStyle: TextStyle.Badge
                        color: Theme.accent
                    }
                    Repeater {
                        model: modelData.items
                        delegate: Row {
                            required property string modelData
                            width: summaryColumn.width
                            spacing: PanelMetrics.spacingM
                            PanelText { id: bullet; text: "•"; textStyle: TextStyle.Body; color: Theme.quaternaryInk }
                            PanelText {
                                width: parent.width - bullet.width - parent.spacing
                                text: modelData
                                textStyle: TextStyle.Body
                                color: Theme.secondaryInk
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }

            // Before a summary exists: the latest final lines.
            Column {
                objectName: "latestTranscript"
                width: parent.width
                spacing: PanelMetrics.spacingM
                visible: !presenter.hasSummary && presenter.latestLines.length > 0
                PanelText {
                    text: qsTr("LATEST TRANSCRIPT")
                    textStyle: TextStyle.Badge
                    color: Theme.quaternaryInk
                }
                Repeater {
                    model: presenter.latestLines
                    delegate: Row {
                        required property var modelData
                        width: summaryColumn.width
                        PanelText {
                            id: speaker
                            text: panel.session.labelForSpeaker(modelData.speaker) + ": "
                            textStyle: TextStyle.Body
                            weight: CadroWeight.Semibold
                            color: Theme.secondaryInk
                        }
                        PanelText {
                            width: parent.width - speaker.width
                            text: modelData.text
                            textStyle: TextStyle.Body
                            color: Theme.secondaryInk
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
            EmptyText {
                visible: !presenter.hasSummary && presenter.latestLines.length === 0
                text: qsTr("Summary appears as the call goes on")
            }
        }
    }

    // --- Footer ---
    Separator {
        id: footerLine
        y: header.height + panel.bodyHeight
        width: parent.width
    }
    Item {
        y: footerLine.y + footerLine.height
        width: parent.width
        height: panel.footerHeight
        Row {
            x: PanelMetrics.spacingXxl
            anchors.verticalCenter: parent.verticalCenter
            spacing: PanelMetrics.spacingS
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: PanelMetrics.statusDotSize
                height: PanelMetrics.statusDotSize
                radius: width / 2
                color: panel.session && panel.session.isListening ? Theme.positive : Theme.faintInk
            }
            PanelText {
                objectName: "statusLine"
                text: presenter.statusLine
                textStyle: TextStyle.Caption
                weight: CadroWeight.Medium
                color: Theme.tertiaryInk
            }
        }
        PanelText {
            anchors.right: parent.right
            anchors.rightMargin: PanelMetrics.spacingXxl
            anchors.verticalCenter: parent.verticalCenter
            text: presenter.hint
            textStyle: TextStyle.Caption
            color: Theme.faintInk
        }
    }
}
