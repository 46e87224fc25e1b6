import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// The tour's last page: what the raised close rate is worth a year and a month, beside
// two bars of the monthly revenue without and with Cadro. As the page comes, the boosted
// bar grows and the yearly figure rolls up from 0; the page is made anew (and the reveal
// replays) every time the tour comes to it.
RowLayout {
    id: page

    required property OnboardingModel model
    readonly property string currency: model.answers.currencyCode
    readonly property var figures: OnboardingFigures.uplift(model.answers)
    // What the reveal moves: the yearly figure on show and the boosted bar's height.
    property double yearly: 0
    property real barHeight: OnboardingFigures.upliftBarBase

    spacing: PanelMetrics.gutter + PanelMetrics.spacingM

    ColumnLayout {
        Layout.preferredWidth: PanelMetrics.pageColumnWidth
        Layout.maximumWidth: PanelMetrics.pageColumnWidth
        Layout.alignment: Qt.AlignTop
        spacing: 0

        Staggered {
            index: 0
            PanelText {
                objectName: "roiCounter"
                width: parent.width
                text: OnboardingFigures.tourCounter(4)
                textStyle: TextStyle.Heading
                color: Theme.quaternaryInk
            }
        }
        Staggered {
            index: 1
            Layout.topMargin: PanelMetrics.spacingL
            DeskTitle {
                objectName: "roiTitle"
                width: parent.width
                text: OnboardingCopy.text("roiTitle")
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Staggered {
            index: 1
            Layout.topMargin: PanelMetrics.spacingXs
            PanelText {
                width: parent.width
                text: OnboardingCopy.text("roiSubtitle")
                textStyle: TextStyle.Body
                color: Theme.quaternaryInk
                wrapMode: Text.Wrap
            }
        }
        Staggered {
            index: 2
            Layout.topMargin: PanelMetrics.gutter + PanelMetrics.spacingXs
            PanelText {
                width: parent.width
                text: OnboardingCopy.text("extraRevenueYear").toUpperCase()
                textStyle: TextStyle.Badge
                color: Theme.faintInk
            }
        }
        Staggered {
            index: 2
            Layout.topMargin: PanelMetrics.spacingXs
            PanelText {
                objectName: "roiYearly"
                width: parent.width
                text: OnboardingCopy.money(page.currency, Math.round(page.yearly))
                textStyle: TextStyle.Figure
                maximumLineCount: 1
                // One line in the column, shrunk down to half its size as the amount needs.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(font.pixelSize / 2)
                minimumPointSize: Math.floor(font.pointSize / 2)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Staggered {
            index: 3
            Layout.topMargin: PanelMetrics.spacingXs
            PanelText {
                objectName: "roiMonthly"
                width: parent.width
                text: OnboardingCopy.text("perMonthApprox",
                                          { amount: OnboardingCopy.money(page.currency, page.figures.monthlyExtra) })
                textStyle: TextStyle.Body
                color: Theme.quaternaryInk
                wrapMode: Text.Wrap
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        // It takes the rest of the row whatever its content: its cards span it, so an
        // implicit width read from them would only echo the width last given.
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        spacing: PanelMetrics.spacingL

        Staggered {
            index: 2
            Rectangle {
                objectName: "roiBars"
                width: parent.width
                implicitHeight: bars.implicitHeight + 2 * PanelMetrics.spacingWide
                radius: PanelMetrics.radiusXxl
                color: Theme.faded(Theme.accent, Theme.washOpacity)
                border.width: PanelMetrics.hairline
                border.color: Theme.faded(Theme.accent, Theme.edgeOpacity)

                RowLayout {
                    id: bars
                    x: PanelMetrics.spacingWide
                    y: PanelMetrics.spacingWide
                    width: parent.width - 2 * PanelMetrics.spacingWide
                    spacing: PanelMetrics.spacingXl

                    BarColumn {
                        objectName: "withoutBar"
                        figure: OnboardingCopy.money(page.currency, page.figures.baselineMonthly)
                        figureColor: Theme.quaternaryInk
                        barColor: Theme.hoverFill
                        slotHeight: OnboardingFigures.upliftBarBase
                        barHeight: OnboardingFigures.upliftBarBase
                        label: OnboardingCopy.text("withoutCadro")
                        labelColor: Theme.faintInk
                    }
                    BarColumn {
                        objectName: "withBar"
                        figure: OnboardingCopy.money(page.currency, page.figures.boostedMonthly)
                        figureColor: Theme.accent
                        barColor: Theme.selection
                        slotHeight: OnboardingFigures.upliftBarPeak
                        barHeight: page.barHeight
                        label: OnboardingCopy.text("withCadro")
                        labelColor: Theme.accent
                        labelWeight: CadroWeight.Semibold
                    }
                }
            }
        }
        Staggered {
            index: 4
            Rectangle {
                width: parent.width
                implicitHeight: boost.implicitHeight + 2 * PanelMetrics.spacingXl
                radius: PanelMetrics.radiusXl
                color: Theme.fill
                border.width: PanelMetrics.hairline
                border.color: Theme.separator

                RowLayout {
                    id: boost
                    x: PanelMetrics.spacingWide
                    y: PanelMetrics.spacingXl
                    width: parent.width - 2 * PanelMetrics.spacingWide
                    PanelText {
                        Layout.fillWidth: true
                        text: OnboardingCopy.text("closeRateBoost")
                        textStyle: TextStyle.Body
                        color: Theme.quaternaryInk
                    }
                    PanelText {
                        text: OnboardingCopy.text("conversionUplift")
                        textStyle: TextStyle.Subtitle
                        weight: CadroWeight.Bold
                        color: Theme.accent
                    }
                }
            }
        }
    }

    // A column of the bar card: the figure over its bar (top corners rounded) over the label.
    // The bar grows inside a slot of its full height, so that the card keeps its size while
    // the bar rises: the reveal repaints the bar and lays nothing out again on each frame.
    component BarColumn: ColumnLayout {
        id: column
        property string figure
        property color figureColor
        property color barColor
        property real slotHeight
        property real barHeight
        property string label
        property color labelColor
        property int labelWeight: CadroWeight.Regular
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignBottom
        spacing: PanelMetrics.spacingS

        PanelText {
            Layout.alignment: Qt.AlignHCenter
            text: column.figure
            textStyle: TextStyle.Caption
            weight: CadroWeight.Semibold
            color: column.figureColor
            Accessible.name: text
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: column.slotHeight
            clip: true
            Rectangle {
                objectName: "bar"
                width: parent.width
                y: parent.height - column.barHeight
                // The bottom corners run below the clip, so only the top ones show round.
                height: column.barHeight + radius
                radius: PanelMetrics.radiusM
                color: column.barColor
            }
        }
        PanelText {
            Layout.alignment: Qt.AlignHCenter
            text: column.label
            textStyle: TextStyle.Caption
            weight: column.labelWeight
            color: column.labelColor
        }
    }

    // Runs once, as the page comes: both start together, each after its own delay.
    ParallelAnimation {
        id: reveal
        SequentialAnimation {
            PauseAnimation { duration: OnboardingFigures.upliftBarDelay }
            NumberAnimation {
                target: page; property: "barHeight"; to: OnboardingFigures.upliftBarPeak
                duration: Theme.growSpring.duration; easing: Theme.growSpring.easing
            }
        }
        SequentialAnimation {
            PauseAnimation { duration: OnboardingFigures.upliftFigureDelay }
            NumberAnimation {
                target: page; property: "yearly"; to: page.figures.yearlyExtra
                duration: Theme.countSpring.duration; easing: Theme.countSpring.easing
            }
        }
    }
    // A snapshot or a test may show the end state at once.
    property bool animates: true
    Component.onCompleted: {
        if (animates) {
            reveal.start()
        } else {
            barHeight = OnboardingFigures.upliftBarPeak
            yearly = Qt.binding(() => figures.yearlyExtra)
        }
    }
}
