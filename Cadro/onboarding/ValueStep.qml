import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// The value statement between the questions and the figures: an overline, a title whose
// last words are in the accent, and what live coaching does, one line per item.
PanelStep {
    id: page

    required property OnboardingModel model

    Staggered {
        index: 0
        PanelText {
            width: parent.width
            text: OnboardingCopy.text("realtimeOverline").toUpperCase()
            textStyle: TextStyle.Heading
            tracking: 1.4
            color: Theme.accent
        }
    }
    Staggered {
        index: 1
        PanelText {
            width: parent.width
            topPadding: PanelMetrics.spacingL
            textFormat: Text.StyledText
            text: OnboardingCopy.twoTone(OnboardingCopy.text("realtimeTitle").replace(/\n/g, " "),
                                         OnboardingCopy.text("realtimeAccent"), Theme.accent)
            textStyle: TextStyle.Title
            weight: CadroWeight.Bold
            tracking: -0.4
            wrapMode: Text.Wrap
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: PanelMetrics.spacingXl + PanelMetrics.spacingS
        spacing: PanelMetrics.spacingM

        Repeater {
            model: OnboardingCopy.pieces("realtimeLines")

            Item {
                id: line
                required property int index
                required property string modelData
                Layout.fillWidth: true
                implicitHeight: appear.implicitHeight

                // Staggered after the overline and the title.
                Staggered {
                    id: appear
                    width: parent.width
                    index: line.index + 2

                    RowLayout {
                        width: parent.width
                        spacing: PanelMetrics.spacingM

                        Symbol {
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: PanelMetrics.spacingXs
                            name: "checkmark"
                            size: PanelMetrics.smallSymbolSize
                            color: Theme.accent
                        }
                        PanelText {
                            Layout.fillWidth: true
                            text: line.modelData
                            textStyle: TextStyle.Callout
                            weight: CadroWeight.Regular
                            color: Theme.secondaryInk
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }

    footer: ContinueFooter {
        onClicked: page.model.advance()
    }
}
