#pragma once

#include "CadroCore/live/LiveSignal.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::live {

// The texts of a suggestion card, by the suggestion's variant.
class CardText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "SAY THIS" for words to say, else "SUGGESTION".
    Q_INVOKABLE static QString label(const cadro::LiveSignal &signal);
    // "· " and the suggestion's time in the meeting.
    Q_INVOKABLE static QString time(const cadro::LiveSignal &signal);
    // Words to say between typographic quotes (the wording, else the suggestion); else
    // the suggestion.
    Q_INVOKABLE static QString body(const cadro::LiveSignal &signal);
    // The context under an action; words to say never show it. Empty: no second text.
    Q_INVOKABLE static QString context(const cadro::LiveSignal &signal);
    Q_INVOKABLE static bool isWording(const cadro::LiveSignal &signal);
};

} // namespace cadro::live
