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

    implicitWidth: rows.implicitWidth
    implicitHeight: 44
    Accessible.role: Accessible.ToolBar
    Accessible.name: qsTr("Live bar")
    visible: row !== LiveBarPresenter.None
    opacity: visible ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 160 } }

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
            Item { width: 6; height: 1 }
            Spinner { anchors.verticalCenter: parent.verticalCenter; size: 14 }
            Item { width: 6; height: 1 }
            BarLabel { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Connecting…") }
            Item { width: 12; height: 1 }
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

            Item { width: 6; height: 1 }
            PanelText {
                objectName: "elapsed"
                anchors.verticalCenter: parent.verticalCenter
                text: presenter.elapsedText
                size: 13
                weight: CadroWeight.Semibold
            }
            Item { width: 8; height: 1 }
            Rectangle {
                objectName: "modeChip"
                anchors.verticalCenter: parent.verticalCenter
                width: chipText.implicitWidth + 16
                height: 22
                radius: 11
                color: Theme.faded(Theme.ink, 0.10)
                PanelText {
                    id: chipText
                    anchors.centerIn: parent
                    text: presenter.modeTitle
                    size: 11
                    weight: CadroWeight.Semibold
                    color: Theme.faded(Theme.ink, 0.75)
                }
                HoverHandler { id: chipHover }
                PanelToolTip { visible: chipHover.hovered; text: presenter.modeToolTip }
            }
            BarDivider { anchors.verticalCenter: parent.verticalCenter }
            Item {
                id: slot
                anchors.verticalCenter: parent.verticalCenter
                width: 170
                height: 24
                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    opacity: presenter.flashLabel.length > 0 ? 0 : 1
                    Rectangle {
                        objectName: "statusDot"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 7
                        height: 7
                        radius: 3.5
                        color: presenter.listening ? Theme.positive : Theme.faded(Theme.ink, 0.4)
                    }
                    PanelText {
                        objectName: "status"
                        anchors.verticalCenter: parent.verticalCenter
                        text: presenter.statusText
                        size: 12
                        weight: CadroWeight.Medium
                        color: Theme.faded(Theme.ink, 0.85)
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
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: presenter.flashLabel
                        size: 11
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
                spacing: 10
                leftPadding: 4
                rightPadding: 4
                Row {
                    objectName: "signalCounter"
                    spacing: 4
                    Symbol { anchors.verticalCenter: parent.verticalCenter; name: "bubble.left.fill"; size: 10; color: Theme.faded(Theme.ink, 0.8) }
                    PanelText {
                        objectName: "signalCount"
                        text: presenter.signalCount
                        size: 12
                        weight: CadroWeight.Semibold
                        color: Theme.faded(Theme.ink, 0.8)
                    }
                    HoverHandler { id: signalHover }
                    PanelToolTip { visible: signalHover.hovered; text: qsTr("Suggestions") }
                }
                Row {
                    objectName: "pinnedCounter"
                    spacing: 4
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "pin.fill"
                        size: 10
                        color: presenter.pinnedCount > 0 ? Theme.accent : Theme.faded(Theme.ink, 0.5)
                    }
                    PanelText {
                        objectName: "pinnedCount"
                        text: presenter.pinnedCount
                        size: 12
                        weight: CadroWeight.Semibold
                        color: Theme.faded(Theme.ink, 0.8)
                    }
                    HoverHandler { id: pinnedHover }
                    PanelToolTip { visible: pinnedHover.hovered; text: presenter.pinnedToolTip }
                }
            }
            BarIconButton {
                objectName: "expandButton"
                anchors.verticalCenter: parent.verticalCenter
                systemName: presenter.expandSymbol
                help: presenter.expandToolTip
                active: presenter.expanded
                onClicked: bar.controller.toggleExpanded()
            }
            Item { width: 4; height: 1 }
            BarButton {
                objectName: "endButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 68
                title: presenter.endTitle
                onClicked: bar.controller.requestEnd()
            }
        }

        // --- End confirmation ---
        Row {
            objectName: "confirmRow"
            visible: bar.row === LiveBarPresenter.ConfirmEnd
            anchors.verticalCenter: parent.verticalCenter
            Item { width: 6; height: 1 }
            PanelText {
                anchors.verticalCenter: parent.verticalCenter
                text: presenter.elapsedText
                size: 13
                weight: CadroWeight.Semibold
            }
            Item { width: 8; height: 1 }
            BarLabel { anchors.verticalCenter: parent.verticalCenter; text: qsTr("End this session?") }
            Item { width: 12; height: 1 }
            BarButton {
                objectName: "confirmEndButton"
                anchors.verticalCenter: parent.verticalCenter
                title: qsTr("End")
                prominent: true
                onClicked: bar.controller.endSession()
            }
            Item { width: 6; height: 1 }
            BarButton {
                objectName: "keepGoingButton"
                anchors.verticalCenter: parent.verticalCenter
                title: qsTr("Keep going")
                onClicked: bar.controller.confirmingEnd = false
            }
        }

        // --- Ending ---
        Row {
            objectName: "endingRow"
            visible: bar.row === LiveBarPresenter.Ending
            anchors.verticalCenter: parent.verticalCenter
            Item { width: 6; height: 1 }
            Spinner { anchors.verticalCenter: parent.verticalCenter; size: 14 }
            Item { width: 6; height: 1 }
            BarLabel { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Analysing your call…") }
        }

        // --- Complete ---
        Row {
            objectName: "completeRow"
            visible: bar.row === LiveBarPresenter.Complete
            anchors.verticalCenter: parent.verticalCenter
            Item { width: 6; height: 1 }
            Symbol { anchors.verticalCenter: parent.verticalCenter; name: "checkmark.circle.fill"; size: 14; color: Theme.positive }
            Item { width: 2; height: 1 }
            BarLabel { objectName: "completion"; anchors.verticalCenter: parent.verticalCenter; text: presenter.completionText }
            Item { width: 12; height: 1 }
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

        // --- Cancelled ---
        Row {
            objectName: "cancelledRow"
            visible: bar.row === LiveBarPresenter.Cancelled
            anchors.verticalCenter: parent.verticalCenter
            Item { width: 6; height: 1 }
            BarLabel { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Session cancelled") }
        }

        // --- Failed ---
        Row {
            objectName: "failedRow"
            visible: bar.row === LiveBarPresenter.Failed
            anchors.verticalCenter: parent.verticalCenter
            Item { width: 6; height: 1 }
            Symbol { anchors.verticalCenter: parent.verticalCenter; name: "exclamationmark.triangle.fill"; size: 14; color: Theme.warning }
            Item { width: 2; height: 1 }
            BarLabel { objectName: "failure"; anchors.verticalCenter: parent.verticalCenter; text: presenter.failureText }
            Item { width: 6; height: 1 }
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
