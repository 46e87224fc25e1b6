#pragma once

#include "Cadro/history/SessionDay.h"
#include "Cadro/panel/PanelListModel.h"
#include "CadroCore/history/SessionSummary.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>

namespace cadro::history {

// The panel model's cached meetings by calendar day, for the meetings page: a page makes
// it inline and sets `panel`. One row per day (roles `key`, `heading`, `sessions` and the
// whole `sessionDay`), newest day first and the meetings without a start last. The days
// are taken again, in the user's zone and locale, whenever the list changes; a deletion
// that empties a day removes that day's row. Main thread only.
class SessionDayModel : public panel::PanelListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SessionDayModel(QObject *parent = nullptr);

    // The days of `sessions` as of `now` in `zone`, headed in `locale`.
    static QList<SessionDay> daysOf(const QList<SessionSummary> &sessions, const QDateTime &now,
                                    const QTimeZone &zone, const QLocale &locale);

protected:
    QList<QVariant> rowsOf(const panel::AppPanelModel &panel) const override;
    void follow(panel::AppPanelModel *panel) override;
};

} // namespace cadro::history
