/*
 * Holds two lists of SkillProfileItem, strengths and focus areas, with the sample they were drawn
 * from. The codec fills it through jsonFields(), and views read the members as Qt properties.
 */
#pragma once

#include "CadroCore/history/SkillProfileItem.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QList>

#include <QObject>

namespace cadro {

// Strengths and focus areas over recent calls.
struct SkillProfile {
    Q_GADGET
    Q_PROPERTY(qint64 sampleSize MEMBER sampleSize FINAL)
    Q_PROPERTY(qint64 windowSize MEMBER windowSize FINAL)
    Q_PROPERTY(QList<cadro::SkillProfileItem> strengths MEMBER strengths FINAL)
    Q_PROPERTY(QList<cadro::SkillProfileItem> focusAreas MEMBER focusAreas FINAL)

public:
    qint64 sampleSize = 0;
    // A missing window size reads as 10 while the sample size falls back to 0; nothing keeps the
    // sample within the window.
    qint64 windowSize = 10;
    QList<SkillProfileItem> strengths;
    // Read apart from `strengths`: if one list cannot be read, it alone is empty.
    QList<SkillProfileItem> focusAreas;

    friend bool operator==(const SkillProfile &, const SkillProfile &) = default;
    friend size_t qHash(const SkillProfile &p, size_t seed = 0) { return json::hashRecord(p, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SkillProfile, sampleSize), CADRO_JSON_FIELD(SkillProfile, windowSize),
                          CADRO_JSON_FIELD(SkillProfile, strengths), CADRO_JSON_FIELD(SkillProfile, focusAreas)};
    }
};

} // namespace cadro
