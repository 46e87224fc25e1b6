import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cadro.Toolkit

// The frame of a panel page: a scrolling content column inset by the gutters, and a
// footer bar under it. The scroll area is at least 120 high and, with the metrics'
// capsPageHeight, at most 500; scroll indicators only appear once the content is taller
// than 500. `scrollTo` names (by objectName) an item of the content to scroll to top,
// 0.45 s after it is set.
Item {
    id: root

    default property alias content: column.data
    property alias footer: footerRow.data
    property var scrollTo: undefined
    // How far the content is scrolled, for content that builds only what shows.
    readonly property alias scrollY: flick.contentY

    readonly property real pageLimit: 500
    readonly property real paddedHeight: column.implicitHeight + 2 * 20
    readonly property bool overflows: paddedHeight > pageLimit
    readonly property real scrollAreaHeight: Math.max(120, PanelMetrics.capsPageHeight ? Math.min(pageLimit, paddedHeight)
                                                                                       : paddedHeight)

    implicitWidth: 520
    implicitHeight: scrollAreaHeight + PanelMetrics.footerHeight

    Flickable {
        id: flick
        objectName: "scrollArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footerBar.top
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

        T.ScrollIndicator.vertical: T.ScrollIndicator {
            id: indicator
            objectName: "scrollIndicator"
            visible: root.overflows
            padding: PanelMetrics.spacingHair
            active: flick.moving
            contentItem: Rectangle {
                implicitWidth: 4
                radius: PanelMetrics.radiusXs
                color: Theme.faintInk
                opacity: indicator.active ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Theme.fade.duration; easing: Theme.fade.easing } }
            }
        }

        NumberAnimation on contentY {
            id: scrollMotion
            running: false
            duration: Theme.pageSpring.duration
            easing: Theme.pageSpring.easing
        }
    }

    Rectangle {
        id: footerBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: PanelMetrics.footerHeight
        color: Theme.fill

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.separator
        }
        RowLayout {
            id: footerRow
            anchors.fill: parent
            anchors.leftMargin: PanelMetrics.spacingWide
            anchors.rightMargin: PanelMetrics.spacingWide
            spacing: PanelMetrics.spacingL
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
