/*
 * Carries one journey moment from the service's JSON to the views: the codec fills the fields
 * listed in jsonFields(), and Qt's meta-object system exposes them as read by name.
 * JourneyAnalytics holds these in its `points` list.
 */
#pragma once

#include "CadroCore/common/ViewValue.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QString>
#include <QObject>
#include <optional>

namespace cadro {

// One moment of a call's journey. Percentages and impact stay as sent, unchecked.
struct JourneyPoint {
    // Q_GADGET leaves the access level private even in a struct, so the `public:` below is what
    // keeps the fields reachable.
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString reason MEMBER reason FINAL)
    Q_PROPERTY(qint64 progressPct MEMBER progressPct FINAL)
    Q_PROPERTY(qint64 impact MEMBER impact FINAL)
    Q_PROPERTY(QVariant offsetMs READ offsetMsValue FINAL)

public:
    QString label;
    QString reason;
    qint64 progressPct = 0;
    qint64 impact = 0;
    // Stays unset when the key is missing, null or mistyped, so an unknown offset is never
    // confused with an offset of 0.
    std::optional<qint64> offsetMs;

    // What views read of the optional members.
    QVariant offsetMsValue() const { return viewValue(offsetMs); }

    friend bool operator==(const JourneyPoint &, const JourneyPoint &) = default;
    friend size_t qHash(const JourneyPoint &p, size_t seed = 0) { return json::hashRecord(p, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(JourneyPoint, label), CADRO_JSON_FIELD(JourneyPoint, reason),
                          CADRO_JSON_FIELD(JourneyPoint, progressPct), CADRO_JSON_FIELD(JourneyPoint, impact),
                          CADRO_JSON_FIELD(JourneyPoint, offsetMs)};
    }
};

} // namespace cadro
