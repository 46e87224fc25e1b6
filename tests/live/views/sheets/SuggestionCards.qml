import QtQuick
import Cadro.Toolkit
import Cadro.Live
import Cadro.TestRig
import "../../../toolkit/gallery"

// The suggestion card in its three styles and two variants, with fixture suggestions.
Item {
    id: sheet
    width: 940
    height: content.implicitHeight + 48

    DesktopRig { id: rig; state: DesktopRig.SignedIn }

    readonly property var action: rig.sample("a", false, "Ask what a delayed rollout would cost them this quarter",
                                             "", "They mentioned the board review twice", 754000)
    readonly property var wording: rig.sample("w", true, "Anchor on value",
                                              "If we could cut onboarding to two weeks, would that change the timeline?",
                                              "", 3723000)
    readonly property var bare: rig.sample("b", false, "Summarise the next steps", "", "", 59999)

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Drop"
            Specimen { name: "drop action"; SuggestionCard { signal: sheet.action; style: SuggestionCard.Drop; controller: rig.live } }
            Specimen { name: "drop wording"; SuggestionCard { signal: sheet.wording; style: SuggestionCard.Drop; controller: rig.live } }
            Specimen { name: "drop at 0.3 opacity"; SuggestionCard { signal: sheet.bare; style: SuggestionCard.Drop; surfaceOpacity: 0.3; controller: rig.live } }
        }
        Section {
            title: "Docked"
            Specimen { name: "docked action"; SuggestionCard { signal: sheet.action; style: SuggestionCard.Docked; pinned: true; controller: rig.live } }
            Specimen { name: "docked wording"; SuggestionCard { signal: sheet.wording; style: SuggestionCard.Docked; pinned: true; controller: rig.live } }
        }
        Section {
            title: "Row"
            Specimen { name: "row action"; cellWidth: 520; SuggestionCard { width: 520; signal: sheet.action; style: SuggestionCard.Row; controller: rig.live } }
            Specimen { name: "row pinned wording"; cellWidth: 520; SuggestionCard { width: 520; signal: sheet.wording; style: SuggestionCard.Row; pinned: true; controller: rig.live } }
        }
    }
}
