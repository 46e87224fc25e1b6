import QtQuick
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.PanelView
import Cadro.History
import Cadro.TestRig
import "../../toolkit/gallery"

// A meeting's page in the main panel over staged desktops, shown whole: every section
// (summary lists, call journey, suggestions with a stored and a new vote, the feedback
// card), the same page opened to review the call, and the feedback card once saved and
// after a failed submit. The sheet is drawn once every page has loaded and both cards
// have their answer.
Item {
    id: sheet
    width: 1800
    height: content.implicitHeight + 48

    DesktopRig { id: plain; state: DesktopRig.SignedIn }
    DesktopRig { id: reviewing; state: DesktopRig.SignedIn }
    DesktopRig { id: saving; state: DesktopRig.SignedIn }
    DesktopRig { id: failing; state: DesktopRig.SignedIn }

    readonly property string meeting: JSON.stringify({
        id: "m1", mode: "sales", title: "Acme renewal with the operations team",
        started_at: new Date(Date.now() - 2 * 3600 * 1000).toISOString(), duration_seconds: 1530,
        summary: {
            overview: "Acme wants to onboard forty new hires before April and has outgrown its spreadsheets; the CFO decides on the budget.",
            key_points: ["Forty hires before April", "About a day a week goes into spreadsheets"],
            decisions: ["Meet again next Tuesday"],
            open_questions: ["How much budget can the CFO free up this year?"],
            next_steps: ["Send a one-page ROI for Priya", "Send the invite for Tuesday"]
        },
        journey_analytics: {
            headline: "From a vague interest to an agreed pilot", progress_made_pct: 62,
            start_position: "Curious", actual_end_position: "Pilot agreed",
            strong_moves: ["Tied the pilot to the April deadline"],
            missed_opportunities: ["Never asked who owns the budget", "Skipped the competitor question"]
        },
        signals: [
            { id: "s1", suggestion: "Ask what happens if April slips.", context: "They named a hard deadline", vote: "up" },
            { id: "s2", suggestion: "Quantify the hours lost to spreadsheets each week before you talk price.",
              context: "", vote: "down" },
            { id: "s3", suggestion: "Confirm who signs off on the budget.", context: "The CFO came up twice" }
        ]
    })
    readonly property string catalogue: JSON.stringify({
        feedback_quality_options: [{ id: "great", label: "Very useful" }, { id: "ok", label: "Somewhat useful" },
                                   { id: "poor", label: "Not useful" }],
        feedback_outcomes_by_mode: { "default": [{ id: "next", label: "Next meeting booked" }, { id: "won", label: "Won" },
                                                 { id: "lost", label: "Lost" }, { id: "open", label: "Still open" }] }
    })

    // Every request answered and both submits settled (see the snapshot tool).
    function isReady() {
        return [plain, reviewing, saving, failing].every(rig => rig.networkIdle())
            && [plain, reviewing].every(rig => rig.requestCount("GET", "/setup-options") > 0)
            && [savedCard, failedCard].every(card => card.settled)
    }

    function serve(rig) {
        rig.answer("GET", "/sessions/m1", 200, sheet.meeting)
        // Twice: whichever of the desktop's requests comes first takes one.
        rig.answer("GET", "/setup-options", 200, sheet.catalogue)
        rig.answer("GET", "/setup-options", 200, sheet.catalogue)
    }

    component Page: Specimen {
        id: specimen
        property DesktopRig rig
        property bool review: false
        Loader {
            id: loader
            active: false
            x: 16
            y: 8
            // The whole page, not its 500-high scroll area.
            PanelMetrics.capsPageHeight: false
            sourceComponent: AppPanelView {
                model: specimen.rig.desktop.appPanel
                controller: specimen.rig.desktop
                offeredWidth: 560
            }
        }
        Item { y: loader.height + 8; width: loader.width + 32; height: 16 }
        Component.onCompleted: {
            sheet.serve(specimen.rig)
            specimen.rig.desktop.openApp(AppSection.Sessions)
            specimen.rig.desktop.appPanel.push(PanelValues.sessionDetail("m1", specimen.review))
            loader.active = true
        }
    }

    Component {
        id: detailModel
        SessionDetailModel {}
    }

    // The feedback card alone over a model of its own, submitted once its choices arrive
    // with the service's answer `status` and `body`.
    component Card: Specimen {
        id: card
        property DesktopRig rig
        property bool skip: true
        property int status: 200
        property string body: "{}"
        property SessionDetailModel model: null
        readonly property bool settled: model !== null
            && (model.feedback.kind === FeedbackState.Saved || model.feedback.kind === FeedbackState.Failed)
        Loader {
            active: card.model !== null
            sourceComponent: FeedbackCard {
                width: 500
                detail: card.model
            }
        }
        Connections {
            target: card.model
            function onOptionsChanged() {
                if (!card.skip) {
                    card.model.chooseQuality("great")
                    card.model.chooseOutcome("won")
                }
                card.model.startSubmit(card.skip)
            }
        }
        Component.onCompleted: {
            sheet.serve(card.rig)
            card.rig.answer("POST", "/sessions/m1/feedback", card.status, card.body)
            card.model = detailModel.createObject(card, { panel: card.rig.desktop.appPanel, desktop: card.rig.desktop,
                                                          route: PanelValues.sessionDetail("m1", false) })
            card.model.startLoad()
        }
    }

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "A meeting's page, and its feedback card once sent"
            Row {
                spacing: 40
                Page { name: "every section"; rig: plain }
                Page { name: "opened to review the call"; rig: reviewing; review: true }
                Column {
                    spacing: 40
                    Card { id: savedCard; name: "saved after Skip"; rig: saving }
                    Card {
                        id: failedCard
                        name: "both choices, the service busy"
                        rig: failing
                        skip: false
                        status: 503
                        body: JSON.stringify({ detail: "The service is busy. Try again in a minute." })
                    }
                }
            }
        }
    }
}
