// The overlay's modules for the toolkit's snapshot tool (tests/toolkit/gallery/main.cpp),
// which renders the overlay sheets over the staged desktops of Cadro.TestRig.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Cadro_LivePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_OnboardingPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PanelViewPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_HistoryPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_SetupsPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PracticePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PracticePagesPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_HomePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_OverlayPlugin)
