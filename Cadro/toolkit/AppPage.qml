import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cadro.Toolkit

// The frame of a panel page: a scrolling content column inset by the gutters, and a
// footer bar under it, sized by PageFrame's rules. `scrollTo` names (by objectName) an
// item of the content to scroll to top, 0.45 s after it is set.
PageFrame {
    id: root

    default property alias content: column.data
    property var scrollTo: undefined
    // How far the content is scrolled, for content that builds only what shows.
    readonly property alias scrollY: flick.contentY

    paddedHeight: column.implicitHeight + 2 * PanelMetrics.spacingWindow

    Flickable {
        id: flick
        objectName: "scrollArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: root.footerBar.top
        contentWidth: width
        contentHeight: root.paddedHeight
        clip: true
        interactive: contentHeight > height
        boundsBehavior: root.overflows ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds

        ColumnLayout {
            id: column
            x: PanelMetrics.gutter
            y: PanelMetrics.spacingWindow
            width: flick.width - 2 * PanelMetrics.gutter
            spacing: 0
        }

        T.ScrollIndicator.vertical: PageScrollIndicator {
            visible: root.overflows
            active: flick.moving
        }

        NumberAnimation on contentY {
            id: scrollMotion
            running: false
            duration: Theme.pageSpring.duration
            easing: Theme.pageSpring.easing
        }
    }

    // The target taken when the wait began; a new target cuts the wait short and the
    // earlier scroll still happens.
    property var pendingTarget: undefined

    Timer {
        id: scrollWait
        interval: 450
        onTriggered: root.scrollNow(root.pendingTarget)
    }

    function findByName(item, name) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === name)
                return child
            const found = findByName(child, name)
            if (found)
                return found
        }
        return null
    }

    function scrollNow(name) {
        const target = findByName(column, String(name))
        if (!target)
            return
        const y = target.mapToItem(column, 0, 0).y + column.y
        scrollMotion.stop()
        scrollMotion.to = Math.max(0, Math.min(y, flick.contentHeight - flick.height))
        scrollMotion.start()
    }

    function startScrollWait() {
        if (scrollWait.running) {
            scrollWait.stop()
            scrollNow(pendingTarget)
        }
        pendingTarget = scrollTo
        if (scrollTo !== undefined && scrollTo !== null)
            scrollWait.start()
    }

    onScrollToChanged: startScrollWait()
    Component.onCompleted: startScrollWait()
}
