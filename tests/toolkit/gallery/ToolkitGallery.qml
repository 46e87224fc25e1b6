import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cadro.Home
import Cadro.Panel
import Cadro.TestRig
import Cadro.Toolkit

// Every toolkit component in its states, with fixture data.
Item {
    id: sheet
    width: 1180
    height: content.implicitHeight + 48

    DesktopRig {
        id: detailRig
        state: DesktopRig.PanelOpen
        section: AppSection.Setups
        route: PanelValues.sessionDetail("m1", false)
    }
    DesktopRig { id: rootRig; state: DesktopRig.PanelOpen }

    // A menu opened over a cell that holds it (a popup draws outside its parent): rows with
    // and without room for check marks, a submenu, a plain row and key equivalents.
    component MenuSpecimen: Specimen {
        id: menuSpecimen
        property bool checks
        cellWidth: 260
        target: hoverRow
        Item {
            id: menuHost
            width: 260
            height: 230
            PanelMenu {
                id: menu
                x: 5
                showsCheckMarks: menuSpecimen.checks
                // Stays open while the other specimens are pressed.
                closePolicy: T.Popup.NoAutoClose
                PanelMenuItem { text: "Discovery call · Used 3×"; checkable: true; marked: menuSpecimen.checks }
                PanelMenuItem { id: hoverRow; text: "No template"; checkable: true }
                PanelMenu { title: "Language: Auto-detect"; PanelMenuItem { text: "English (UK)" } }
                PanelMenuSeparator {}
                PanelMenuItem { text: "dana@example.test"; plain: true }
                PanelMenuItem { text: "Sign out"; enabled: false }
                PanelMenuItem { text: "Settings"; visible: !menuSpecimen.checks }
                PanelMenuSeparator {}
                PanelMenuItem { text: "Hide bar"; shortcut: "Ctrl+Shift+W" }
            }
            // Opened once the sheet stands in its window (a rig staging its desktop runs the
            // event loop while the sheet is still being made).
            Timer { interval: 1; running: menuHost.Window.window !== null; onTriggered: menu.open() }
        }
    }

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Buttons"
            Specimen { name: "DeskButton primary"; DeskButton { title: "Start a meeting" } }
            Specimen { name: "DeskButton primary hovered"; interaction: "hover"; DeskButton { title: "Start a meeting" } }
            Specimen { name: "DeskButton primary pressed"; interaction: "press"; DeskButton { title: "Start a meeting" } }
            Specimen { name: "DeskButton primary disabled"; DeskButton { title: "Start a meeting"; enabled: false } }
            Specimen { name: "DeskButton primary disabled hovered"; interaction: "hover"; expectChange: false; DeskButton { title: "Save"; enabled: false } }
            Specimen { name: "DeskButton secondary"; DeskButton { title: "Cancel"; kind: DeskButton.Secondary } }
            Specimen { name: "DeskButton secondary hovered"; interaction: "hover"; DeskButton { title: "Cancel"; kind: DeskButton.Secondary } }
            Specimen { name: "DeskButton secondary disabled hovered"; interaction: "hover"; DeskButton { title: "Cancel"; kind: DeskButton.Secondary; enabled: false } }
            Specimen { name: "DeskButton link"; DeskButton { title: "Forgot password?"; kind: DeskButton.Link } }
            Specimen { name: "DeskButton link hovered"; interaction: "hover"; DeskButton { title: "Forgot password?"; kind: DeskButton.Link } }
            Specimen { name: "DangerButton"; DangerButton { title: "Delete account" } }
            Specimen { name: "DangerButton hovered"; interaction: "hover"; DangerButton { title: "Delete account" } }
            Specimen { name: "DangerButton disabled"; DangerButton { title: "Delete account"; enabled: false } }
            Specimen { name: "PrimaryButton"; cellWidth: 260; PrimaryButton { width: 260; title: "Update now"; symbol: "arrow.left" } }
            Specimen { name: "PrimaryButton pressed"; interaction: "press"; cellWidth: 260; PrimaryButton { width: 260; title: "Update now" } }
            Specimen { name: "PrimaryButton unavailable"; cellWidth: 260; PrimaryButton { width: 260; title: "Update now"; available: false } }
            Specimen { name: "PrimaryButton loading"; cellWidth: 260; PrimaryButton { width: 260; title: "Update now"; loading: true } }
        }

        Section {
            title: "Header, tabs and pickers"
            Specimen { name: "AppPanelHeader with back and close"; cellWidth: 620; AppPanelHeader { width: 620; model: detailRig.panel; closable: true } }
            Specimen { name: "AppPanelHeader at a section root"; cellWidth: 500; AppPanelHeader { width: 500; model: rootRig.panel } }
            Specimen { name: "AppPanelHeader compact"; cellWidth: 360; AppPanelHeader { width: 360; model: detailRig.panel; closable: true; PanelMetrics.compactTabs: true } }
            Specimen { name: "SectionTab hovered"; interaction: "hover"; SectionTab { section: 2 } }
            Specimen { name: "SectionTab pressed"; interaction: "press"; SectionTab { section: 4 } }
            Specimen { name: "SectionTab selected"; SectionTab { section: 0; selected: true } }
            Specimen { name: "Segments"; cellWidth: 300; Segments { width: 300; selection: "normal"; options: [{ id: "low", title: "Fewer" }, { id: "normal", title: "Balanced" }, { id: "high", title: "More" }] } }
            Specimen { name: "Segments no selection"; cellWidth: 200; Segments { width: 200; selection: "none"; options: [{ id: "a", title: "On" }, { id: "b", title: "Off" }] } }
            Specimen { name: "Slider"; cellWidth: 200; Slider { width: 200; height: PanelMetrics.spacingWide; from: 0.15; to: 1.0; value: 0.6 } }
            Specimen { name: "Slider large knob, small inline knob"; cellWidth: 200; Column { spacing: 8; Slider { width: 200; height: PanelMetrics.controlHeight; from: 0; to: 100; value: 30; trackHeight: PanelMetrics.spacingXs; knobSize: PanelMetrics.spacingWindow } Slider { width: 72; height: 16; from: 0.15; to: 1.0; value: 1.0; knobColor: Theme.knob } } }
            Specimen { name: "ModeTabs"; ModeTabs { modes: PanelValues.sessionModes; selection: "sales" } }
            Specimen { name: "ModeTabs cold call, sales pressed"; interaction: "press"; spot: Qt.point(0.2, 0.5); ModeTabs { modes: PanelValues.sessionModes; selection: "coldcalling" } }
            Specimen { name: "KeyCap"; KeyCap { label: "Esc" } }
            Specimen { name: "KeyCap single"; KeyCap { label: "W" } }
            Specimen { name: "KeyHint"; KeyHint { keys: [KeyNames.modifier, KeyNames.shift, "W"]; label: "toggle bar" } }
            Specimen { name: "KeyHint Esc"; KeyHint { keys: [KeyNames.escape]; label: "close" } }
            MenuSpecimen { name: "PanelMenu" }
            MenuSpecimen { name: "PanelMenu with check marks, row hovered"; checks: true; interaction: "hover" }
        }

        Section {
            title: "Pages, cards and status"
            Specimen {
                name: "AppPage"
                cellWidth: 420
                AppPage {
                    width: 420
                    PanelEscape.action: () => {}
                    DeskTitle { Layout.fillWidth: true; text: "Meeting\ntemplates"; size: 24 }
                    Item { Layout.preferredHeight: 12 }
                    AppSectionTitle { Layout.fillWidth: true; text: "Saved templates"; trailing: "3 of 10" }
                    Item { Layout.preferredHeight: 8 }
                    PanelText { Layout.fillWidth: true; text: "Templates tell the assistant what you sell, to whom, and what each call should reach."; wrapMode: Text.Wrap; size: 12.5; color: Theme.faded(Theme.ink, 0.7) }
                    footer: [
                        KeyHint { keys: [KeyNames.escape]; label: "close" },
                        Item { Layout.fillWidth: true },
                        DeskButton { title: "Cancel"; kind: DeskButton.Secondary },
                        DeskButton { title: "Save" }
                    ]
                }
            }
            Specimen {
                name: "SettingsGroup with rows"
                cellWidth: 380
                SettingsGroup {
                    width: 380
                    title: "Account"
                    accessory: [ DeskButton { title: "Edit"; kind: DeskButton.Link } ]
                    ValueRow { Layout.fillWidth: true; label: "E-mail"; value: "dana@example.com" }
                    ValueRow { Layout.fillWidth: true; label: "Company"; value: "A rather long company name that has to wrap onto a second line" }
                    LabeledField { Layout.fillWidth: true; label: "Display name"; AppField { Layout.fillWidth: true; placeholder: "Your name"; text: "Dana" } }
                }
            }
            Specimen { name: "AppCardSurface"; AppCardSurface { width: 160; height: 60 } }
            Specimen { name: "AppCardSurface hovering"; AppCardSurface { width: 160; height: 60; hovering: true } }
            Specimen { name: "Separator horizontal and vertical"; cellWidth: 160; Row { spacing: 12; Separator { width: 120; anchors.verticalCenter: parent.verticalCenter } Separator { orientation: Qt.Vertical; height: 30 } } }
            Specimen { name: "AppLoadStatus loading"; cellWidth: 200; AppLoadStatus { width: 200; loadState.kind: LoadState.Loading } }
            Specimen { name: "AppLoadStatus failed (error)"; cellWidth: 260; AppLoadStatus { width: 260; loadState.kind: LoadState.Failed; loadState.message: "Couldn't load your meetings. Check your connection." } }
            Specimen { name: "StatusText"; cellWidth: 220; StatusText { width: 220; text: "Saved." } }
            Specimen { name: "StatusText error"; cellWidth: 220; StatusText { width: 220; text: "Couldn't save the template."; isError: true } }
            Specimen { name: "HomeBar"; cellWidth: 200; Column { spacing: 8; HomeBar { width: 200; fraction: 0.62 } HomeBar { width: 200; fraction: 1.4; fillOpacity: 0.5 } HomeBar { width: 200; fraction: NaN } } }
            Specimen { name: "HomeSkeleton"; cellWidth: 300; HomeSkeleton { width: 300 } }
            Specimen { name: "PanelSurface"; cellWidth: 240; Item { width: 240; height: 110; PanelSurface { x: 14; y: 10; width: 212; height: 80; Text { anchors.centerIn: parent; text: "Panel"; color: Theme.ink } } } }
            Specimen { name: "PanelSurface capsule half"; cellWidth: 240; Item { width: 240; height: 70; PanelSurface { x: 14; y: 10; width: 212; height: 44; radius: 22; surfaceOpacity: 0.5 } } }
        }

        Section {
            title: "Forms and chips"
            Specimen { name: "AppField"; cellWidth: 240; AppField { width: 240; placeholder: "Work e-mail" } }
            Specimen { name: "AppField focused"; interaction: "focus"; cellWidth: 240; AppField { width: 240; placeholder: "Work e-mail"; text: "dana@exa" } }
            Specimen { name: "AppField secure"; cellWidth: 240; AppField { width: 240; placeholder: "Password"; text: "hunter22"; secure: true } }
            Specimen { name: "AppTextArea"; cellWidth: 280; AppTextArea { width: 280; height: 110; placeholder: "What do you sell, and to whom?" } }
            Specimen { name: "AppTextArea focused"; interaction: "focus"; cellWidth: 280; AppTextArea { width: 280; height: 110; text: "We sell scheduling software to dental clinics.\nMost calls are with practice managers." } }
            Specimen {
                name: "FieldGroup"
                cellWidth: 300
                FieldGroup { width: 300; title: "Context"; trailing: "Optional"; AppField { Layout.fillWidth: true; placeholder: "Anything the assistant should know" } }
            }
            Specimen { name: "GoalTag"; GoalTag { text: "Book a demo" } }
            Specimen { name: "GoalTag truncated"; cellWidth: 90; GoalTag { width: 90; text: "Qualify budget and timeline" } }
            Specimen { name: "SetupChip"; SetupChip { label: "Discovery" } }
            Specimen { name: "SetupChip hovered"; interaction: "hover"; SetupChip { label: "Discovery" } }
            Specimen { name: "SetupChip selected"; SetupChip { label: "Book a demo"; selected: true; badge: "new" } }
            Specimen { name: "SetupChip unavailable"; interaction: "hover"; expectChange: false; SetupChip { label: "Negotiation"; available: false } }
            Specimen {
                name: "SetupChip preview playing"
                SetupChip { label: "Ava"; selected: true; preview: ChipPreview { playing: true; help: "Stop preview" } }
            }
            Specimen {
                name: "SetupChip preview"
                SetupChip { label: "Marcus"; preview: ChipPreview { help: "Play preview" } }
            }
            Specimen {
                name: "SetupChip preview loading"
                SetupChip { label: "Lena"; preview: ChipPreview { loading: true; playing: true } }
            }
            Specimen {
                name: "FlowLayout of chips"
                cellWidth: 300
                FlowLayout {
                    width: 300
                    spacing: 6
                    Repeater {
                        model: ["Book a demo", "Qualify", "Discovery", "Handle objections", "Pricing", "Next steps"]
                        SetupChip { required property string modelData; required property int index; label: modelData; selected: index % 3 === 0 }
                    }
                }
            }
        }

        Section {
            title: "Symbols and images"
            Specimen {
                name: "Symbols"
                Row {
                    spacing: 10
                    Repeater {
                        model: ["house", "house.fill", "clock.arrow.circlepath", "bubble.left.and.bubble.right",
                                "bubble.left.and.bubble.right.fill", "slider.horizontal.3", "gearshape", "gearshape.fill",
                                "arrow.left", "xmark", "checkmark", "stop.fill", "play.fill", "exclamationmark.triangle.fill"]
                        Symbol { required property string modelData; name: modelData; size: 22; color: Theme.ink }
                    }
                }
            }
            Specimen { name: "CadroLogo"; Picture { source: ImageResource.cadroLogo; width: 48; height: 48 } }
            Specimen { name: "CadroWordmark"; Picture { source: ImageResource.cadroWordmark; width: 168; height: 48 } }
            Specimen { name: "GoogleLogo"; Picture { source: ImageResource.googleLogo; width: 32; height: 32 } }
            Specimen { name: "TourDeepAnalysis"; Picture { source: ImageResource.tourDeepAnalysis; width: 240; height: 150 } }
            Specimen { name: "TourPracticeAI"; Picture { source: ImageResource.tourPracticeAI; width: 240; height: 150 } }
            Specimen {
                name: "StaggeredAppear"
                Column {
                    spacing: 4
                    Repeater {
                        model: 3
                        StaggeredAppear { required property int index; index: index; base: 0.05; GoalTag { text: "Item " + (index + 1) } }
                    }
                }
            }
        }
    }
}
