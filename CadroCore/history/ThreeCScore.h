#pragma once

#include "CadroCore/common/ViewValue.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QObject>
#include <optional>

namespace cadro {

// One of the three coaching scores (control, confidence, connection).
struct ThreeCScore {
    Q_GADGET
    Q_PROPERTY(qint64 score MEMBER score FINAL)
    Q_PROPERTY(QVariant trendDeltaPoints READ trendDeltaPointsValue FINAL)

public:
    qint64 score = 0;
    std::optional<qint64> trendDeltaPoints; // change against earlier calls; none: no trend
    // What views read of the optional members.
    QVariant trendDeltaPointsValue() const { return viewValue(trendDeltaPoints); }

    friend bool operator==(const ThreeCScore &, const ThreeCScore &) = default;
    friend size_t qHash(const ThreeCScore &s, size_t seed = 0) { return json::hashRecord(s, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(ThreeCScore, score), CADRO_JSON_FIELD(ThreeCScore, trendDeltaPoints)};
    }
};

} // namespace cadro
