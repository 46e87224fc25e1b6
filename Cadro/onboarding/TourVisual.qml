import QtQuick
import Cadro.Toolkit
import Cadro.Onboarding

// The illustration beside a tour page's text: the bar with a suggestion coming and going
// (page 0), the bar over a live summary (page 1), or the toolkit's pictures (page 2, and
// any other page: the practice picture), on a faint card with an accent glow at the top.
Rectangle {
    id: visual

    required property OnboardingModel model
    property int page: 0

    // The illustration's own measures: its height, and the widest a picture in it is drawn.
    implicitHeight: 330
    readonly property real pictureWidth: 360

    radius: PanelMetrics.radiusFloating
    color: Theme.fill
    border.width: PanelMetrics.hairline
    border.color: Theme.separator
    clip: true

    // The accent light falling from the middle of the top edge, painted once: nothing in
    // it changes while the page is shown.
    Canvas {
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const g = ctx.createRadialGradient(width / 2, 0, PanelMetrics.spacingL, width / 2, 0,
                                               visual.implicitHeight - PanelMetrics.spacingL)
            g.addColorStop(0, Theme.faded(Theme.accent, Theme.tintOpacity))
            g.addColorStop(1, Theme.faded(Theme.accent, Theme.clearOpacity))
            ctx.fillStyle = g
            ctx.fillRect(0, 0, width, height)
        }
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
    }

    // The mock-ups are drawn dark whatever the panel's appearance.
    GuidancePreview {
        objectName: "guidancePreview"
        Theme.dark: true
        visible: visual.page === 0
        model: visual.model
        y: PanelMetrics.gutter + PanelMetrics.spacingL
        x: PanelMetrics.spacingWide
        width: parent.width - 2 * PanelMetrics.spacingWide
    }
    SummaryPreview {
        objectName: "summaryPreview"
        Theme.dark: true
        visible: visual.page === 1
        sections: visual.page === 1 ? OnboardingFigures.tourSummarySections() : []
        y: PanelMetrics.gutter + PanelMetrics.spacingL
        x: PanelMetrics.spacingWide
        width: parent.width - 2 * PanelMetrics.spacingWide
    }
    Picture {
        objectName: "tourPicture"
        visible: visual.page >= 2 || visual.page < 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, visual.pictureWidth)
        height: parent.height
        source: !visible ? "" : visual.page === 2 ? ImageResource.tourDeepAnalysis : ImageResource.tourPracticeAI
    }
}
