// The home page's modules for the toolkit's snapshot tool (tests/toolkit/gallery/main.cpp),
// which renders the home sheets over the staged desktops of Cadro.TestRig.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Cadro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_HomePlugin)
