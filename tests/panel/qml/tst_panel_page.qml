import QtQuick
import QtTest
import Cadro.Panel
import Cadro.TestRig
import Cadro.Toolkit

// A small page bound to the panel model the way the panel's pages will be: the home
// record read whole, a load's state in the load status, the meetings as list models,
// and navigation through the header and pushed routes.
Item {
    id: root
    width: 700; height: 600

    DesktopRig { id: rig; state: DesktopRig.SignedIn }

    Item {
        id: page
        anchors.fill: parent
        readonly property AppPanelModel panel: rig.panel
        readonly property var control: panel.home.recentPerformance.control

        AppPanelHeader { id: header; width: parent.width; model: page.panel }

        AppLoadStatus {
            id: homeStatus
            y: 60
            width: 300
            visible: page.panel.homeState.kind !== LoadState.Loaded
            loadState: page.panel.homeState
            onRetry: page.panel.startHomeLoad()
        }
        PanelText {
            id: score
            y: 60
            visible: page.panel.hasHome
            text: page.control.score + (page.control.trendDeltaPoints === undefined
                                        ? " (no trend)" : " (" + page.control.trendDeltaPoints + ")")
        }
        PanelText {
            id: overview
            y: 80
            text: page.panel.home.hasLatestSession ? page.panel.home.latestSession.summary.overview : "none"
        }

        ListView {
            id: meetings
            y: 200
            width: 300; height: 300
            model: SessionListModel { panel: page.panel }
            delegate: PanelText {
                required property string id
                required property string title
                required property sessionSummary sessionSummary
                text: id + ": " + (title.length > 0 ? title : "untitled") + " " + sessionSummary.durationSeconds + " s"
            }
        }
        ListView {
            id: recent
            x: 320; y: 200
            width: 300; height: 300
            model: SessionListModel { panel: page.panel; limit: 5 }
            delegate: PanelText { required property string id; text: id }
        }
    }

    TestCase {
        name: "PanelPage"
        when: windowShown

        readonly property string homeBody: JSON.stringify({
            latest_session: { id: "m9", mode: "sales", summary: { overview: "Agreed on a pilot." } },
            session_count: 12,
            recent_performance: { sample_size: 3, metrics: {
                control: { score: 72, trend_delta_points: -4 },
                confidence: { score: 64 } } },
            sales_progress: { headline: "Up", points: [{ label: "Mon", value: 40 }, { label: "Tue", value: 55 }] },
            skill_profile: { strengths: [{ category: "DISCOVERY", call_count: 2 }] }
        })

        function sessionsBody(count) {
            const list = []
            for (let i = 1; i <= count; ++i)
                list.push({ id: "m" + i, title: i === 1 ? "Kick-off" : null, duration_seconds: 60 * i })
            return JSON.stringify(list)
        }

        function test_homeRecordsReadWhole() {
            rig.answer("GET", "/home", 200, homeBody)
            page.panel.startHomeLoad()
            tryCompare(page.panel.homeState, "kind", LoadState.Loaded)
            verify(!homeStatus.visible)
            compare(score.text, "72 (-4)")
            compare(overview.text, "Agreed on a pilot.")
            const home = page.panel.home
            compare(home.sessionCount, 12)
            compare(home.recentPerformance.confidence.trendDeltaPoints, undefined)
            compare(home.salesProgress.points.length, 2)
            compare(home.salesProgress.points[1].label, "Tue")
            compare(home.salesProgress.hasLatestCall, false)
            compare(home.skillProfile.strengths[0].category, "DISCOVERY")
            verify(home.hasSalesProgress)
        }

        function test_failureShowsAndRetryLoads() {
            rig.answer("GET", "/home", 500, JSON.stringify({ detail: "Home is down" }))
            page.panel.startHomeLoad()
            tryCompare(homeStatus, "failed", true)
            verify(homeStatus.visible)
            compare(findByName(homeStatus, "failureMessage").text, "Home is down")

            rig.answer("GET", "/home", 200, homeBody)
            mouseClick(findByName(homeStatus, "retryButton"))
            tryCompare(page.panel.homeState, "kind", LoadState.Loaded)
            verify(!homeStatus.visible)
        }

        function test_meetingsAsListModels() {
            rig.answer("GET", "/sessions", 200, sessionsBody(8))
            page.panel.startSessionsLoad(true)
            tryCompare(meetings, "count", 8)
            compare(recent.count, 5)
            // A list view makes its delegates when it next lays out, after the count moves.
            tryVerify(() => meetings.itemAtIndex(1) !== null)
            compare(meetings.itemAtIndex(0).text, "m1: Kick-off 60 s")
            compare(meetings.itemAtIndex(1).text, "m2: untitled 120 s")
            verify(page.panel.hasSessions)
            verify(page.panel.sessionsLoadedAt instanceof Date)
        }

        function test_navigationThroughRoutes() {
            const panel = page.panel
            panel.select(AppSection.Sessions)
            compare(panel.screenKey, "section-1")
            panel.direction = 1
            panel.push(PanelValues.sessionDetail("m3", true))
            compare(panel.screenKey, "detail-m3-true")
            compare(panel.path[0].kind, AppRoute.SessionDetail)
            compare(panel.path[0].sessionID, "m3")
            compare(panel.path[0].hasId, false)
            tryCompare(findByName(header, "backButton"), "visible", true)
            mouseClick(findByName(header, "backButton"))
            compare(panel.path.length, 0)
            compare(panel.direction, -1)
            compare(panel.screenKey, "section-1")
            compare(PanelValues.setupEditor("", "sales").key, "setup-new")
            compare(PanelValues.sessionModes[1].id, "coldcalling")
        }

        function findByName(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findByName(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
    }
}
