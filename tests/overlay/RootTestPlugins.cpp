// The QML modules the overlay's root view imports, for its tests.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Cadro_PanelViewPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_HistoryPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_HomePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PanelPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_OverlayPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_LivePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)
