#pragma once

#include "Cadro/history/SessionDay.h"
#include "Cadro/history/SessionDayRow.h"
#include "Cadro/panel/PanelListModel.h"
#include "CadroCore/history/SessionSummary.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>

namespace cadro::history {

// The panel model's cached meetings by calendar day, for the meetings page: a page makes
// it inline and sets `panel`. One row per meeting (roles `key` and `heading` of its day,
// `session`, and the whole `sessionDayRow`), newest day first and the meetings without a
// start last; a list view draws a day's heading above its first row, so that it builds
// only the rows it shows. The days are taken again, in the user's zone and locale,
// whenever the list changes; a deletion removes that meeting's row. Main thread only.
class SessionDayModel : public panel::PanelListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SessionDayModel(QObject *parent = nullptr);

    // The days of `sessions` as of `now` in `zone`, headed in `locale`.
    static QList<SessionDay> daysOf(const QList<SessionSummary> &sessions, const QDateTime &now,
                                    const QTimeZone &zone, const QLocale &locale);
    // The rows of `days`: each meeting with its day's key and heading and its texts (in
    // `zone` and `locale`), in order.
    static QList<SessionDayRow> rowsOfDays(const QList<SessionDay> &days, const QDateTime &now, const QTimeZone &zone,
                                           const QLocale &locale);

protected:
    QList<QVariant> rowsOf(const panel::AppPanelModel &panel) const override;
    void follow(panel::AppPanelModel *panel) override;
};

} // namespace cadro::history
