/*
 * Holds one entry of SkillProfile's lists: a category code, a call count and an example text,
 * filled from JSON and read by views.
 */
#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QString>

#include <QObject>

namespace cadro {

// One skill seen in recent calls.
struct SkillProfileItem {
    Q_GADGET
    Q_PROPERTY(QString category MEMBER category FINAL)
    Q_PROPERTY(qint64 callCount MEMBER callCount FINAL)
    Q_PROPERTY(QString example MEMBER example FINAL)

public:
    QString category; // the server's code, e.g. "ENGAGEMENT_QUALITY"
    qint64 callCount = 0;
    QString example;

    // The lists in SkillProfile compare element by element with this, so a changed example alone
    // makes two profiles unequal.
    friend bool operator==(const SkillProfileItem &, const SkillProfileItem &) = default;
    friend size_t qHash(const SkillProfileItem &i, size_t seed = 0) { return json::hashRecord(i, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SkillProfileItem, category), CADRO_JSON_FIELD(SkillProfileItem, callCount),
                          CADRO_JSON_FIELD(SkillProfileItem, example)};
    }
};

} // namespace cadro
