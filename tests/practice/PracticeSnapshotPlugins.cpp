// The modules the practice sheets show, for the snapshot tool.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Cadro_LivePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PracticePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PracticePagesPlugin)
