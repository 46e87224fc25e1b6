import QtQuick
import Cadro.Toolkit
import Cadro.Live
import Cadro.TestRig
import "../../../toolkit/gallery"

// The expanded live panel on both tabs, and the collapsed drop-down area with a dropped
// and a docked card, over staged live meetings.
Item {
    id: sheet
    width: 1240
    height: content.implicitHeight + 48

    DesktopRig { id: suggestions; state: DesktopRig.LiveMeeting }
    DesktopRig { id: summary; state: DesktopRig.LiveMeeting }
    DesktopRig { id: transcript; state: DesktopRig.LiveMeeting }
    DesktopRig { id: arrived; state: DesktopRig.LiveMeeting }

    // A second line and a third suggestion, the new ones' label gone, the panel open on `tab`.
    function expand(rig, tab) {
        rig.says(JSON.stringify({ type: "transcript", is_final: true, speaker: 2,
                                  text: "Budget is set for the pilot, we need sign-off from finance." }))
        rig.says(JSON.stringify({ type: "signal", id: "c", suggestion: "Offer a two-week pilot",
                                  context: "Finance wants proof first", display_variant: "action" }))
        rig.advance(3000)
        rig.live.expanded = true
        rig.live.tab = tab
    }

    Component.onCompleted: {
        expand(suggestions, LiveController.Suggestions)
        summary.says(JSON.stringify({ type: "summary", summary: {
            overview: "A pilot with the sales team is likely once finance signs off.",
            key_points: ["Budget is set", "Finance signs off"], next_steps: ["Send the pilot plan"] } }))
        expand(summary, LiveController.Summary)
        expand(transcript, LiveController.Summary)
    }

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Live panel"
            Specimen { name: "suggestions"; LivePanel { controller: suggestions.live; suggestionOpacity: 0.85 } }
            Specimen { name: "live summary"; LivePanel { controller: summary.live } }
            Specimen { name: "latest transcript"; LivePanel { controller: transcript.live } }
        }
        Section {
            title: "Collapsed"
            Specimen { name: "dropped and docked cards"; LiveDropdowns { controller: arrived.live } }
        }
    }
}
