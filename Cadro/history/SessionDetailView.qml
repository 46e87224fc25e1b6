import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.History

// The page of one past meeting: its title, mode and time, the stored summary, the call
// journey, its suggestions with their votes and the call feedback card, and a footer
// that deletes the meeting or copies its summary. Everything comes from the page's own
// SessionDetailModel, made here and gone with the page, except the
// delete: that runs as on the meetings page (SessionDeletion), and the panel model leaves
// the page once its meeting is gone. Opened to
// review the call (the live bar's "Open summary"), it highlights the feedback card and
// scrolls to it once the card is there.
AppPage {
    id: root

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller

    SessionDetailModel {
        id: detailModel
        panel: root.model
        desktop: root.controller
        route: root.page.route
    }

    readonly property SessionDetailModel detail: detailModel
    readonly property bool review: page.route.review
    readonly property sessionSummary session: detail.detail.session

    scrollTo: review && detail.state.kind === LoadState.Loaded && detail.showsFeedback ? "review" : undefined
    Component.onCompleted: detail.startLoad()

    SessionDeletion {
        id: deletion
        desktop: root.controller
    }

    AppLoadStatus {
        objectName: "loadStatus"
        Layout.fillWidth: true
        visible: !root.detail.hasDetail
        loadState: root.detail.state
        onRetry: root.detail.startLoad()
    }

    ColumnLayout {
        objectName: "content"
        Layout.fillWidth: true
        visible: root.detail.hasDetail
        spacing: PanelMetrics.spacingWindow

        ColumnLayout {
            objectName: "header"
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingM
            DeskTitle {
                objectName: "title"
                Layout.fillWidth: true
                text: root.detail.title
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: PanelMetrics.spacingM
                ModeChip { objectName: "mode"; mode: root.session.mode }
                PanelText {
                    objectName: "meta"
                    Layout.fillWidth: true
                    text: root.detail.metaLine
                    textStyle: TextStyle.Footnote
                    color: Theme.tertiaryInk
                    elide: Text.ElideRight
                }
            }
        }

        PanelText {
            objectName: "deleteError"
            Layout.fillWidth: true
            visible: deletion.deleteError.length > 0
            text: deletion.deleteError
            textStyle: TextStyle.Footnote
            color: Theme.warning
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        ColumnLayout {
            objectName: "overview"
            Layout.fillWidth: true
            visible: root.session.hasSummary && root.session.summary.overview.length > 0
            spacing: PanelMetrics.spacingM
            AppSectionTitle { Layout.fillWidth: true; text: qsTr("Overview") }
            PanelText {
                Layout.fillWidth: true
                text: root.session.summary.overview
                textStyle: TextStyle.Body
                lineHeightMultiple: PanelMetrics.proseLineHeight
                color: Theme.secondaryInk
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Repeater {
            model: root.detail.summarySections
            ColumnLayout {
                required property summarySection modelData
                objectName: "section-" + modelData.title
                Layout.fillWidth: true
                spacing: PanelMetrics.spacingM
                AppSectionTitle { Layout.fillWidth: true; text: modelData.title }
                BulletList { Layout.fillWidth: true; items: modelData.items }
            }
        }

        JourneyCard {
            objectName: "journey"
            Layout.fillWidth: true
            visible: root.detail.showsJourney
            journey: root.detail.detail.journeyAnalytics
        }

        ColumnLayout {
            objectName: "suggestions"
            Layout.fillWidth: true
            visible: root.detail.detail.historySignals.length > 0
            spacing: PanelMetrics.spacingM
            AppSectionTitle {
                Layout.fillWidth: true
                text: qsTr("Suggestions")
                trailing: String(root.detail.detail.historySignals.length)
            }
            Repeater {
                model: root.detail.detail.historySignals
                SuggestionVoteRow {
                    required property historySignal modelData
                    objectName: "row-" + modelData.id
                    Layout.fillWidth: true
                    signal: modelData
                    detail: root.detail
                }
            }
        }

        FeedbackCard {
            objectName: "review"
            Layout.fillWidth: true
            visible: root.detail.showsFeedback
            detail: root.detail
            highlighted: root.review
        }
    }

    footer: [
        DeskButton {
            objectName: "delete"
            title: qsTr("Delete")
            kind: DeskButton.Secondary
            enabled: root.detail.hasDetail && !deletion.deleting
            onClicked: deletion.remove(root.session)
        },
        KeyHint {
            keys: ["Esc"]
            label: qsTr("back")
        }
    ]
    footerEnd: [
        DeskButton {
            objectName: "copy"
            title: root.detail.copied ? qsTr("Copied") : qsTr("Copy summary")
            enabled: root.detail.hasDetail
            onClicked: root.detail.copySummary()
        }
    ]
}
