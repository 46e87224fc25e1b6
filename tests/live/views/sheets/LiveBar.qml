import QtQuick
import Cadro.Toolkit
import Cadro.Live
import Cadro.LiveViewsTest
import "../../../toolkit/gallery"

// The live bar in each of its rows, on the bar's surface, over sessions the fixture rig
// drives into each phase.
Item {
    id: sheet
    width: 760
    height: content.implicitHeight + 48

    component BarSpecimen: Specimen {
        id: specimen
        property string phase
        cellWidth: 700
        PanelSurface {
            width: Math.max(300, bar.implicitWidth + 20)
            height: 52
            radius: 26
            LiveBarContent {
                id: bar
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                controller: LiveViewsRig.controllerIn(specimen.phase)
            }
        }
    }

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Live bar"
            BarSpecimen { name: "connecting"; phase: "connecting" }
            BarSpecimen { name: "live"; phase: "live" }
            BarSpecimen { name: "live with a new suggestion"; phase: "flash" }
            BarSpecimen { name: "end confirmation"; phase: "confirm" }
            BarSpecimen { name: "ending"; phase: "ending" }
            BarSpecimen { name: "complete"; phase: "complete" }
            BarSpecimen { name: "cancelled"; phase: "cancelled" }
            BarSpecimen { name: "failed after the call was saved"; phase: "failed" }
            Specimen { name: "environment badge"; EnvironmentBadge { label: "LOCAL"; toolTip: "Connected to http://127.0.0.1:8010" } }
        }
    }
}
