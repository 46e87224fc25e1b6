#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::overlay {

// One choice of the setup controls as a view reads it: a mode button, a template, a
// language or a tone. `id` is what the matching verb takes back; `checked` marks the
// current choice.
struct SetupMenuEntry {
    Q_GADGET
    QML_VALUE_TYPE(setupMenuEntry)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(bool checked MEMBER checked FINAL)

public:
    QString id;
    QString text;
    bool checked = false;

    bool operator==(const SetupMenuEntry &) const = default;
};

} // namespace cadro::overlay
