import QtQuick
import Cadro.Toolkit
import Cadro.Onboarding

// The frame of the first-run flow: a rounded translucent card as wide as its step asks
// (gliding between widths), the journey header above the journey's pages, and the page
// of the step, swapped with the model's page transition on every step and tour page. The
// panel keeps the keyboard focus (on appearing and after every page change) and hands
// every key press to the model, which says whether it used it; presses it leaves travel on.
Item {
    id: panel

    required property OnboardingModel model
    // accountReady tells the host an account is ready.
    // The machine's answers for the permissions step.
    property PermissionBackend permissionBackend: null
    signal accountReady()
    // The account step's object: its mode and what its form acts through.
    property AccountStepModel accountStep: null

    width: model.panelWidth
    implicitHeight: column.implicitHeight
    height: implicitHeight
    clip: false

    Behavior on width {
        NumberAnimation { duration: Theme.gentleSpring.duration; easing: Theme.gentleSpring.easing }
    }

    Keys.onPressed: event => {
        event.accepted = panel.model.handleKey(event.key, event.modifiers, event.text, event.isAutoRepeat)
    }

    PanelSurface {
        anchors.fill: parent
        radius: PanelMetrics.radiusXxxl

        // The panel takes every press itself: nothing under it reacts.
        MouseArea { anchors.fill: parent }

        Item {
            anchors.fill: parent
            clip: true

            Column {
                id: column
                width: parent.width

                Item {
                    id: headerSlot
                    width: parent.width
                    height: panel.model.showsJourneyHeader ? header.implicitHeight : 0
                    opacity: panel.model.showsJourneyHeader ? 1 : 0
                    visible: opacity > 0
                    clip: true
                    Behavior on height { NumberAnimation { duration: Theme.pageSpring.duration; easing: Theme.pageSpring.easing } }
                    Behavior on opacity { NumberAnimation { duration: Theme.pageSpring.duration; easing: Theme.pageSpring.easing } }

                    JourneyHeader {
                        id: header
                        objectName: "journeyHeader"
                        width: parent.width
                        model: panel.model
                    }
                }

                // The page container: one page per stepKey, aligned to the top; the
                // height is the current page's.
                Item {
                    id: pages
                    objectName: "onboardingPages"
                    width: parent.width
                    height: current ? current.implicitHeight : 0
                    // Between pages only: the first page opens at its height.
                    property bool shownOnce: false
                    Behavior on height {
                        enabled: pages.shownOnce
                        NumberAnimation { duration: Theme.pageSpring.duration; easing: Theme.pageSpring.easing }
                    }

                    property Item current: null
                    property string shownKey

                    function show(animated) {
                        const key = panel.model.stepKey
                        if (key === shownKey)
                            return
                        shownKey = key
                        const t = panel.model.pageTransition
                        if (current)
                            current.leave(t.exitOffset)
                        current = slot.createObject(pages, {
                            step: panel.model.step,
                            tourPage: panel.model.tourPage,
                            enterOffset: animated ? t.enterOffset : 0,
                            animated: animated
                        })
                    }

                    Component.onCompleted: show(false)
                    Connections {
                        target: panel.model
                        function onPageChanged() {
                            pages.shownOnce = true
                            pages.show(true)
                            panel.forceActiveFocus()
                        }
                    }
                }
            }
        }
    }

    Component {
        id: slot

        // One page with its way in and out: it slides 28 from the side of the move and
        // fades in; on the way out it slides on, fades and takes no clicks, then goes.
        Item {
            id: page
            property int step
            property int tourPage
            property real enterOffset
            property bool animated
            property real progress: animated ? 0 : 1
            property real exitOffset: 0
            property bool leaving: false

            width: pages.width
            implicitHeight: stepView.item ? stepView.item.implicitHeight : 0
            height: implicitHeight
            opacity: progress
            enabled: !leaving
            transform: Translate { x: page.leaving ? page.exitOffset * (1 - page.progress) : page.enterOffset * (1 - page.progress) }

            function leave(offset) {
                exitOffset = offset
                leaving = true
                enter.stop()
                exit.start()
            }

            StepView {
                id: stepView
                objectName: "stepView"
                width: parent.width
                model: panel.model
                step: page.step
                tourPage: page.tourPage
                accountStep: panel.accountStep
                permissionBackend: panel.permissionBackend
                onAccountReady: panel.accountReady()
                onLoaded: item.width = Qt.binding(() => stepView.width)
            }

            NumberAnimation {
                id: enter
                target: page
                property: "progress"
                to: 1
                duration: Theme.pageSpring.duration
                easing: Theme.pageSpring.easing
            }
            SequentialAnimation {
                id: exit
                NumberAnimation {
                    target: page
                    property: "progress"
                    to: 0
                    duration: Theme.pageSpring.duration
                    easing: Theme.pageSpring.easing
                }
                ScriptAction { script: page.destroy() }
            }
            Component.onCompleted: if (animated) enter.start()
        }
    }

    Component.onCompleted: panel.forceActiveFocus()
}
