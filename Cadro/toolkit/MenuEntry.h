#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// One entry of a menu of choices as a view reads it (a mode, a template, a language, a
// voice filter): `id` is what the matching verb takes back, `text` how it reads, and
// `checked` marks the current choice.
struct MenuEntry {
    Q_GADGET
    QML_VALUE_TYPE(menuEntry)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(bool checked MEMBER checked FINAL)

public:
    QString id;
    QString text;
    bool checked = false;

    bool operator==(const MenuEntry &) const = default;
};

} // namespace cadro::toolkit
