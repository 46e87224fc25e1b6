import QtQuick
import QtQuick.Controls
import QtTest
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Practice
import Cadro.PracticePages
import Cadro.TestRig

// The buyer voice picker over a catalogue of 200 voices: a section builds only the rows
// its page shows, and the filter menus open in the window's popup layer, close on a press
// outside them or on Escape, and filter the list.
Item {
    id: stage
    width: 600
    height: 800

    Component {
        id: pickerComponent
        PracticeVoicePickerView { width: 520 }
    }

    DesktopRig { id: rig; state: DesktopRig.SignedIn }

    TestCase {
        name: "PracticeVoicePickerView"
        when: windowShown && rig.staged

        function initTestCase() {
            const voices = []
            for (let i = 0; i < 200; ++i)
                voices.push({ provider: "p", voice_id: "v" + i, name: "Voice " + i, gender: i % 2 ? "Male" : "Female",
                              languages: ["en"] })
            const catalog = { quick_presets: [{ provider: "p", voice_id: "q1", name: "Quinn" }], catalog_available: true,
                              filters: { genders: ["female", "male"], languages: ["en"] }, voices: voices }
            for (let i = 0; i < 2; ++i)
                rig.answer("GET", "/practice/voices", 200, JSON.stringify(catalog))
            rig.answer("GET", "/practice/scenarios", 200, "[]")
            rig.answer("GET", "/practice/personalities", 200, "[]")
            verify(rig.loadPractice())
        }
        function openPicker() {
            const page = createTemporaryObject(pickerComponent, stage, {
                page: rig.desktop.panelController.currentPage(),
                model: rig.panel,
                controller: rig.desktop
            })
            verify(page)
            tryVerify(() => rig.networkIdle())
            return page
        }
        function part(parent, name) {
            const item = findChild(parent, name)
            verify(item, name)
            return item
        }
        // The page's list: the preset, the filter bar, then all voices.
        function allVoicesRows(page) {
            compare(page.picker.allVoices.title, "All voices")
            verify(part(page, "allVoices"))
            return page.rows
        }

        function test_aLongSectionBuildsOnlyTheRowsThatShow() {
            const page = openPicker()
            const rows = allVoicesRows(page)
            compare(page.picker.allVoices.rows.length, 150)
            compare(rows.count, 152)
            tryVerify(() => rows.contentHeight > rows.height)
            // The page shows a few rows; the list builds those, not all 150.
            verify(findChild(page, "choose-p:v0"))
            verify(!findChild(page, "choose-p:v149"))
            verify(rows.contentItem.children.length < 50, rows.contentItem.children.length + " rows built")
            // Scrolled to its end, the page builds the last rows and lets the first go.
            rows.positionViewAtEnd()
            tryVerify(() => findChild(page, "choose-p:v149"), 5000, "the last row was never built")
            verify(rows.contentItem.children.length < 100, rows.contentItem.children.length + " rows built")
        }

        // Tab walks each row's controls, the filter bar's among them, and goes on past the
        // rows built; Shift+Tab walks back the same way.
        function test_tabWalksEveryControlOfTheList() {
            const page = openPicker()
            const rows = allVoicesRows(page)
            rows.forceActiveFocus(Qt.TabFocusReason)
            const names = []
            const focusedName = () => {
                const item = page.Window.activeFocusItem
                return item.objectName || item.Accessible.name
            }
            names.push(focusedName())
            for (let i = 0; i < 40; ++i) {
                keyClick(Qt.Key_Tab)
                names.push(focusedName())
            }
            compare(names.slice(0, 7), ["Preview voice", "choose-p:q1", "genderFilter", "languageFilter",
                                        "Preview voice", "choose-p:v0", "Preview voice"])
            compare(names[40], "Preview voice")
            compare(names[39], "choose-p:v17")
            verify(rows.contentY > 0)
            for (let i = 39; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                compare(focusedName(), names[i], "back to " + i)
            }
        }

        function test_aFilterMenuOpensInThePopupLayerAndClosesOutsideOrOnEscape() {
            const page = openPicker()
            const button = part(page, "genderFilter")
            const menu = part(button, "genderFilterMenu")

            mouseClick(button)
            tryCompare(menu, "opened", true)
            // The menu is a popup of the window, where the overlay takes its hit regions.
            compare(menu.contentItem.Window.window, stage.Window.window)
            verify(menu.parent === button)
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)

            mouseClick(button)
            tryCompare(menu, "opened", true)
            mouseClick(stage, stage.width - 2, stage.height - 2)
            tryCompare(menu, "visible", false)

            // Its button toggles it.
            mouseClick(button)
            tryCompare(menu, "opened", true)
            mouseClick(button)
            tryCompare(menu, "visible", false)
        }

        function test_choosingAFilterFiltersAllVoices() {
            const page = openPicker()
            const button = part(page, "genderFilter")
            const menu = part(button, "genderFilterMenu")
            mouseClick(button)
            tryCompare(menu, "opened", true)
            // "All", "Female", "Male".
            compare(menu.count, 3)
            mouseClick(menu.itemAt(2))
            tryCompare(menu, "visible", false)
            compare(page.picker.gender, "male")
            compare(button.title, "Gender: Male")
            compare(page.picker.allVoices.count, 100)
        }
    }
}
