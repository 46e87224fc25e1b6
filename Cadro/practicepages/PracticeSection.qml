import QtQuick
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.Practice

// The practice section: the page the practice controller's route key names, the setup
// page while no practice runs (or its result was left). A new key builds a fresh page,
// which fades in over the old one as that fades out.
Item {
    id: root

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller

    readonly property PracticeController practice: controller.practice
    readonly property string routeKey: practice.routeKey

    implicitHeight: shown ? shown.implicitHeight : 0

    property Item shown: null

    onRouteKeyChanged: show()
    Component.onCompleted: show()

    function show() {
        // A page still fading out goes at once; one still fading in is simply shown.
        if (fadeOut.running) {
            fadeOut.stop()
            fadeOut.target.destroy()
        }
        if (fadeIn.running) {
            fadeIn.stop()
            fadeIn.target.opacity = 1
        }
        const leaving = shown
        shown = createPage(routeKey, leaving ? 0 : 1)
        if (leaving) {
            leaving.enabled = false
            fadeOut.target = leaving
            fadeOut.restart()
            fadeIn.target = shown
            fadeIn.restart()
        }
    }

    // Each page is made from its file, which compiles the first time that page shows: a
    // page written inline here would compile with the section (the live page's orb with
    // the setup page).
    function createPage(key, opacity) {
        const properties = {
            opacity: opacity,
            width: Qt.binding(() => root.width),
            practice: root.practice
        }
        let file = "PracticeLivePage.qml"
        properties.objectName = "livePage"
        if (key === "setup") {
            file = "PracticeSetupPage.qml"
            properties.objectName = "setupPage"
            properties.model = root.model
        } else if (key === "feedback") {
            file = "PracticeFeedbackPage.qml"
            properties.objectName = "feedbackPage"
        }
        return Qt.createComponent(file).createObject(root, properties)
    }

    NumberAnimation {
        id: fadeIn
        property: "opacity"
        to: 1
        duration: Theme.pageSpring.duration
        easing: Theme.pageSpring.easing
    }
    NumberAnimation {
        id: fadeOut
        property: "opacity"
        to: 0
        duration: Theme.pageSpring.duration
        easing: Theme.pageSpring.easing
        onFinished: if (target) target.destroy()
    }
}
