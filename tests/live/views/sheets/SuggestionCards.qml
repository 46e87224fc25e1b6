import QtQuick
import Cadro.Toolkit
import Cadro.Live
import Cadro.LiveViewsTest
import "../../../toolkit/gallery"

// The suggestion card in its three styles and two variants, with fixture suggestions.
Item {
    id: sheet
    width: 940
    height: content.implicitHeight + 48

    readonly property var action: LiveViewsRig.sample("a", false, "Ask what a delayed rollout would cost them this quarter",
                                                      "", "They mentioned the board review twice", 754000)
    readonly property var wording: LiveViewsRig.sample("w", true, "Anchor on value",
                                                       "If we could cut onboarding to two weeks, would that change the timeline?",
                                                       "", 3723000)
    readonly property var bare: LiveViewsRig.sample("b", false, "Summarise the next steps", "", "", 59999)

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Drop"
            Specimen { name: "drop action"; SuggestionCard { signal: sheet.action; style: SuggestionCard.Drop; controller: LiveViewsRig.controller } }
            Specimen { name: "drop wording"; SuggestionCard { signal: sheet.wording; style: SuggestionCard.Drop; controller: LiveViewsRig.controller } }
            Specimen { name: "drop at 0.3 opacity"; SuggestionCard { signal: sheet.bare; style: SuggestionCard.Drop; surfaceOpacity: 0.3; controller: LiveViewsRig.controller } }
        }
        Section {
            title: "Docked"
            Specimen { name: "docked action"; SuggestionCard { signal: sheet.action; style: SuggestionCard.Docked; pinned: true; controller: LiveViewsRig.controller } }
            Specimen { name: "docked wording"; SuggestionCard { signal: sheet.wording; style: SuggestionCard.Docked; pinned: true; controller: LiveViewsRig.controller } }
        }
        Section {
            title: "Row"
            Specimen { name: "row action"; cellWidth: 520; SuggestionCard { width: 520; signal: sheet.action; style: SuggestionCard.Row; controller: LiveViewsRig.controller } }
            Specimen { name: "row pinned wording"; cellWidth: 520; SuggestionCard { width: 520; signal: sheet.wording; style: SuggestionCard.Row; pinned: true; controller: LiveViewsRig.controller } }
        }
    }
}
