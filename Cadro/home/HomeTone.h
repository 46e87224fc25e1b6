#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::home {

// The colour a home card gives a status or trend text, by what it means; the card's text
// component turns it into the theme's colour, so a rule never names a colour. Read in QML
// as HomeTone.Positive and so on.
struct HomeTone {
    Q_GADGET

public:
    enum Value {
        Ink,      // the primary ink
        Muted,    // a word without judgement: "Steady", "New", "Partly reached"
        Faint,    // no value: the dash of a missing trend
        Positive, // better, reached
        Caution,  // worse, missed
    };
    Q_ENUM(Value)
};

namespace HomeToneEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(cadro::home::HomeTone)
QML_NAMED_ELEMENT(HomeTone)
} // namespace HomeToneEnums

} // namespace cadro::home
