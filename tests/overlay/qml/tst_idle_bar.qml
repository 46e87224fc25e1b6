import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Shell
import Cadro.Overlay
import Cadro.TestRig

// The idle bar's row clicked as a user would: the setup menu's choices and its rebuilt
// items, the section buttons, the shortcut that comes and goes, and "Start" clearing the
// coach mark.
Item {
    id: stage
    width: 900
    height: 500

    DesktopRig { id: idle; state: DesktopRig.SignedIn }
    DesktopRig { id: hint; state: DesktopRig.SignedIn }

    Component {
        id: rowComponent
        IdleBarContent { x: 10; y: 10 }
    }
    // A view whose appearance differs from its window's, as the bar's can.
    Item {
        id: contrasting
        anchors.fill: parent
        Theme.dark: !stage.Theme.dark
    }

    TestCase {
        name: "IdleBar"
        when: windowShown

        // Each row reloads its desktop's templates when it comes into view; the answers
        // (two loopback requests) land before the row goes.
        function cleanup() {
            tryVerify(() => idle.networkIdle() && hint.networkIdle(), 5000, "a reload the row started is still in flight")
        }

        function makeRow(rig) {
            verify(rig.staged)
            const row = createTemporaryObject(rowComponent, stage, { controller: rig.desktop })
            verify(row)
            return row
        }
        function part(parent, name) {
            const item = findChild(parent, name)
            verify(item, name)
            return item
        }
        function openMenu(picker) {
            mouseClick(picker)
            const menu = part(picker, "setupMenu")
            tryCompare(menu, "opened", true)
            return menu
        }
        function choose(menu, item) {
            mouseClick(item)
            tryCompare(menu, "visible", false)
        }

        function test_setupMenuChoicesReachTheController() {
            const row = makeRow(idle)
            const live = row.controller.live
            live.mode = "sales"
            const picker = part(row, "setupPicker")
            const label = part(picker, "setupPickerLabel")
            compare(label.text, "Discovery call")

            let menu = openMenu(picker)
            compare(menu.itemAt(0).text, "Discovery call · Used 0×")
            verify(menu.itemAt(0).checked)
            compare(menu.itemAt(1).text, "No template")
            verify(!menu.itemAt(1).checked)
            choose(menu, menu.itemAt(1))
            compare(label.text, "Add context")
            compare(picker.Accessible.name, "Add context")

            // The items were rebuilt for the new choice; choosing again restores it.
            menu = openMenu(picker)
            verify(!menu.itemAt(0).checked)
            verify(menu.itemAt(1).checked)
            choose(menu, menu.itemAt(0))
            compare(label.text, "Discovery call")

            // A language from its submenu.
            menu = openMenu(picker)
            const languages = menu.menuAt(3)
            verify(languages)
            compare(languages.title, "Language: Auto-detect")
            mouseClick(menu.itemAt(3))
            tryCompare(languages, "opened", true)
            compare(languages.count, 4)
            compare(languages.itemAt(0).text, "Auto-detect")
            verify(languages.itemAt(0).checked)
            choose(languages, languages.itemAt(2))
            compare(live.languageID, "en-GB")
            compare(menu.menuAt(3).title, "Language: English (UK)")
            live.languageID = "auto"
        }

        function test_setupButtonTogglesItsMenu() {
            const picker = part(makeRow(idle), "setupPicker")
            const menu = openMenu(picker)
            // The press on the button leaves the menu to the button's click, which closes it
            // for good instead of reopening it.
            mousePress(picker)
            verify(menu.opened)
            mouseRelease(picker)
            tryCompare(menu, "visible", false)
            verify(!menu.opened)
        }

        function test_menuTakesTheViewsAppearance() {
            const row = createTemporaryObject(rowComponent, contrasting, { controller: idle.desktop })
            verify(row)
            const menu = openMenu(part(row, "setupPicker"))
            compare(menu.contentItem.Theme.dark, contrasting.Theme.dark)
            compare(menu.background.Theme.dark, contrasting.Theme.dark)
            mouseClick(menu.itemAt(3))
            const languages = menu.menuAt(3)
            tryCompare(languages, "opened", true)
            compare(languages.contentItem.Theme.dark, contrasting.Theme.dark)
            languages.close()
            menu.close()
            tryCompare(menu, "visible", false)
        }

        function test_modeSwitchChangesTheTemplateList() {
            const row = makeRow(idle)
            const live = row.controller.live
            const modes = part(row, "modeSwitch")
            const label = part(part(row, "setupPicker"), "setupPickerLabel")
            compare(label.text, "Discovery call")
            mouseClick(part(modes, "mode:coldcalling"))
            compare(live.mode, "coldcalling")
            compare(label.text, "Add context")
            verify(part(modes, "mode:coldcalling").selected)
            mouseClick(part(modes, "mode:sales"))
            compare(live.mode, "sales")
            compare(label.text, "Discovery call")
        }

        function test_sectionButtonOpensAndClosesThePanel() {
            const row = makeRow(idle)
            const desktop = row.controller
            const meetings = part(row, "section:Meetings")
            mouseClick(meetings)
            compare(desktop.mode, Desktop.Panel)
            verify(meetings.active)
            mouseClick(meetings)
            tryCompare(desktop, "mode", Desktop.Bar)
            verify(!meetings.active)
        }

        function test_shortcutComesAndGoes() {
            const row = makeRow(idle)
            const shortcuts = part(row, "shortcuts")
            compare(shortcuts.count, 1)
            row.controller.toggleBarShortcut(3, true)
            compare(shortcuts.count, 2)
            tryVerify(() => shortcuts.width >= 58)
            row.controller.toggleBarShortcut(3, false)
            compare(shortcuts.count, 1)
            tryVerify(() => shortcuts.width <= 28)
        }

        function test_startClearsTheCoachMark() {
            hint.desktop.barHint = Desktop.Start
            const row = makeRow(hint)
            const desktop = row.controller
            verify(desktop.barHint !== null)
            const start = part(row, "startButton")
            verify(start.enabled)
            mouseClick(start)
            compare(desktop.barHint, undefined)
            // The consent question is declined by the rig: nothing starts.
            tryCompare(desktop.live, "starting", false)
        }
    }
}
