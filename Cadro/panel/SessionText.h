#pragma once

#include "CadroCore/history/SessionSummary.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::panel {

// The texts of a meeting for the views (SessionRow, ModeChip, the meetings and detail
// pages): the labels of CadroCore/history/SessionLabels.h in the user's zone and locale,
// read at the moment a view asks. It holds no state.
class SessionText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString title(const cadro::SessionSummary &session);
    // The row's second line; the narrow day before the start's time when `showsDay`.
    Q_INVOKABLE static QString subtitle(const cadro::SessionSummary &session, bool showsDay);
    Q_INVOKABLE static QString modeLabel(const QString &modeID);
    Q_INVOKABLE static QString durationLabel(qint64 seconds);
    // The meeting's start day, narrow ("Mar 3", "Today"); "Earlier" without a start.
    Q_INVOKABLE static QString startDay(const cadro::SessionSummary &session);
};

} // namespace cadro::panel
