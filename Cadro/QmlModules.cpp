// Every QML module of the application. The modules are static libraries, and a static
// QML plugin registers only where the linking program imports it by name; an object of a
// static library that nothing refers to is dropped at link time, so this file is an
// object library (cadro_qml_modules) that each program loading the application's views
// links directly: the application, and the tests and tools over its whole views.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PanelPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_LivePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_OnboardingPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PracticePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_HistoryPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_HomePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_SetupsPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PracticePagesPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PanelViewPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_OverlayPlugin)
