import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// What four months look like without and with live coaching: the projection chart beside
// two figure cards that count up, and a disclaimer.
PanelStep {
    id: page

    // The page's own measures: the dash that keys the uplift line, and the column of cards.
    readonly property real keyDashWidth: 18
    readonly property real cardsWidth: 250

    required property OnboardingModel model
    readonly property string currency: model.answers.currencyCode
    readonly property var figures: OnboardingFigures.potential(model.answers)

    Staggered {
        index: 0
        DeskTitle {
            width: parent.width
            text: OnboardingCopy.text("potentialTitle")
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: PanelMetrics.spacingWide
        spacing: PanelMetrics.spacingXl

        Item {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            implicitHeight: chartAppear.implicitHeight

            Staggered {
                id: chartAppear
                width: parent.width
                index: 1

                Rectangle {
                    width: parent.width
                    implicitHeight: chartColumn.implicitHeight + 2 * PanelMetrics.spacingXl
                    radius: PanelMetrics.radiusFloating
                    color: Theme.fill
                    border.width: PanelMetrics.hairline
                    border.color: Theme.separator

                    ColumnLayout {
                        id: chartColumn
                        x: PanelMetrics.spacingXl
                        y: PanelMetrics.spacingXl
                        width: parent.width - 2 * PanelMetrics.spacingXl
                        spacing: PanelMetrics.spacingS

                        ProjectionChart {
                            objectName: "projectionChart"
                            Layout.fillWidth: true
                            Layout.preferredHeight: implicitHeight
                            boostedTotal: page.figures.fourMonthBoosted
                            baselineTotal: page.figures.fourMonthBaseline
                            currency: page.currency
                        }
                        RowLayout {
                            Layout.alignment: Qt.AlignHCenter
                            spacing: PanelMetrics.spacingM
                            Rectangle {
                                implicitWidth: page.keyDashWidth
                                implicitHeight: PanelMetrics.trackHeight
                                radius: height / 2
                                color: Theme.accent
                            }
                            PanelText {
                                text: OnboardingCopy.text("withUplift")
                                textStyle: TextStyle.Caption
                                color: Theme.accent
                            }
                        }
                    }
                }
            }
        }

        Item {
            Layout.preferredWidth: page.cardsWidth
            Layout.alignment: Qt.AlignVCenter
            implicitHeight: cardsAppear.implicitHeight

            Staggered {
                id: cardsAppear
                width: parent.width
                index: 2

                ColumnLayout {
                    width: parent.width
                    spacing: PanelMetrics.spacingXl

                    StatCard {
                        objectName: "withoutCard"
                        Layout.fillWidth: true
                        label: OnboardingCopy.text("withoutCadro")
                        value: page.figures.fourMonthBaseline
                        currency: page.currency
                        caption: OnboardingCopy.text("nextFourMonths")
                    }
                    StatCard {
                        objectName: "withCard"
                        Layout.fillWidth: true
                        label: OnboardingCopy.text("withCadro")
                        value: page.figures.fourMonthBoosted
                        currency: page.currency
                        caption: OnboardingFigures.gainCaption(page.figures, page.currency)
                        accent: true
                    }
                }
            }
        }
    }

    Staggered {
        index: 3
        Layout.topMargin: PanelMetrics.spacingWide

        PanelText {
            width: parent.width
            text: OnboardingCopy.text("projectionDisclaimer")
            textStyle: TextStyle.Caption
            color: Theme.faintInk
            wrapMode: Text.Wrap
        }
    }

    footer: ContinueFooter {
        titleKey: "letsDoThis"
        onClicked: page.model.advance()
    }
}
