#pragma once

#include "Cadro/home/HomeTone.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::home {

// A text of a home card with the tone it is drawn in (a trend, a status): what a rule
// decides about one value, read in QML as `x.text` and `x.tone` (HomeToneText).
struct HomeToned {
    Q_GADGET
    QML_VALUE_TYPE(homeToned)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(cadro::home::HomeTone::Value tone MEMBER tone FINAL)

public:
    QString text;
    HomeTone::Value tone = HomeTone::Muted;

    bool operator==(const HomeToned &) const = default;
};

} // namespace cadro::home
