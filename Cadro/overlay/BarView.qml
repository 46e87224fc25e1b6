import QtQuick
import Cadro.Toolkit
import Cadro.Overlay
import Cadro.Shell
import Cadro.Live

// The floating bar: a 44-high capsule with the wordmark, the environment badge, what the
// user can do next and the "More" menu. The middle is BarPresenter's content: the idle
// row or the live row for a signed-in user, else a one-line prompt into onboarding (the
// first-visit pitch, the progress of an unfinished set-up, or an invitation to sign in).
// A change of content fades the old one out and the new one in; each content is created
// afresh when it comes back. The whole capsule drags the overlay, carries the coach
// mark's pulsing ring while a hint is up, and reports itself as clickable.
PanelSurface {
    id: root

    // The set-up progress shown in the bar, this bar's own: a short, heavy track.
    readonly property real setupTrackLength: 96
    readonly property real setupTrackThickness: 4

    required property DesktopController controller
    // Null in tests and snapshots: the bar then does not move.
    required property OverlayWindow overlay

    HitRegion.enabled: true
    implicitWidth: row.implicitWidth + 2 * PanelMetrics.spacingS
    implicitHeight: PanelMetrics.barHeight
    radius: height / 2

    BarPresenter {
        id: presenter
        desktop: root.controller
    }

    OverlayDragHandler { overlay: root.overlay }

    // One content of the middle group: loaded while it is the current one or still fading
    // out, so the old and the new cross-fade.
    component ContentSlot: Loader {
        property bool current: false
        anchors.verticalCenter: parent.verticalCenter
        opacity: current ? 1 : 0
        visible: opacity > 0
        active: current || opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: Theme.fade.duration; easing: Theme.fade.easing }
        }
    }

    Row {
        id: row
        x: PanelMetrics.spacingS
        height: parent.height

        BarWordmark { anchors.verticalCenter: parent.verticalCenter }
        EnvironmentBadge {
            anchors.verticalCenter: parent.verticalCenter
            label: root.controller.live.environmentLabel
            toolTip: root.controller.live.environmentToolTip
        }
        BarDivider { anchors.verticalCenter: parent.verticalCenter }

        Item {
            id: group
            objectName: "barContent"
            readonly property var slots: [idleSlot, liveSlot, signInSlot, finishSlot, welcomeSlot]
            readonly property Item currentItem: {
                for (const slot of slots) {
                    if (slot.current)
                        return slot.item
                }
                return null
            }
            width: currentItem ? currentItem.implicitWidth : 0
            height: parent.height
            clip: true
            // A new content resizes the bar smoothly; the first one, when the bar is made,
            // takes its width at once.
            Behavior on width {
                enabled: group.width > 0
                NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing }
            }

            ContentSlot {
                id: idleSlot
                current: presenter.content === BarPresenter.Idle
                sourceComponent: IdleBarContent { controller: root.controller }
            }
            ContentSlot {
                id: liveSlot
                current: presenter.content === BarPresenter.Live
                sourceComponent: LiveBarContent {
                    controller: root.controller.live
                    onOpenSummary: sessionID => presenter.openSummary(sessionID)
                }
            }
            ContentSlot {
                id: signInSlot
                current: presenter.content === BarPresenter.SignIn
                sourceComponent: Row {
                    objectName: "signInPrompt"
                    spacing: PanelMetrics.spacingXl
                    BarLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Sign in to get live coaching on your calls")
                    }
                    BarButton {
                        objectName: "signInButton"
                        anchors.verticalCenter: parent.verticalCenter
                        title: qsTr("Sign in")
                        prominent: true
                        onClicked: presenter.signIn()
                    }
                }
            }
            ContentSlot {
                id: finishSlot
                current: presenter.content === BarPresenter.FinishSetup
                sourceComponent: Row {
                    objectName: "finishSetupPrompt"
                    spacing: PanelMetrics.spacingXl
                    BarLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Finish setting up CADRO")
                    }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: PanelMetrics.spacingM
                        Rectangle {
                            objectName: "setupProgress"
                            anchors.verticalCenter: parent.verticalCenter
                            width: root.setupTrackLength
                            height: root.setupTrackThickness
                            radius: height / 2
                            color: Theme.separator
                            Accessible.role: Accessible.ProgressBar
                            Accessible.name: presenter.percentText
                            Rectangle {
                                width: parent.width * Math.max(0, Math.min(1, presenter.progress))
                                height: parent.height
                                radius: parent.radius
                                color: Theme.accent
                            }
                        }
                        PanelText {
                            objectName: "setupPercent"
                            anchors.verticalCenter: parent.verticalCenter
                            text: presenter.percentText
                            textStyle: TextStyle.Footnote
                            weight: CadroWeight.Medium
                            color: Theme.tertiaryInk
                        }
                    }
                    BarButton {
                        objectName: "continueButton"
                        anchors.verticalCenter: parent.verticalCenter
                        title: qsTr("Continue")
                        prominent: true
                        onClicked: presenter.continueSetup()
                    }
                }
            }
            ContentSlot {
                id: welcomeSlot
                current: presenter.content === BarPresenter.Welcome
                sourceComponent: Row {
                    objectName: "welcomePrompt"
                    spacing: PanelMetrics.spacingXl
                    BarLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Real-time AI sales mentor for your calls")
                    }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: PanelMetrics.spacingS
                        BarButton {
                            objectName: "getStartedButton"
                            anchors.verticalCenter: parent.verticalCenter
                            title: qsTr("Get started")
                            prominent: true
                            onClicked: presenter.continueSetup()
                        }
                        BarButton {
                            objectName: "welcomeSignInButton"
                            anchors.verticalCenter: parent.verticalCenter
                            title: qsTr("Sign in")
                            onClicked: presenter.signIn()
                        }
                    }
                }
            }
        }

        BarDivider { anchors.verticalCenter: parent.verticalCenter }
        BarMenu {
            anchors.verticalCenter: parent.verticalCenter
            controller: root.controller
        }
    }

    // The coach mark's ring, only once the bar has settled at its place.
    Loader {
        anchors.fill: parent
        active: presenter.pulseVisible
        sourceComponent: BarPulse {}
    }
}
