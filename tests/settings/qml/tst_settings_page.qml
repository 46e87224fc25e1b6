import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.Settings
import Cadro.TestRig

// The settings page over staged desktops: its cards in order, Sign out during a meeting,
// and the developer card coming with the profile's flag.
Item {
    id: stage
    width: 640
    height: 1800

    DesktopRig { id: signedIn; state: DesktopRig.SignedIn }
    DesktopRig { id: live; state: DesktopRig.LiveMeeting }

    Component {
        id: pageComponent
        SettingsSection { width: 560 }
    }
    // The cards alone, all within reach of the pointer (the page scrolls them).
    Component {
        id: cardsComponent
        SettingsCards {
            width: 560
            settings: SettingsModel { desktop: signedIn.desktop }
            Component.onCompleted: settings.load()
        }
    }

    Component {
        id: lateComponent
        SettingsCards {
            width: 560
            settings: SettingsModel {}
        }
    }

    TestCase {
        name: "SettingsPage"
        when: windowShown && signedIn.staged && live.staged

        function cleanup() {
            tryVerify(() => signedIn.networkIdle() && live.networkIdle(), 5000, "a request is still in flight")
        }

        function part(parent, name) {
            const item = findChild(parent, name)
            verify(item, name)
            return item
        }
        function topOf(page, name) { return part(page, name).mapToItem(page, 0, 0).y }
        function shown(page, name) {
            const item = findChild(page, name)
            return item !== null && item.visible && item.height > 0
        }
        function openPage(rig) {
            rig.desktop.appPanel.select(AppSection.Settings)
            const page = createTemporaryObject(pageComponent, stage, {
                page: rig.desktop.panelController.currentPage(),
                model: rig.desktop.appPanel,
                controller: rig.desktop
            })
            verify(page)
            tryCompare(part(page, "nameField"), "text", "User 7")
            return page
        }

        function test_cardsInOrder() {
            const page = openPage(signedIn)
            const order = ["accountCard", "coachingCard", "appearanceCard", "profileCard", "aboutCard", "dangerZoneCard"]
            for (let i = 1; i < order.length; ++i)
                verify(topOf(page, order[i - 1]) < topOf(page, order[i]), order[i - 1] + " above " + order[i])
            verify(shown(page, "appearanceCard"), "the desktop controller is given")
            verify(!shown(page, "developerCard"), "developer mode is off")
            compare(part(page, "signOutButton").enabled, true)
            verify(!part(page, "signOutHint").visible)
        }

        // A desktop given after the page was built shows everything it brings.
        function test_desktopGivenLate() {
            const page = createTemporaryObject(lateComponent, stage)
            verify(!shown(page, "appearanceCard"))
            page.settings.desktop = signedIn.desktop
            tryVerify(() => shown(page, "appearanceCard"), 1000)
            verify(part(page, "versionRow").value.indexOf("\u2014") < 0, "the build's version and number")
        }

        // The coaching card's thumbs are drawn from the toolkit's symbols, not from an
        // emoji that may have no font.
        function test_theThumbsAreSymbols() {
            const page = openPage(signedIn)
            const card = part(page, "coachingCard")
            const texts = []
            const walk = item => {
                if (item.text !== undefined && typeof item.text === "string" && item.visible)
                    texts.push(item.text)
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(card)
            for (const text of texts)
                verify(!/[\u{1F300}-\u{1FAFF}]/u.test(text), "an emoji in " + text)
            const symbols = []
            const findSymbols = item => {
                if (item.valid !== undefined && item.name !== undefined && item.visible)
                    symbols.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    findSymbols(item.children[i])
            }
            findSymbols(part(card, "learnDetail"))
            compare(symbols.map(s => s.name), ["hand.thumbsup", "hand.thumbsdown"])
            verify(symbols.every(s => s.valid && s.width > 0))
        }

        function test_signOutWaitsForTheMeeting() {
            const page = openPage(live)
            compare(part(page, "signOutButton").enabled, false)
            verify(part(page, "signOutHint").visible)
        }

        function test_developerCardComesWithTheFlag() {
            const page = createTemporaryObject(cardsComponent, stage)
            verify(page)
            tryCompare(part(page, "nameField"), "text", "User 7")
            const version = part(page, "versionRow")
            for (let i = 0; i < 10; ++i)
                mouseClick(version)
            tryVerify(() => shown(page, "passwordRow"))
            part(page, "passwordField").text = "open sesame"
            signedIn.answer("POST", "/auth/developer", 200, JSON.stringify({ developer_mode: true }))
            mouseClick(part(page, "unlockButton"))
            tryVerify(() => shown(page, "developerCard"), 5000)
            verify(!shown(page, "passwordRow"))
            // Placed once the layout settles.
            tryVerify(() => topOf(page, "profileCard") < topOf(page, "developerCard")
                      && topOf(page, "developerCard") < topOf(page, "aboutCard"), 1000, "between profile and about")

            signedIn.answer("POST", "/auth/developer", 200, JSON.stringify({ developer_mode: false }))
            mouseClick(part(page, "turnOffButton"))
            tryVerify(() => !shown(page, "developerCard"), 5000)
        }
    }
}
