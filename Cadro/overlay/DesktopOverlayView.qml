import QtQuick
import Cadro.Toolkit
import Cadro.Live
import Cadro.Shell
import Cadro.Overlay

// The root view of the overlay window: everything the application draws outside its small
// windows. One of three faces shows, stacked 6 apart under 18 of top padding and centred
// horizontally: the bar with the live cards and the coach mark under it; the bar above
// the main panel, which takes the bar's width; the panel header above onboarding. The
// bar and the header share one place (the capsule), whose size glides between them.
// While the opacity slider of the settings is dragged, a sample card and a copy of the
// slider's row show what suggestions will look like. Its coordinates are the overlay's:
// the frames of every marked item and open popup are collected here and handed to the
// desktop controller, which lets clicks through everywhere else.
Item {
    id: root

    required property DesktopController desktop
    required property OverlayWindow overlay

    readonly property real topPadding: 18
    // The main panel's width: the bar's, once measured with the main panel open.
    property real barWidth: 540

    Theme.dark: presenter.dark

    DesktopOverlayPresenter {
        id: presenter
        desktop: root.desktop
    }

    HitRegionCollector {
        desktop: root.desktop
        space: root
    }

    Binding {
        target: root
        property: "barWidth"
        when: presenter.face === DesktopOverlayPresenter.MainPanel && bar.width > 0
        value: bar.width
        restoreMode: Binding.RestoreNone
    }
    Behavior on barWidth {
        NumberAnimation { duration: Theme.gentleSpring.duration; easing: Theme.gentleSpring.easing }
    }

    Column {
        id: stack
        objectName: "overlayStack"
        anchors.horizontalCenter: parent.horizontalCenter
        y: presenter.isCentred ? root.topPadding + Math.max(0, (root.height - root.topPadding - height) / 2)
                               : root.topPadding
        spacing: PanelMetrics.spacingS

        Behavior on y {
            NumberAnimation { duration: Theme.gentleSpring.duration; easing: Theme.gentleSpring.easing }
        }

        // The capsule: the bar, or the panel header over onboarding, in one place.
        Item {
            id: pill
            readonly property bool header: presenter.face === DesktopOverlayPresenter.Onboarding
            anchors.horizontalCenter: parent.horizontalCenter
            width: header ? panelHeader.width : bar.width
            height: header ? panelHeader.height : bar.height

            Behavior on width {
                NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing }
            }
            Behavior on height {
                NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing }
            }

            BarView {
                id: bar
                objectName: "bar"
                anchors.centerIn: parent
                visible: !pill.header
                controller: root.desktop
                overlay: root.overlay
            }
            // Built while onboarding shows.
            Loader {
                id: panelHeader
                anchors.centerIn: parent
                active: pill.header
                sourceComponent: PanelHeader {
                    objectName: "panelHeader"
                    controller: root.desktop
                    overlay: root.overlay
                    title: presenter.headerTitle
                    closeToolTip: presenter.headerCloseToolTip
                    onCloseRequested: presenter.closeHeader()
                }
            }
        }

        // The main panel and onboarding are built the first time they show (their pages
        // are compiled then too), and go while another face shows.
        OnDemandLoader {
            anchors.horizontalCenter: parent.horizontalCenter
            shown: presenter.face === DesktopOverlayPresenter.MainPanel
            file: Qt.resolvedUrl("MainPanelFace.qml")
            properties: ({
                desktop: root.desktop,
                presenter: presenter,
                barWidth: Qt.binding(() => root.barWidth)
            })
        }

        OnDemandLoader {
            anchors.horizontalCenter: parent.horizontalCenter
            shown: presenter.face === DesktopOverlayPresenter.Onboarding
            file: Qt.resolvedUrl("OnboardingFace.qml")
            properties: ({ desktop: root.desktop })
        }

        // Built while a meeting is live: it shows nothing otherwise.
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: presenter.meetingLive
            visible: presenter.showsDropdowns
            sourceComponent: LiveDropdowns {
                objectName: "liveDropdowns"
                controller: root.desktop.live
                suggestionOpacity: root.desktop.suggestionOpacity
                // Without the window (tests, snapshots) nothing takes the pointer.
                pointerOutside: !root.overlay || root.overlay.pointerOutside
                onSuggestionOpacityMoved: value => root.desktop.suggestionOpacity = value
            }
        }

        FadingLoader {
            id: coachMark
            anchors.horizontalCenter: parent.horizontalCenter
            shown: presenter.showsCoachMark
            motion: Theme.gentleSpring
            transform: Translate { y: -10 * (1 - coachMark.opacity) }

            sourceComponent: BarCoachMark {
                id: mark
                objectName: "coachMark"
                detail: ""
                onDismissed: presenter.dismissCoachMark()

                // The words stay while the mark fades out.
                Binding {
                    target: mark
                    property: "detail"
                    when: presenter.showsCoachMark
                    value: presenter.coachDetail
                    restoreMode: Binding.RestoreNone
                }
            }
        }
    }

    // While an update is required nothing reacts, yet everything looks as always: this
    // layer over the whole view takes every press, wheel and hover. The regions are still
    // reported, so clicks land here and go nowhere.
    MouseArea {
        objectName: "inputBlocker"
        anchors.fill: parent
        z: 1
        enabled: presenter.inputBlocked
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: wheel => wheel.accepted = true
    }

    // The settings' opacity row, drawn where it stood while the panel around it fades. It
    // only shows the value.
    FadingLoader {
        readonly property rect frame: presenter.previewRowFrame
        x: frame.x - PanelMetrics.spacingL
        y: frame.y - PanelMetrics.spacingL
        shown: presenter.showsPreviewRow
        enabled: false

        sourceComponent: PanelSurface {
            objectName: "previewRow"
            width: presenter.previewRowFrame.width + 2 * PanelMetrics.spacingL
            height: presenter.previewRowFrame.height + 2 * PanelMetrics.spacingL
            radius: PanelMetrics.radiusFloating
            Accessible.ignored: true

            OpacitySlider {
                anchors.centerIn: parent
                value: root.desktop.suggestionOpacity
            }
        }
    }
}
