// The page modules the meeting sheets show, for the toolkit's snapshot tool
// (tests/toolkit/gallery/main.cpp), over the staged desktops of Cadro.TestRig.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Cadro_LivePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_HistoryPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PanelViewPlugin)
