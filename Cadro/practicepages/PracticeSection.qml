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
        shown = pageFor(routeKey).createObject(root, { opacity: leaving ? 0 : 1 })
        if (leaving) {
            leaving.enabled = false
            fadeOut.target = leaving
            fadeOut.restart()
            fadeIn.target = shown
            fadeIn.restart()
        }
    }

    function pageFor(key) {
        return key === "setup" ? setupPage : key === "feedback" ? feedbackPage : livePage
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

    Component {
        id: setupPage
        PracticeSetupPage {
            objectName: "setupPage"
            width: root.width
            model: root.model
            practice: root.practice
        }
    }
    Component {
        id: livePage
        PracticeLivePage {
            objectName: "livePage"
            width: root.width
            practice: root.practice
        }
    }
    Component {
        id: feedbackPage
        PracticeFeedbackPage {
            objectName: "feedbackPage"
            width: root.width
            practice: root.practice
        }
    }
}
