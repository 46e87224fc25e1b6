import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.Home
import Cadro.TestRig
import "../fixtures/HomeFixtures.js" as Fixtures

// The home page over a signed-in desktop of the rig: what it shows for each state of the
// home cache, the review prompt, the info popover, the large-text layouts and the chart.
Item {
    id: stage
    width: 700
    height: 1400

    // Never opened: no home data, nothing loading.
    DesktopRig { id: fresh; state: DesktopRig.SignedIn }
    DesktopRig { id: rig; state: DesktopRig.SignedIn }

    Component {
        id: pageComponent
        HomeSection { width: 560 }
    }
    // The cards under larger text and spacing, as the metrics stand when a page is built.
    Component {
        id: largeComponent
        Column {
            id: large
            required property homeSales sales
            required property homeSkills skills
            PanelMetrics.textScale: 1.2
            PanelMetrics.spaceScale: 1.5
            HomeSalesCard { objectName: "salesCard"; width: 520; card: large.sales }
            HomeSkillsCard { objectName: "skillsCard"; width: 520; card: large.skills }
        }
    }

    TestCase {
        name: "HomeSection"
        when: windowShown && rig.staged && fresh.staged

        readonly property var desktop: rig.desktop

        function cleanup() {
            tryVerify(() => rig.networkIdle(), 5000, "a load is still in flight")
            desktop.appPanel.select(AppSection.Home)
            desktop.showBar()
        }

        // Opens the panel on home with `body` as the answer of its home load.
        function openWith(status, body) {
            rig.answer("GET", "/home", status, body)
            desktop.openApp(AppSection.Home)
            tryVerify(() => rig.networkIdle(), 5000)
            const page = showPage(rig)
            // Laid out before anything is clicked.
            waitForRendering(page)
            return page
        }
        function showPage(r) {
            const page = createTemporaryObject(pageComponent, stage, {
                page: r.desktop.panelController.currentPage(), model: r.desktop.appPanel, controller: r.desktop })
            verify(page)
            return page
        }
        function part(parent, name) {
            const item = findChild(parent, name)
            verify(item, name)
            return item
        }
        function shown(parent, name) { return part(parent, name).visible }

        function test_skeletonUntilTheFirstAnswer() {
            fresh.answer("GET", "/home", 200, Fixtures.full())
            fresh.desktop.openApp(AppSection.Home)
            // The load is under way: the placeholder, and none of the cards.
            const page = showPage(fresh)
            verify(shown(page, "homeSkeleton"))
            verify(!shown(page, "threeCCard"))
            verify(!shown(page, "homeLoadStatus"))
            tryVerify(() => fresh.networkIdle(), 5000)
            // The canned answer arrives: the cards replace the placeholder.
            tryVerify(() => !shown(page, "homeSkeleton"))
            verify(shown(page, "threeCCard"))
            fresh.desktop.showBar()
        }

        function test_aFailedFirstLoadShowsOnlyTheFailure() {
            const page = openWith(500, JSON.stringify({ detail: "Server down" }))
            verify(shown(page, "homeLoadStatus"))
            compare(part(page, "failureMessage").text, "Server down")
            for (const name of ["homeSkeleton", "reviewPrompt", "threeCCard", "salesCard", "skillsCard", "activityRow"])
                verify(!shown(page, name), name)
            // Retry reloads.
            rig.answer("GET", "/home", 200, Fixtures.full())
            mouseClick(part(page, "retryButton"))
            tryVerify(() => shown(page, "threeCCard"), 5000)
            verify(!shown(page, "homeLoadStatus"))
        }

        function test_cardsInOrderWithAFailedReloadLast() {
            const page = openWith(200, Fixtures.full())
            const order = ["reviewPrompt", "threeCCard", "salesCard", "skillsCard", "activityRow"]
            for (let i = 0; i < order.length; ++i) {
                verify(shown(page, order[i]), order[i])
                if (i > 0)
                    verify(part(page, order[i]).y > part(page, order[i - 1]).y, order[i])
            }
            verify(!shown(page, "homeLoadStatus"))

            rig.answer("GET", "/home", 500, JSON.stringify({ detail: "Server down" }))
            desktop.appPanel.startHomeLoad()
            tryVerify(() => shown(page, "homeLoadStatus"), 5000)
            verify(shown(page, "threeCCard"))
            // The column places a part that has just appeared at its next layout pass.
            tryVerify(() => part(page, "homeLoadStatus").y > part(page, "activityRow").y, 5000)
        }

        function test_withoutReviewOrSkillsTheThreeCComesFirst() {
            const page = openWith(200, Fixtures.full({ last_session_reviewed: true, skill_profile: null }))
            verify(!shown(page, "reviewPrompt"))
            verify(!shown(page, "skillsCard"))
            verify(part(page, "threeCCard").y < part(page, "salesCard").y)
            verify(part(page, "salesCard").y < part(page, "activityRow").y)
        }

        function test_theReviewPromptOpensTheMeetingInReview() {
            const page = openWith(200, Fixtures.full())
            compare(part(page, "reviewTitle").text, "Intro call with Acme")
            desktop.appPanel.direction = -1
            mouseClick(part(page, "reviewPrompt"))
            compare(desktop.appPanel.direction, 1)
            compare(desktop.appPanel.screenKey, "detail-local-meeting-1-true")
        }

        function test_theInfoPopoverOpensOnAPressAndClosesOnEscape() {
            const page = openWith(200, Fixtures.full())
            // The page stands inside a wider window, as the panel does in the overlay.
            page.x = 70
            const info = part(page, "threeCInfo")
            mouseClick(info)
            tryVerify(() => info.popover.opened)
            // Solid, and inside the page's visible area.
            compare(info.popover.background.fill.a, 1)
            const area = part(page, "scrollArea")
            const shown = info.popover.background.mapToItem(area, 0, 0)
            verify(shown.x >= 0, "starts at " + shown.x)
            verify(shown.x + info.popover.width <= area.width, "ends at " + (shown.x + info.popover.width))
            // A second press does not toggle it.
            info.clicked()
            verify(info.popover.visible)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !info.popover.visible)
            mouseClick(info)
            tryVerify(() => info.popover.opened)
            mouseClick(stage, stage.width - 5, stage.height - 5)
            tryVerify(() => !info.popover.visible)
        }

        function test_largeTextStacksTheColumns() {
            let page = openWith(200, Fixtures.full())
            compare(part(page, "skillColumns").columns, 2)
            compare(part(page, "focusLine").columns, 2)
            const strengths = part(page, "strengths")
            const focus = part(page, "focusAreas")
            compare(strengths.y, focus.y)

            page = createTemporaryObject(largeComponent, stage, { sales: page.dashboard.sales, skills: page.dashboard.skills })
            waitForRendering(page)
            compare(part(page, "skillColumns").columns, 1)
            compare(part(page, "skillColumns").rowSpacing, 21)
            compare(part(page, "focusLine").columns, 1)
            const large = part(page, "strengths")
            verify(part(page, "focusAreas").y > large.y)
            // The explanation leaves the card and stands below it.
            const sales = part(page, "salesCard")
            const explanations = []
            for (let i = 0; i < sales.children.length; ++i)
                if (sales.children[i].objectName === "explanation" && sales.children[i].visible)
                    explanations.push(sales.children[i])
            compare(explanations.length, 1)
            verify(explanations[0].y > part(page, "salesSurface").y)
        }

        // The two columns share the row equally, whichever list is empty.
        function test_theSkillColumnsShareTheRow_data() {
            const skill = { category: "ENGAGEMENT_QUALITY", call_count: 4, example: "You asked what success looks like in April." }
            const profile = (strengths, focus) => ({ sample_size: 5, window_size: 10, strengths: strengths, focus_areas: focus })
            return [
                { tag: "both lists", profile: profile([skill], [skill]) },
                { tag: "no strengths", profile: profile([], [skill]) },
                { tag: "nothing to work on", profile: profile([skill], []) },
                { tag: "both empty", profile: profile([], []) },
            ]
        }
        function test_theSkillColumnsShareTheRow(data) {
            const page = openWith(200, Fixtures.full({ skill_profile: data.profile }))
            const grid = part(page, "skillColumns")
            const strengths = part(page, "strengths")
            const focus = part(page, "focusAreas")
            tryVerify(() => Math.abs(strengths.width - focus.width) < 1, 1000,
                      "widths " + strengths.width + " and " + focus.width)
            compare(strengths.x, 0)
            verify(Math.abs(focus.x - (strengths.width + grid.columnSpacing)) < 1, "work on starts at " + focus.x)
            verify(Math.abs(focus.x + focus.width - grid.width) < 1)
        }

        function test_theChartNeedsTwoPoints() {
            let page = openWith(200, Fixtures.withPoints([Fixtures.point("Mar 1", 20, "hit")]))
            verify(!shown(page, "sparkline"))
            page = openWith(200, Fixtures.withPoints([Fixtures.point("Mar 1", 20, "hit"),
                                                      Fixtures.point("Mar 3", 35, "partial")]))
            verify(shown(page, "sparkline"))
            compare(part(page, "sparkline").chart.domainTop, 50)
            compare(part(page, "sparkline").chart.labels, ["Mar 1", "Mar 3"])
        }

        function test_startSalesAndAllMeetings() {
            const page = openWith(200, Fixtures.full())
            desktop.appPanel.direction = -1
            mouseClick(part(page, "allMeetingsButton"))
            compare(desktop.appPanel.section, AppSection.Sessions)
            compare(desktop.appPanel.direction, 1)
        }
    }
}
