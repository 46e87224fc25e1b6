import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// One permission of the permissions step: its symbol on a tile, title and body, and at
// the end the request button, the settings button, a confirmation or progress, as
// PermissionsStepModel.trailing decides. The line under the title says what the permission
// is for, or what is wrong (PermissionsStepModel.bodyKey). Highlighted (accent) once granted
// or asked.
Rectangle {
    id: row

    // The symbol on the row's control-high tile, this row's own.
    readonly property real tileSymbolSize: 15

    required property PermissionsStepModel permissions
    required property int kind
    required property int status
    property string symbol
    property string title

    signal requested()
    signal settingsRequested()

    readonly property bool highlighted: permissions.isHighlighted(status)
    readonly property int trailing: permissions.trailing(kind, status, permissions.busy,
                                                         permissions.canOpenSettings(kind))
    // Dimmed as a whole while it waits for the microphone.
    readonly property real restingOpacity: permissions.isDimmed(kind, status, permissions.microphone) ? Theme.dimmedOpacity : 1
    // 0..1, moving with the quick spring when the highlight changes.
    property real highlightAmount: highlighted ? 1 : 0
    Behavior on highlightAmount { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }

    implicitWidth: content.implicitWidth + 2 * PanelMetrics.spacingXl
    implicitHeight: content.implicitHeight + 2 * PanelMetrics.spacingL
    radius: PanelMetrics.radiusXl
    color: Theme.fill
    border.width: PanelMetrics.hairline
    border.color: Theme.mix(Theme.separator, Theme.accentOutline, highlightAmount)
    opacity: restingOpacity
    Behavior on opacity { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }

    Accessible.role: Accessible.Grouping
    Accessible.name: title

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: PanelMetrics.spacingXl
        anchors.rightMargin: PanelMetrics.spacingXl
        anchors.topMargin: PanelMetrics.spacingL
        anchors.bottomMargin: PanelMetrics.spacingL
        spacing: PanelMetrics.spacingXl

        Rectangle {
            objectName: "permissionTile"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: PanelMetrics.controlHeight
            implicitHeight: PanelMetrics.controlHeight
            radius: PanelMetrics.radiusL
            color: Theme.mix(Theme.hoverFill, Theme.accentFill, row.highlightAmount)

            Symbol {
                anchors.centerIn: parent
                name: row.symbol
                size: row.tileSymbolSize
                color: Theme.mix(Theme.secondaryInk, Theme.accent, row.highlightAmount)
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.alignment: Qt.AlignVCenter
            Layout.rightMargin: PanelMetrics.spacingM - PanelMetrics.spacingXl
            spacing: PanelMetrics.spacingHair

            PanelText {
                Layout.fillWidth: true
                text: row.title
                textStyle: TextStyle.Body
                weight: CadroWeight.Semibold
            }
            PanelText {
                objectName: "permissionBody"
                Layout.fillWidth: true
                text: OnboardingCopy.text(row.permissions.bodyKey(row.kind, row.status))
                textStyle: TextStyle.Footnote
                weight: CadroWeight.Regular
                color: Theme.tertiaryInk
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        Item {
            objectName: "permissionTrailing"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: Math.max(allow.visible ? allow.implicitWidth : 0,
                                    settings.visible ? settings.implicitWidth : 0,
                                    done.visible ? done.implicitWidth : 0,
                                    progress.visible ? progress.implicitWidth : 0)
            implicitHeight: PanelMetrics.controlHeight

            Spinner {
                id: progress
                objectName: "permissionProgress"
                anchors.centerIn: parent
                visible: row.trailing === PermissionsStepModel.Progress
            }
            DeskButton {
                id: allow
                objectName: "permissionAllow"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: row.trailing === PermissionsStepModel.Allow
                title: OnboardingCopy.buttonTitle("allow")
                kind: DeskButton.Secondary
                enabled: row.permissions.canRequest(row.kind, row.permissions.microphone)
                Accessible.name: title + " " + row.title
                onClicked: row.requested()
            }
            DeskButton {
                id: settings
                objectName: "permissionOpenSettings"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: row.trailing === PermissionsStepModel.OpenSettings
                title: OnboardingCopy.buttonTitle("permissionOpenSettings")
                kind: DeskButton.Secondary
                Accessible.name: title + " " + row.title
                onClicked: row.settingsRequested()
            }
            RowLayout {
                id: done
                objectName: "permissionDone"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                readonly property bool shown: row.trailing === PermissionsStepModel.Allowed
                                              || row.trailing === PermissionsStepModel.Asked
                spacing: PanelMetrics.spacingXs
                visible: opacity > 0
                opacity: shown ? 1 : 0
                scale: shown ? 1 : 0.8
                Behavior on opacity { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }
                Behavior on scale { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }

                Symbol {
                    name: "checkmark"
                    size: PanelMetrics.smallSymbolSize
                    color: Theme.positive
                }
                PanelText {
                    objectName: "permissionDoneLabel"
                    text: OnboardingCopy.text(row.trailing === PermissionsStepModel.Asked ? "permissionAsked" : "permissionAllowed")
                    textStyle: TextStyle.Footnote
                    weight: CadroWeight.Semibold
                    color: Theme.positive
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
