import QtQuick
import Cadro.Toolkit
import Cadro.Live
import Cadro.LiveViewsTest
import "../../../toolkit/gallery"

// The expanded live panel on both tabs, and the collapsed drop-down area with a dropped
// and a docked card, over live sessions of the fixture rig.
Item {
    id: sheet
    width: 1240
    height: content.implicitHeight + 48

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Live panel"
            Specimen { name: "suggestions"; LivePanel { controller: LiveViewsRig.controllerIn("expanded"); suggestionOpacity: 0.85 } }
            Specimen { name: "live summary"; LivePanel { controller: LiveViewsRig.controllerIn("expandedSummary") } }
            Specimen { name: "latest transcript"; LivePanel { controller: LiveViewsRig.controllerIn("expandedTranscript") } }
        }
        Section {
            title: "Collapsed"
            Specimen { name: "dropped and docked cards"; LiveDropdowns { controller: LiveViewsRig.controllerIn("flash") } }
        }
    }
}
