import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.PanelView
import Cadro.TestRig

// The main panel under the keyboard, over a signed-in desktop of the rig: its width, the
// focus it takes back after a page change, a page built once per key, and Escape from
// inside a text field of a page.
Item {
    id: stage
    width: 800
    height: 700

    Component {
        id: viewComponent
        AppPanelView { x: 10; y: 10 }
    }
    Component {
        id: fieldComponent
        AppField { width: 200 }
    }
    // Somewhere else to put the focus.
    TextInput {
        id: elsewhere
        y: stage.height - 20
        width: 100
        height: 20
    }

    DesktopRig { id: rig; state: DesktopRig.SignedIn }

    TestCase {
        name: "AppPanelView"
        when: windowShown && rig.staged

        readonly property var desktop: rig.desktop

        // The rig's desktop serves every test: back to the bar on Home, once the panel's
        // loads have landed.
        function cleanup() {
            tryVerify(() => rig.networkIdle(), 5000, "a load the panel started is still in flight")
            desktop.appPanel.select(AppSection.Home)
            desktop.showBar()
        }

        function openPanel(width) {
            desktop.openApp(AppSection.Home)
            compare(desktop.mode, Desktop.Panel)
            const view = createTemporaryObject(viewComponent, stage,
                                               { model: desktop.appPanel, controller: desktop, offeredWidth: width })
            verify(view)
            tryVerify(() => view.activeFocus, 1000, "the panel takes the focus as it comes")
            return view
        }
        function part(parent, name) {
            const item = findChild(parent, name)
            verify(item, name)
            return item
        }

        function test_widthIsAtLeast480() {
            compare(openPanel(300).width, 480)
            compare(openPanel(620).width, 620)
        }

        function test_focusComesBackAfterEachPageChange() {
            const view = openPanel(540)
            const pages = part(view, "panelPages")
            const shown = createTemporaryObject(spyComponent, stage, { target: pages, signalName: "pageShown" })
            compare(pages.current.page.title, "Home")

            keyClick(Qt.Key_2, Qt.ControlModifier)
            compare(desktop.appPanel.section, AppSection.Sessions)
            // The key was notified twice (section, path); one page was built.
            compare(shown.count, 1)
            compare(pages.current.page.title, "Meetings")
            // Opening on the page shown notifies the key with its own value: nothing is built.
            const current = pages.current
            desktop.openApp(AppSection.Sessions)
            compare(shown.count, 1)
            verify(pages.current === current)

            // With the focus taken away, the next page change brings it back.
            elsewhere.forceActiveFocus()
            verify(!view.activeFocus)
            desktop.appPanel.select(AppSection.Settings)
            compare(shown.count, 2)
            verify(view.activeFocus)
            keyClick(Qt.Key_Escape)
            compare(desktop.mode, Desktop.Bar)
        }

        function test_escapeInsideATextFieldGoesBack() {
            const view = openPanel(540)
            const pages = part(view, "panelPages")
            desktop.appPanel.direction = 1
            desktop.appPanel.push(PanelValues.sessionDetail("m1", false))
            compare(pages.current.page.key, "detail-m1-false")
            compare(pages.current.page.title, "Meeting")
            // The old page leaves and takes no clicks; the new one takes them once in place.
            tryVerify(() => pages.current.enabled, 2000)

            // A field of the page (it goes with the page).
            const field = fieldComponent.createObject(pages.current)
            field.forceInputFocus()
            verify(field.focused)
            keyClick(Qt.Key_Escape)
            compare(desktop.appPanel.path.length, 0)
            compare(desktop.appPanel.direction, -1)
            compare(desktop.mode, Desktop.Panel)
            compare(pages.current.page.title, "Home")
            verify(view.activeFocus)
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
