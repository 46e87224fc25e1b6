import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.Home

// The home page: the greeting, then the cards of the home data (or the loading
// placeholder, or the failure of the first load), and a footer to the meetings and to a
// sales call. Everything it shows and does is the dashboard's; the page only tells it
// when it is on screen.
AppPage {
    id: root

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller

    readonly property HomeModel dashboard: dashboard

    HomeModel {
        id: dashboard
        desktop: root.controller
        onScreen: root.visible
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingXxl

        DeskTitle {
            objectName: "greeting"
            Layout.fillWidth: true
            text: dashboard.greeting
            size: Theme.styleSize(TextStyle.Title)
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        HomeSkeleton {
            objectName: "homeSkeleton"
            Layout.fillWidth: true
            visible: dashboard.body === HomeModel.Skeleton
        }

        HomeReviewPrompt {
            objectName: "reviewPrompt"
            Layout.fillWidth: true
            visible: dashboard.body === HomeModel.Cards && dashboard.showsReviewPrompt
            title: dashboard.reviewTitle
            onClicked: dashboard.openReview()
        }
        HomeThreeCCard {
            objectName: "threeCCard"
            Layout.fillWidth: true
            visible: dashboard.body === HomeModel.Cards
            card: dashboard.threeC
        }
        HomeSalesCard {
            objectName: "salesCard"
            Layout.fillWidth: true
            visible: dashboard.body === HomeModel.Cards
            card: dashboard.sales
        }
        HomeSkillsCard {
            objectName: "skillsCard"
            Layout.fillWidth: true
            visible: dashboard.body === HomeModel.Cards && dashboard.showsSkills
            card: dashboard.skills
        }
        HomeActivityRow {
            objectName: "activityRow"
            Layout.fillWidth: true
            visible: dashboard.body === HomeModel.Cards
            stats: dashboard.week
        }

        AppLoadStatus {
            objectName: "homeLoadStatus"
            Layout.fillWidth: true
            visible: dashboard.body === HomeModel.Failure || dashboard.showsLoadFailure
            loadState: root.model.homeState
            onRetry: root.model.refresh()
        }
    }

    footer: [
        KeyHint { keys: [KeyNames.escape]; label: qsTr("close") },
        // Takes the free width: the buttons stand at the far end.
        KeyHint { Layout.fillWidth: true; keys: [KeyNames.shortcut("2")]; label: qsTr("meetings") },
        DeskButton {
            objectName: "allMeetingsButton"
            title: qsTr("All meetings")
            kind: DeskButton.Secondary
            onClicked: dashboard.showMeetings()
        },
        DeskButton {
            objectName: "startSalesButton"
            title: qsTr("Start Sales")
            kind: DeskButton.Primary
            onClicked: dashboard.startSales()
        }
    ]
}
