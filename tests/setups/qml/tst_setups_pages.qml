import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.PanelView
import Cadro.Setups
import Cadro.TestRig

// The templates page and the editor as the panel's router builds them, over a signed-in
// desktop of the rig whose service holds the demo template (sales: "Uncover the need",
// "Agree a next step"; cold call: "Book a meeting").
Item {
    id: stage
    width: 800
    height: 900

    Component {
        id: viewComponent
        AppPanelView { x: 10; y: 10 }
    }

    DesktopRig { id: rig; state: DesktopRig.SignedIn }

    TestCase {
        name: "SetupsPages"
        when: windowShown && rig.staged

        readonly property var desktop: rig.desktop
        readonly property var panel: rig.desktop.appPanel

        function init() {
            panel.setupsMode = "sales"
        }

        function cleanup() {
            tryVerify(() => rig.networkIdle(), 5000, "a load the panel started is still in flight")
            panel.setupsMode = "sales"
            panel.select(AppSection.Home)
            desktop.showBar()
        }

        // The panel open on the templates page, its templates on screen.
        function openTemplates() {
            desktop.openApp(AppSection.Setups)
            const view = createTemporaryObject(viewComponent, stage,
                                               { model: panel, controller: desktop, offeredWidth: 560 })
            verify(view)
            tryVerify(() => panel.hasSetups, 5000, "the templates load as the page shows")
            return view
        }
        // The page the router shows now, by its name.
        function currentPage(view, name) {
            const pages = findChild(view, "panelPages")
            verify(pages)
            // In place: the page takes input once it has slid in.
            tryVerify(() => pages.current && pages.current.page.key === panel.screenKey && pages.current.enabled, 3000)
            return part(pages.current, name)
        }
        function part(parent, name) {
            let item = null
            tryVerify(() => (item = findChild(parent, name)) !== null, 2000, name)
            return item
        }
        // The row of the template called `title`, once its place has held between two
        // looks (the text above the rows takes its wrapped height after a frame).
        function row(page, title) {
            let found = null
            let place = ""
            tryVerify(() => {
                found = null
                const rows = page.rows.contentItem.children
                for (let i = 0; i < rows.length; ++i) {
                    const row = rows[i].visible ? findChild(rows[i], "templateRow") : null
                    if (row && row.setupRow.title === title)
                        found = row
                }
                const was = place
                place = found ? String(found.mapToItem(page, 0, 0)) + found.width : ""
                return found !== null && found.width > 0 && place === was
            }, 3000, title)
            return found
        }

        function test_theTabsFilterTheRows() {
            const view = openTemplates()
            const page = currentPage(view, "setupsSection")
            const discovery = row(page, "Discovery call")
            compare(findChild(discovery, "rowTags").visible, true)
            compare(findChild(discovery, "rowUsage").text, "Used 0\u00D7")

            mouseClick(part(page, "mode-coldcalling"))
            compare(panel.setupsMode, "coldcalling")
            compare(desktop.live.mode, "sales")
            tryCompare(part(page, "emptyState"), "visible", true)
            compare(page.rows.count, 0)
            // Centred across the page's whole width.
            const empty = part(page, "emptyState")
            const title = part(page, "emptyTitle")
            tryVerify(() => empty.width > 0 && Math.abs(empty.width - empty.parent.width) < 1, 1000,
                      "the empty state is " + empty.width + " of " + empty.parent.width)
            const middle = title.mapToItem(empty.parent, title.width / 2, 0).x
            verify(Math.abs(middle - empty.parent.width / 2) < 1, "centred at " + middle)
        }

        // A long list of templates: the page builds the rows it shows, not all of them,
        // while Tab walks them in order, each row naming its own template.
        function test_manyTemplatesBuildOnlyTheRowsShownAndTabWalksThem() {
            const view = openTemplates()
            const page = currentPage(view, "setupsSection")
            row(page, "Discovery call")
            tryVerify(() => rig.networkIdle())
            const many = []
            for (let i = 0; i < 200; ++i)
                many.push({ id: "t" + i, name: "Template " + i, mode: "sales", goals: ["Goal"], context: "",
                            usage_count: 0 })
            rig.answer("GET", "/saved-setups", 200, JSON.stringify(many))
            page.section.load()
            tryCompare(page.rows, "count", 200)
            const first = row(page, "Template 0")
            verify(page.rows.contentItem.children.length < 30, page.rows.contentItem.children.length)
            compare(page.rows.Accessible.name, "Meeting templates")

            page.rows.forceActiveFocus(Qt.TabFocusReason)
            verify(first.activeFocus)
            for (let i = 1; i <= 30; ++i) {
                keyClick(Qt.Key_Tab)
                const focused = row(page, "Template " + i)
                verify(focused.activeFocus, "row " + i)
                compare(focused.Accessible.name, "Template " + i)
            }
            verify(page.rows.contentY > 0)
            keyClick(Qt.Key_Backtab)
            verify(row(page, "Template 29").activeFocus)
        }

        function test_aRowOpensTheEditorInItsOwnMode() {
            const view = openTemplates()
            const page = currentPage(view, "setupsSection")
            mouseClick(row(page, "Discovery call"))
            compare(panel.path.length, 1)
            compare(panel.path[0].kind, AppRoute.SetupEditor)
            compare(panel.path[0].id, "local-setup-1")
            compare(panel.path[0].mode, "sales")

            // The editor fills from the cache and saves nothing until asked.
            const editor = currentPage(view, "setupEditor")
            tryCompare(editor.editor, "loaded", true)
            compare(editor.editor.name, "Discovery call")
            tryCompare(part(editor, "briefFields"), "visible", true)
            compare(part(editor, "coldCallFields").visible, false)
        }

        function test_theRightClickMenuClosesOnEscapeAndOutside() {
            const view = openTemplates()
            const page = currentPage(view, "setupsSection")
            const discovery = row(page, "Discovery call")
            mouseClick(discovery, 40, 10, Qt.RightButton)
            const menu = findChild(discovery, "rowMenu")
            verify(menu)
            tryCompare(menu, "opened", true)
            compare(menu.count, 2)
            compare(menu.itemAt(0).text, "Edit…")
            compare(menu.itemAt(1).text, "Delete…")
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)
            compare(panel.path.length, 0) // Escape closed the menu, not the page

            mouseClick(discovery, 40, 10, Qt.RightButton)
            tryCompare(menu, "opened", true)
            mouseClick(stage, stage.width - 5, stage.height - 5)
            tryCompare(menu, "visible", false)
            compare(panel.path.length, 0)

            // "Edit…" opens the editor.
            mouseClick(discovery, 40, 10, Qt.RightButton)
            tryCompare(menu, "opened", true)
            mouseClick(menu.itemAt(0))
            tryCompare(panel.path, "length", 1)
        }

        function test_theEditorSwitchesModesAndShowsItsCheck() {
            const view = openTemplates()
            mouseClick(part(currentPage(view, "setupsSection"), "newTemplate"))
            const editor = currentPage(view, "setupEditor")
            tryCompare(editor.editor, "loaded", true)
            compare(editor.editor.isNew, true)
            compare(editor.editor.mode, "sales")
            compare(editor.editor.goalHint, "0/3 selected")

            // The form's layout takes its places on the next frame.
            waitForRendering(editor)
            mouseClick(part(editor, "mode-coldcalling"))
            compare(editor.editor.mode, "coldcalling")
            tryCompare(part(editor, "coldCallFields"), "visible", true)
            editor.editor.name = "Morning calls"
            mouseClick(part(editor, "saveButton"))
            compare(editor.editor.error, "Choose a call goal.")
            tryCompare(part(editor, "errorLine"), "visible", true)
            compare(rig.requestCount("POST", "/saved-setups"), 0)
        }
    }
}
