#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::live {

// The clock texts of the live views: "mm:ss" under an hour, then "h:mm:ss" (hours without
// an upper limit). Negative times show as 00:00. ASCII digits, not localized.
class LiveFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static QString formatElapsed(qint64 seconds);
    // A running meeting's time: the fraction of a second is dropped, never rounded.
    Q_INVOKABLE static QString elapsedText(double seconds);
    // A suggestion's time in the meeting: whole seconds of its offset.
    Q_INVOKABLE static QString offsetText(qint64 offsetMs);
};

} // namespace cadro::live
