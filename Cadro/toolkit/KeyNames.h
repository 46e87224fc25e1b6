#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// The names key caps, hints and tooltips show. Shortcuts that take Command elsewhere
// take Control here; `modifier` is the one place that says so.
class KeyNames : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString modifier READ modifier CONSTANT FINAL)
    Q_PROPERTY(QString shift READ shift CONSTANT FINAL)
    Q_PROPERTY(QString escape READ escape CONSTANT FINAL)

public:
    using QObject::QObject;

    static QString modifier() { return QStringLiteral("Ctrl"); }
    static QString shift() { return QStringLiteral("Shift"); }
    static QString escape() { return QStringLiteral("Esc"); }

    // "Ctrl+4": the modifier and a key, as tooltips name a shortcut.
    Q_INVOKABLE static QString shortcut(const QString &key) { return modifier() + QLatin1Char('+') + key; }
};

} // namespace cadro::toolkit
