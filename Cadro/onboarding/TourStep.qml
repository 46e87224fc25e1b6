import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// One page of the feature tour: on pages 0 to 3 the counter, title and bullets beside the
// page's illustration; on page 4 the revenue uplift. The footer shows the five pages as
// dots and the button that turns the page (or leaves the tour from the last one). The
// page is fixed when the view is made: the panel makes a new view for every page.
PanelStep {
    id: tour

    // The bullet of a text page's lines, this page's own.
    readonly property real bulletSide: 5

    required property OnboardingModel model
    required property int page
    readonly property bool textPage: OnboardingFigures.isTourTextPage(page)

    RowLayout {
        visible: tour.textPage
        Layout.fillWidth: true
        spacing: PanelMetrics.gutter + PanelMetrics.spacingM

        ColumnLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: PanelMetrics.pageColumnWidth
            Layout.maximumWidth: PanelMetrics.pageColumnWidth
            Layout.alignment: Qt.AlignTop
            spacing: 0

            Staggered {
                index: 0
                PanelText {
                    objectName: "tourCounter"
                    width: parent.width
                    text: OnboardingFigures.tourCounter(tour.page)
                    textStyle: TextStyle.Heading
                    color: Theme.quaternaryInk
                }
            }
            Staggered {
                index: 1
                Layout.topMargin: PanelMetrics.spacingL
                DeskTitle {
                    objectName: "tourTitle"
                    width: parent.width
                    text: OnboardingFigures.tourTitle(tour.page)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: PanelMetrics.spacingWide
                spacing: PanelMetrics.spacingM

                Repeater {
                    model: OnboardingFigures.tourBullets(tour.page)

                    Item {
                        id: bullet
                        required property int index
                        required property string modelData
                        Layout.fillWidth: true
                        implicitHeight: bulletAppear.implicitHeight

                        Staggered {
                            id: bulletAppear
                            width: parent.width
                            index: bullet.index + 2

                            // Placed by hand, not by a layout: the text's height follows its
                            // wrapping at the width it is given, which a row layout would
                            // measure before the wrap and then chase in a polish loop.
                            Item {
                                width: parent.width
                                implicitHeight: Math.max(line.implicitHeight, dot.y + dot.height)

                                Rectangle {
                                    id: dot
                                    y: PanelMetrics.spacingS
                                    width: tour.bulletSide
                                    height: width
                                    radius: width / 2
                                    color: Theme.accent
                                }
                                PanelText {
                                    id: line
                                    x: dot.width + PanelMetrics.spacingM
                                    width: parent.width - x
                                    text: bullet.modelData
                                    textStyle: TextStyle.Body
                                    lineHeightMultiple: PanelMetrics.proseLineHeight
                                    color: Theme.secondaryInk
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            implicitHeight: visualAppear.implicitHeight

            Staggered {
                id: visualAppear
                width: parent.width
                index: 1

                TourVisual {
                    objectName: "tourVisual"
                    width: parent.width
                    model: tour.model
                    page: tour.page
                }
            }
        }
    }

    Loader {
        Layout.fillWidth: true
        active: !tour.textPage
        visible: active
        sourceComponent: RoiStep {
            objectName: "tourUplift"
            model: tour.model
        }
    }

    footer: [
        Row {
            objectName: "tourDots"
            spacing: PanelMetrics.spacingS
            Repeater {
                model: 5
                Rectangle {
                    required property int index
                    readonly property int dot: OnboardingFigures.tourDot(index, tour.page)
                    width: PanelMetrics.pageDot
                    height: PanelMetrics.pageDot
                    radius: width / 2
                    // 0 passed, 1 current, 2 ahead.
                    color: dot === 1 ? Theme.accent : dot === 0 ? Theme.quaternaryInk : Theme.separator
                }
            }
        }
    ]
    footerEnd: [
        KeyHint { keys: ["←", "→"]; label: "browse" },
        DeskButton {
            objectName: "tourButton"
            kind: DeskButton.Primary
            title: OnboardingFigures.tourButtonTitle(tour.page, tour.model.hasRoute)
            onClicked: tour.model.nextTourPage()
        }
    ]
}
