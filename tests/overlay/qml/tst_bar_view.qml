import QtQuick
import QtTest
import Cadro.Onboarding
import Cadro.Shell
import Cadro.Overlay
import Cadro.TestRig

// The bar, its menu, the coach mark and the panel header under the pointer: the buttons
// reach the desktop controller, the menu opens from its button and its rows act, and a
// drag over the bar never disturbs a click (nor warns without a window to move). Each
// test takes a staged desktop of its own.
Item {
    id: stage
    width: 960
    height: 600

    DesktopRig { id: welcome; state: DesktopRig.SignedOut }
    DesktopRig { id: setup; state: DesktopRig.SignedOut; onboardingStep: OnboardingStep.Challenges }
    DesktopRig { id: signedOut; state: DesktopRig.SignedOut; onboarded: true }
    DesktopRig { id: idle; state: DesktopRig.SignedIn }
    DesktopRig { id: hintLater; state: DesktopRig.SignedOut; onboardingStep: OnboardingStep.Challenges }

    Component {
        id: barComponent
        BarView { x: 20; y: 18; overlay: null }
    }
    // The header and the coach mark take their words from the root's presenter, wired as
    // the overlay root wires them.
    Component {
        id: headerComponent
        PanelHeader {
            id: header
            x: 20; y: 18; overlay: null
            title: words.headerTitle
            closeToolTip: words.headerCloseToolTip
            onCloseRequested: words.closeHeader()
            DesktopOverlayPresenter { id: words; desktop: header.controller }
        }
    }
    Component {
        id: coachComponent
        BarCoachMark {
            property alias desktop: words.desktop
            x: 20; y: 80
            detail: words.coachDetail
            DesktopOverlayPresenter { id: words }
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "BarView"
        when: windowShown

        function part(root, name) {
            const item = findChild(root, name)
            verify(item, name)
            return item
        }
        function makeBar(rig) {
            verify(rig.staged)
            const bar = createTemporaryObject(barComponent, stage, { controller: rig.desktop })
            verify(bar)
            waitForRendering(bar)
            return bar
        }
        function menuRow(menu, name) {
            for (let i = 0; i < menu.count; ++i) {
                if (menu.itemAt(i).objectName === name)
                    return menu.itemAt(i)
            }
            fail("no menu row " + name)
        }

        function test_getStartedOpensOnboardingAndTheContentFollows() {
            const bar = makeBar(welcome)
            const desktop = bar.controller
            verify(part(bar, "welcomePrompt").visible)
            mouseClick(part(bar, "getStartedButton"))
            compare(desktop.mode, Desktop.Panel)
            compare(desktop.panelContent, Desktop.Onboarding)
        }

        function test_signInSwitchesTheFormToSignIn() {
            const bar = makeBar(signedOut)
            mouseClick(part(bar, "signInButton"))
            compare(bar.controller.mode, Desktop.Panel)
            compare(bar.controller.accountMode, 1)
            // The onboarding's move to the account step settles on the rig's clock.
            signedOut.advance(2000)
        }

        function test_menuOpensFromItsButtonAndHidesTheBar() {
            const bar = makeBar(idle)
            const barMenu = findChild(bar, "moreButton").parent
            // Nothing of the menu exists until it first opens.
            compare(barMenu.menu, null)
            mouseClick(part(bar, "moreButton"))
            const menu = barMenu.menu
            verify(menu)
            tryCompare(menu, "opened", true)
            verify(menuRow(menu, "homeRow").visible)
            verify(!menuRow(menu, "setupRow").visible)
            // What assistive technology (and the end-to-end run) finds: rows by their text,
            // the address as plain text that takes no press.
            compare(menuRow(menu, "homeRow").Accessible.name, "Home")
            compare(menuRow(menu, "homeRow").Accessible.role, Accessible.MenuItem)
            compare(menuRow(menu, "emailRow").Accessible.role, Accessible.StaticText)
            verify(!menuRow(menu, "emailRow").enabled)
            // A second press on the button closes it again.
            mouseClick(part(bar, "moreButton"))
            tryCompare(menu, "visible", false)

            mouseClick(part(bar, "moreButton"))
            tryCompare(menu, "opened", true)
            const hide = menuRow(menu, "hideBarRow")
            compare(hide.shortcut, "Ctrl+Shift+W")
            tryVerify(() => menu.height > 100, 2000, "menu height " + menu.height)
            mouseClick(hide)
            compare(bar.controller.mode, Desktop.Hidden)
            tryCompare(menu, "visible", false)
        }

        function test_dragOverTheBarThenClickStillWorks() {
            const bar = makeBar(setup)
            mouseDrag(bar, 40, 22, 60, 10)
            mouseClick(part(bar, "continueButton"))
            compare(bar.controller.mode, Desktop.Panel)
        }

        function test_gotItDismisses() {
            hintLater.desktop.barHint = Desktop.FinishLater
            const mark = createTemporaryObject(coachComponent, stage, { desktop: hintLater.desktop })
            verify(mark)
            verify(part(mark, "coachDetail").text.indexOf("Press Continue to finish setting up.") > 0)
            verify(mark.width === 300)
            const spy = createTemporaryObject(spyComponent, stage, { target: mark, signalName: "dismissed" })
            mouseClick(part(mark, "gotItButton"))
            compare(spy.count, 1)
        }

        function test_headerClosesSetUpIntoTheBar() {
            const desktop = hintLater.desktop
            desktop.barHint = Desktop.FinishLater
            desktop.showOnboarding()
            compare(desktop.mode, Desktop.Panel)
            const header = createTemporaryObject(headerComponent, stage, { controller: desktop })
            verify(header)
            compare(part(header, "headerTitle").text, "Setting up CADRO")
            compare(part(header, "headerClose").help, "Finish later")
            // The corner of the square lies outside the button's circle.
            mouseClick(part(header, "headerClose"), 1, 1)
            compare(desktop.mode, Desktop.Panel)
            mouseClick(part(header, "headerClose"))
            compare(desktop.mode, Desktop.Bar)
            verify(desktop.barCentred)
            hintLater.advance(2000)
            verify(!desktop.barCentred)
        }
    }
}
