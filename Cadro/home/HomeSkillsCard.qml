import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Home

// The skills card, "Strengths & focus areas": the strengths and the skills to work on,
// side by side, or one above the other when text is set larger.
HomeCard {
    id: root

    property homeSkills card

    readonly property bool stacked: PanelMetrics.textScale > 1

    AppSectionTitle {
        Layout.fillWidth: true
        text: qsTr("Strengths & focus areas")
        trailing: root.card.periodLabel
    }

    GridLayout {
        objectName: "skillColumns"
        Layout.fillWidth: true
        columns: root.stacked ? 1 : 2
        columnSpacing: PanelMetrics.spacingXxl
        rowSpacing: PanelMetrics.scaled(14)

        SkillColumn {
            objectName: "strengths"
            symbol: "arrow.up.right"
            title: qsTr("Strengths")
            tone: HomeTone.Positive
            items: root.card.strengths
        }
        SkillColumn {
            objectName: "focusAreas"
            symbol: "scope"
            title: qsTr("Work on")
            tone: HomeTone.Caution
            items: root.card.focusAreas
        }
    }

    component SkillColumn: ColumnLayout {
        id: column

        property string symbol
        property string title
        property int tone
        property var items: []

        // Side by side, the two columns share the row equally whatever they hold: both grow
        // from the same width without limit, so neither column's content (an empty list's
        // short line) decides the split.
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        Layout.preferredWidth: 1
        Layout.maximumWidth: Number.POSITIVE_INFINITY
        Layout.alignment: Qt.AlignTop
        spacing: PanelMetrics.scaled(10)

        RowLayout {
            spacing: PanelMetrics.spacingXs
            Symbol {
                name: column.symbol
                size: PanelMetrics.inlineSymbolSize
                color: heading.color
            }
            HomeToneText {
                id: heading
                text: column.title
                tone: column.tone
                textStyle: TextStyle.Footnote
                weight: CadroWeight.Semibold
            }
        }
        PanelText {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            visible: column.items.length === 0
            text: qsTr("Nothing yet")
            textStyle: TextStyle.Footnote
            color: Theme.quaternaryInk
        }
        Repeater {
            model: column.items
            delegate: ColumnLayout {
                id: item

                required property homeSkillItem modelData

                Layout.fillWidth: true
                spacing: PanelMetrics.spacingHair

                RowLayout {
                    Layout.fillWidth: true
                    spacing: PanelMetrics.spacingS

                    PanelText {
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        Layout.fillWidth: true
                        text: item.modelData.label
                        textStyle: TextStyle.Body
                        weight: CadroWeight.Semibold
                        wrapMode: Text.Wrap
                    }
                    PanelText {
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        Layout.alignment: Qt.AlignTop
                        text: item.modelData.countText
                        textStyle: TextStyle.Caption
                        weight: CadroWeight.Medium
                        color: Theme.quaternaryInk

                        HoverHandler { id: countHover }
                        PanelToolTip {
                            visible: countHover.hovered
                            text: qsTr("Calls where this showed up")
                        }
                    }
                }
                PanelText {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Layout.fillWidth: true
                    visible: item.modelData.example.length > 0
                    text: item.modelData.example
                    textStyle: TextStyle.Caption
                    lineHeightMultiple: PanelMetrics.cardLineHeight
                    color: Theme.tertiaryInk
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight

                    HoverHandler { id: exampleHover }
                    PanelToolTip {
                        visible: exampleHover.hovered
                        text: item.modelData.example
                    }
                }
            }
        }
    }
}
