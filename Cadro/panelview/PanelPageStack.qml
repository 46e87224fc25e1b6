import QtQuick
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.PanelView

// The main panel's page area: one page per screen key of the panel model. When the key
// takes a new value the router builds the new page, which slides in from the side of the
// move (the model's direction when it is built) while the old one slides out the other
// way and fades, both in the page spring; neither takes clicks meanwhile. A notice that
// leaves the key as it was builds nothing. The first page, shown as the panel opens,
// does not move. The area is as high as the page on screen.
Item {
    id: root

    required property AppPanelModel model
    required property DesktopController controller

    readonly property AppPanelController actions: controller.panelController
    // The key of the page on screen.
    property string shownKey
    property Item current: null

    // A new page is on screen.
    signal pageShown()

    implicitHeight: current ? current.implicitHeight : 0
    clip: true

    Connections {
        target: root.model
        function onScreenKeyChanged() { root.show(true) }
    }
    Component.onCompleted: show(false)

    function show(moving) {
        const page = actions.currentPage()
        if (page.key === shownKey)
            return
        shownKey = page.key
        const leaving = current
        const direction = model.direction
        current = pageFrame.createObject(root, { page: page, shift: actions.pageShift * direction, moving: moving })
        if (leaving)
            leaving.leave(-actions.pageShift * direction)
        pageShown()
    }

    Component {
        id: pageFrame

        Item {
            id: frame

            required property panelPage page
            // Where the page comes in from (a signed offset).
            required property real shift
            required property bool moving
            // Where a leaving page goes; set by leave().
            property real exitShift: 0
            property bool leaving: false
            // 0 to 1 along the move in or out.
            property real progress: moving ? 0 : 1

            objectName: "panelPage"
            width: root.width
            implicitHeight: router.implicitHeight
            height: implicitHeight
            x: leaving ? exitShift * progress : shift * (1 - progress)
            opacity: leaving ? 1 - progress : progress
            visible: opacity > 0
            enabled: !leaving && progress === 1

            function leave(to) {
                motion.stop()
                exitShift = to
                leaving = true
                progress = 0
                motion.start()
            }

            NumberAnimation {
                id: motion
                target: frame
                property: "progress"
                to: 1
                duration: Theme.pageSpring.duration
                easing: Theme.pageSpring.easing
                running: frame.moving
                onFinished: if (frame.leaving) frame.destroy()
            }

            AppPanelRouter {
                id: router
                width: parent.width
                page: frame.page
                model: root.model
                controller: root.controller
            }
        }
    }
}
