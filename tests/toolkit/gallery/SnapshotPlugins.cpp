// The page modules every snapshot sheet may show, for the one snapshot tool (main.cpp
// beside this file), over the staged desktops of Cadro.TestRig.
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
