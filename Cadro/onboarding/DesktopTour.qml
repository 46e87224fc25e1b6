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

    required property OnboardingModel model
    required property int page
    readonly property bool textPage: OnboardingFigures.isTourTextPage(page)

    RowLayout {
        visible: tour.textPage
        Layout.fillWidth: true
        spacing: PanelMetrics.gutter + PanelMetrics.spacingM

        ColumnLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: 300
            Layout.maximumWidth: 300
            Layout.alignment: Qt.AlignTop
            spacing: 0

            Staggered {
                index: 0
                PanelText {
                    objectName: "tourCounter"
                    width: parent.width
                    text: OnboardingFigures.tourCounter(tour.page)
                    textStyle: TextStyle.Heading
                    tracking: 1.4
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

                            RowLayout {
                                width: parent.width
                                spacing: PanelMetrics.spacingM

                                Rectangle {
                                    Layout.alignment: Qt.AlignTop
                                    Layout.topMargin: PanelMetrics.spacingS
                                    implicitWidth: 5
                                    implicitHeight: 5
                                    radius: width / 2
                                    color: Theme.accent
                                }
                                PanelText {
                                    Layout.fillWidth: true
                                    text: bullet.modelData
                                    textStyle: TextStyle.Body
                                    lineHeightMultiple: 1.4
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

            // The illustrations come with their own issue: until then the pictures of
            // pages 2 and 3, and a plain card for the two mock-ups.
            Staggered {
                id: visualAppear
                width: parent.width
                index: 1

                Rectangle {
                    objectName: "tourVisual"
                    width: parent.width
                    implicitHeight: 330
                    radius: PanelMetrics.radiusXxxl
                    color: Theme.fill
                    border.width: 1
                    border.color: Theme.separator
                    clip: true

                    Image {
                        anchors.fill: parent
                        anchors.margins: PanelMetrics.spacingXl
                        fillMode: Image.PreserveAspectFit
                        visible: tour.page >= 2
                        source: tour.page === 2 ? ImageResource.tourDeepAnalysis
                              : tour.page === 3 ? ImageResource.tourPracticeAI : ""
                    }
                }
            }
        }
    }

    // The revenue uplift page comes with its own issue.
    Staggered {
        visible: !tour.textPage
        index: 0
        DeskTitle {
            objectName: "tourUpliftTitle"
            width: parent.width
            text: OnboardingCopy.text("roiTitle")
            Accessible.role: Accessible.StaticText
            Accessible.name: text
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
                    width: 7
                    height: 7
                    radius: width / 2
                    // 0 passed, 1 current, 2 ahead.
                    color: dot === 1 ? Theme.accent : dot === 0 ? Theme.quaternaryInk : Theme.separator
                }
            }
        },
        Item { Layout.fillWidth: true },
        KeyHint { keys: ["←", "→"]; label: "browse" },
        DeskButton {
            objectName: "tourButton"
            kind: DeskButton.Primary
            title: OnboardingFigures.tourButtonTitle(tour.page, tour.model.hasRoute)
            onClicked: tour.model.nextTourPage()
        }
    ]
}
