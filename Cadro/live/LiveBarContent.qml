import QtQuick
import Cadro.Toolkit
import Cadro.Live

// What the floating bar shows from the moment a meeting connects until its outcome is
// put away: a progress row while connecting, the working row of a running meeting, the
// end confirmation, a progress row while the call is analysed, and the outcome. Every
// text and count comes from LiveBarPresenter; every button calls the live controller,
// except "Open summary", which the bar hands to its owner.
Item {
    id: bar

    property LiveController controller
    // "Open summary" of a completed session; `sessionID` is empty when the server gave none.
    signal openSummary(string sessionID)

    readonly property int row: presenter.row

    // The bar's own measures, named once: the mode chip's height, the status slot (wide
    // enough that a flash label replaces the status without moving the row), the end
    // button's width, whatever its title.
    readonly property real modeChipHeight: 22
    readonly property real statusSlotWidth: 170
    readonly property real statusSlotHeight: 24
    readonly property real endButtonWidth: 68

    implicitWidth: rows.implicitWidth
    implicitHeight: PanelMetrics.barHeight
    Accessible.role: Accessible.ToolBar
    Accessible.name: qsTr("Live bar")
    visible: row !== LiveBarPresenter.None
    opacity: visible ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.fade.duration; easing: Theme.fade.easing } }

    LiveBarPresenter {
        id: presenter
        controller: bar.controller
    }

    Row {
        id: rows
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height

        // --- Connecting ---
        Row {
            objectName: "connectingRow"
            visible: bar.row === LiveBarPresenter.Connecting
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: PanelMetrics.spacingS
            spacing: PanelMetrics.spacingXl
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: PanelMetrics.spacingS
                Spinner { anchors.verticalCenter: parent.verticalCenter; size: PanelMetrics.statusSymbolSize }
                BarLabel { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Connecting…") }
            }
            BarButton {
                objectName: "cancelButton"
                anchors.verticalCenter: parent.verticalCenter
                title: qsTr("Cancel")
                onClicked: bar.controller.cancelConnecting()
            }
        }

        // --- Working row ---
        Row {
            objectName: "workingRow"
            visible: bar.row === LiveBarPresenter.Working
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: PanelMetrics.spacingS

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: PanelMetrics.spacingM
                PanelText {
                    objectName: "elapsed"
                    anchors.verticalCenter: parent.verticalCenter
                    text: presenter.elapsedText
                    textStyle: TextStyle.Body
                    weight: CadroWeight.Semibold
                }
                Rectangle {
                    objectName: "modeChip"
                    anchors.verticalCenter: parent.verticalCenter
                    width: chipText.implicitWidth + 2 * PanelMetrics.spacingM
                    height: bar.modeChipHeight
                    radius: height / 2
                    color: Theme.hoverFill
                    PanelText {
                        id: chipText
                        anchors.centerIn: parent
                        text: presenter.modeTitle
                        textStyle: TextStyle.Caption
                        weight: CadroWeight.Semibold
                        color: Theme.secondaryInk
                    }
                    HoverHandler { id: chipHover }
                    PanelToolTip { visible: chipHover.hovered; text: presenter.modeToolTip }
                }
            }
            BarDivider { anchors.verticalCenter: parent.verticalCenter }
            Item {
                id: slot
                anchors.verticalCenter: parent.verticalCenter
                width: bar.statusSlotWidth
                height: bar.statusSlotHeight
                Row {
                    anchors.centerIn: parent
                    spacing: PanelMetrics.spacingS
                    opacity: presenter.flashLabel.length > 0 ? 0 : 1
                    Rectangle {
                        objectName: "statusDot"
                        anchors.verticalCenter: parent.verticalCenter
                        width: PanelMetrics.statusDotSize
                        height: width
                        radius: width / 2
                        color: presenter.listening ? Theme.positive : Theme.faintInk
                    }
                    PanelText {
                        objectName: "status"
                        anchors.verticalCenter: parent.verticalCenter
                        text: presenter.statusText
                        textStyle: TextStyle.Footnote
                        weight: CadroWeight.Medium
                        color: Theme.secondaryInk
                        maximumLineCount: 1
                    }
                }
                Rectangle {
                    objectName: "flashLabel"
                    anchors.fill: parent
                    visible: presenter.flashLabel.length > 0
                    Accessible.role: Accessible.StaticText
                    Accessible.name: presenter.flashLabel
                    radius: height / 2
                    color: Theme.accent
                    PanelText {
                        anchors.fill: parent
                        anchors.leftMargin: PanelMetrics.spacingL
                        anchors.rightMargin: PanelMetrics.spacingL
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: presenter.flashLabel
                        textStyle: TextStyle.Caption
                        weight: CadroWeight.Bold
                        color: Theme.paper
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }
            }
            BarDivider { anchors.verticalCenter: parent.verticalCenter }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: PanelMetrics.spacingL
                leftPadding: PanelMetrics.spacingXs
                rightPadding: PanelMetrics.spacingXs
                Row {
                    objectName: "signalCounter"
                    spacing: PanelMetrics.spacingXs
                    Symbol { anchors.verticalCenter: parent.verticalCenter; name: "bubble.left.fill"; size: PanelMetrics.tinySymbolSize; color: Theme.secondaryInk }
                    PanelText {
                        objectName: "signalCount"
                        text: presenter.signalCount
                        textStyle: TextStyle.Footnote
                        weight: CadroWeight.Semibold
                        color: Theme.secondaryInk
                    }
                    HoverHandler { id: signalHover }
                    PanelToolTip { visible: signalHover.hovered; text: qsTr("Suggestions") }
                }
                Row {
                    objectName: "pinnedCounter"
                    spacing: PanelMetrics.spacingXs
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "pin.fill"
                        size: PanelMetrics.tinySymbolSize
                        color: presenter.pinnedCount > 0 ? Theme.accent : Theme.quaternaryInk
                    }
                    PanelText {
                        objectName: "pinnedCount"
                        text: presenter.pinnedCount
                        textStyle: TextStyle.Footnote
                        weight: CadroWeight.Semibold
                        color: Theme.secondaryInk
                    }
                    HoverHandler { id: pinnedHover }
                    PanelToolTip { visible: pinnedHover.hovered; text: presenter.pinnedToolTip }
                }
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: PanelMetrics.spacingXs
                BarIconButton {
                    objectName: "expandButton"
                    anchors.verticalCenter: parent.verticalCenter
                    systemName: presenter.expandSymbol
                    help: presenter.expandToolTip
                    active: presenter.expanded
                    onClicked: bar.controller.toggleExpanded()
                }
                BarButton {
                    objectName: "endButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: bar.endButtonWidth
                    title: presenter.endTitle
                    onClicked: bar.controller.requestEnd()
                }
            }
        }

        // --- End confirmation ---
        Row {
            objectName: "confirmRow"
            visible: bar.row === LiveBarPresenter.ConfirmEnd
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: PanelMetrics.spacingS
            spacing: PanelMetrics.spacingXl
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: PanelMetrics.spacingM
                PanelText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: presenter.elapsedText
                    textStyle: TextStyle.Body
                    weight: CadroWeight.Semibold
                }
                BarLabel { anchors.verticalCenter: parent.verticalCenter; text: qsTr("End this session?") }
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: PanelMetrics.spacingS
                BarButton {
                    objectName: "confirmEndButton"
                    anchors.verticalCenter: parent.verticalCenter
                    title: qsTr("End")
                    prominent: true
                    onClicked: bar.controller.endSession()
                }
                BarButton {
                    objectName: "keepGoingButton"
                    anchors.verticalCenter: parent.verticalCenter
                    title: qsTr("Keep going")
                    onClicked: bar.controller.confirmingEnd = false
                }
            }
        }

        // --- Ending ---
        Row {
            objectName: "endingRow"
            visible: bar.row === LiveBarPresenter.Ending
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: PanelMetrics.spacingS
            spacing: PanelMetrics.spacingS
            Spinner { anchors.verticalCenter: parent.verticalCenter; size: PanelMetrics.statusSymbolSize }
            BarLabel { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Analysing your call…") }
        }

        // --- Complete ---
        Row {
            objectName: "completeRow"
            visible: bar.row === LiveBarPresenter.Complete
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: PanelMetrics.spacingS
            spacing: PanelMetrics.spacingXl
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: PanelMetrics.spacingHair
                Symbol { anchors.verticalCenter: parent.verticalCenter; name: "checkmark.circle.fill"; size: PanelMetrics.statusSymbolSize; color: Theme.positive }
                BarLabel { objectName: "completion"; anchors.verticalCenter: parent.verticalCenter; text: presenter.completionText }
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                BarButton {
                    objectName: "openSummaryButton"
                    anchors.verticalCenter: parent.verticalCenter
                    title: qsTr("Open summary")
                    prominent: true
                    onClicked: bar.openSummary(bar.controller.session.sessionID)
                }
                BarIconButton {
                    objectName: "closeButton"
                    anchors.verticalCenter: parent.verticalCenter
                    systemName: "xmark"
                    help: qsTr("Close")
                    onClicked: bar.controller.dismissed = true
                }
            }
        }

        // --- Cancelled ---
        Row {
            objectName: "cancelledRow"
            visible: bar.row === LiveBarPresenter.Cancelled
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: PanelMetrics.spacingS
            BarLabel { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Session cancelled") }
        }

        // --- Failed ---
        Row {
            objectName: "failedRow"
            visible: bar.row === LiveBarPresenter.Failed
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: PanelMetrics.spacingS
            spacing: PanelMetrics.spacingS
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: PanelMetrics.spacingHair
                Symbol { anchors.verticalCenter: parent.verticalCenter; name: "exclamationmark.triangle.fill"; size: PanelMetrics.statusSymbolSize; color: Theme.warning }
                BarLabel { objectName: "failure"; anchors.verticalCenter: parent.verticalCenter; text: presenter.failureText }
            }
            BarIconButton {
                objectName: "failedCloseButton"
                anchors.verticalCenter: parent.verticalCenter
                systemName: "xmark"
                help: qsTr("Close")
                onClicked: bar.controller.dismissed = true
            }
        }
    }
}
