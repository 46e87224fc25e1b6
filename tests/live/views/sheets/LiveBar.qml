import QtQuick
import Cadro.Toolkit
import Cadro.Live
import Cadro.TestRig
import "../../../toolkit/gallery"

// The live bar in each of its rows, on the bar's surface, over meetings staged in each
// phase.
Item {
    id: sheet
    width: 760
    height: content.implicitHeight + 48

    DesktopRig { id: connecting; state: DesktopRig.Connecting }
    DesktopRig { id: live; state: DesktopRig.LiveMeeting }
    DesktopRig { id: arrived; state: DesktopRig.LiveMeeting }
    DesktopRig { id: confirming; state: DesktopRig.LiveMeeting }
    DesktopRig { id: ending; state: DesktopRig.Ending }
    DesktopRig { id: ended; state: DesktopRig.Ended }
    DesktopRig { id: cancelled; state: DesktopRig.Cancelled }
    DesktopRig { id: failed; state: DesktopRig.Failed }

    // Past the new suggestion's label; the end waiting for its second press.
    Component.onCompleted: {
        live.advance(3000)
        confirming.advance(3000)
        confirming.live.requestEnd()
    }

    component BarSpecimen: Specimen {
        id: specimen
        property DesktopRig rig
        cellWidth: 700
        PanelSurface {
            width: Math.max(300, bar.implicitWidth + 20)
            height: 52
            radius: 26
            LiveBarContent {
                id: bar
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                controller: specimen.rig.live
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
            BarSpecimen { name: "connecting"; rig: connecting }
            BarSpecimen { name: "live"; rig: live }
            BarSpecimen { name: "live with a new suggestion"; rig: arrived }
            BarSpecimen { name: "end confirmation"; rig: confirming }
            BarSpecimen { name: "ending"; rig: ending }
            BarSpecimen { name: "complete"; rig: ended }
            BarSpecimen { name: "cancelled"; rig: cancelled }
            BarSpecimen { name: "failed after the call was saved"; rig: failed }
            Specimen { name: "environment badge"; EnvironmentBadge { label: "LOCAL"; toolTip: "Connected to http://127.0.0.1:8010" } }
        }
    }
}
