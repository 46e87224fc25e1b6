// The live modules for the toolkit's snapshot tool (tests/toolkit/gallery/main.cpp), which
// renders the live sheets with the fixture rig of Cadro.LiveViewsTest.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Cadro_LivePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_LiveViewsTestPlugin)
