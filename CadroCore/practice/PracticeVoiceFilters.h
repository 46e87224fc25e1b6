/*
 * Holds five independent text lists that serve as a value: they can be compared and hashed, read
 * from JSON, and reached by name as gadget properties.
 */
#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QHashFunctions>
#include <QList>
#include <QObject>
#include <QString>

namespace cadro {

// The values by which the voice catalogue can be filtered.
struct PracticeVoiceFilters {
    // The macro leaves the access private, hence the `public:` before the lists.
    Q_GADGET
    Q_PROPERTY(QList<QString> genders MEMBER genders FINAL)
    Q_PROPERTY(QList<QString> languages MEMBER languages FINAL)
    Q_PROPERTY(QList<QString> accents MEMBER accents FINAL)
    Q_PROPERTY(QList<QString> ages MEMBER ages FINAL)
    Q_PROPERTY(QList<QString> tags MEMBER tags FINAL)

public:
    QList<QString> genders;
    QList<QString> languages;
    QList<QString> accents;
    QList<QString> ages;
    QList<QString> tags;

    friend bool operator==(const PracticeVoiceFilters &, const PracticeVoiceFilters &) = default;
    // Covers the same lists as the comparison, so equal filters hash alike.
    friend size_t qHash(const PracticeVoiceFilters &f, size_t seed = 0)
    {
        return qHashMulti(seed, f.genders, f.languages, f.accents, f.ages, f.tags);
    }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        // A new list has to be added here, to the properties and to qHash by hand; only the
        // defaulted comparison picks it up by itself.
        return std::tuple{CADRO_JSON_FIELD(PracticeVoiceFilters, genders),
                          CADRO_JSON_FIELD(PracticeVoiceFilters, languages),
                          CADRO_JSON_FIELD(PracticeVoiceFilters, accents),
                          CADRO_JSON_FIELD(PracticeVoiceFilters, ages),
                          CADRO_JSON_FIELD(PracticeVoiceFilters, tags)};
    }
};

} // namespace cadro
