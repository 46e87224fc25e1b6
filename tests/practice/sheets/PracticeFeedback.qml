import QtQuick
import Cadro.Toolkit
import Cadro.Practice
import Cadro.PracticePages
import Cadro.TestRig
import "../../toolkit/gallery"

// The practice feedback page, whole and with only a phrase, over practices run to their
// feedback on the fake service.
Item {
    id: sheet
    width: 1200
    height: content.implicitHeight + 48

    DesktopRig { id: whole; state: DesktopRig.SignedIn }
    DesktopRig { id: phraseOnly; state: DesktopRig.SignedIn }

    component Feedback: Specimen {
        id: specimen
        property DesktopRig rig
        property var feedback
        Loader {
            id: loader
            active: false
            sourceComponent: PracticeFeedbackPage {
                width: 520
                practice: specimen.rig.practice
            }
        }
        Component.onCompleted: {
            const rig = specimen.rig
            rig.answer("GET", "/practice/scenarios", 200,
                       JSON.stringify([{ id: "a", title: "Cold call", description: "", user_defined: false }]))
            rig.answer("GET", "/practice/personalities", 200, "[]")
            rig.answer("GET", "/practice/voices", 200, "{}")
            if (rig.loadPractice() && rig.runPracticeToFeedback(JSON.stringify(specimen.feedback)))
                loader.active = true
        }
    }

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Practice feedback"
            Feedback {
                name: "went well, try next, phrase"
                rig: whole
                feedback: ({
                    went_well: ["You opened with a clear agenda and asked about their timeline early.",
                                "Good recovery after the pricing objection."],
                    try_next: ["Ask what budget they have set aside before naming a price.",
                               "Summarise the next step before the call ends."],
                    suggested_phrase: "If we could start with one team this quarter, would that make the budget conversation easier?"
                })
            }
            Feedback {
                name: "only a phrase"
                rig: phraseOnly
                feedback: ({ went_well: [], try_next: [], suggested_phrase: "What would success look like for you?" })
            }
        }
    }
}
