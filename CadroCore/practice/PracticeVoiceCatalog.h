#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/practice/PracticeVoice.h"
#include "CadroCore/practice/PracticeVoiceFilters.h"

#include <QHashFunctions>
#include <QList>
#include <QObject>
#include <QString>

namespace cadro {

// The answer of the voice catalogue. A list with one element that is not a voice object
// is empty as a whole; the rest of the catalogue is still read.
struct PracticeVoiceCatalog {
    Q_GADGET
    Q_PROPERTY(QString provider MEMBER provider FINAL)
    Q_PROPERTY(QString previewText MEMBER previewText FINAL)
    Q_PROPERTY(QList<cadro::PracticeVoice> quickPresets MEMBER quickPresets FINAL)
    Q_PROPERTY(QList<cadro::PracticeVoice> savedPresets MEMBER savedPresets FINAL)
    Q_PROPERTY(QList<cadro::PracticeVoice> voices MEMBER voices FINAL)
    Q_PROPERTY(cadro::PracticeVoiceFilters filters MEMBER filters FINAL)
    Q_PROPERTY(bool catalogAvailable MEMBER catalogAvailable FINAL)
    Q_PROPERTY(QString catalogError MEMBER catalogError FINAL)

public:
    QString provider;
    QString previewText;
    QList<PracticeVoice> quickPresets; // the first one is the default buyer voice
    QList<PracticeVoice> savedPresets;
    QList<PracticeVoice> voices;
    PracticeVoiceFilters filters;
    bool catalogAvailable = false; // whether the full catalogue could be listed
    QString catalogError;

    friend bool operator==(const PracticeVoiceCatalog &, const PracticeVoiceCatalog &) = default;
    friend size_t qHash(const PracticeVoiceCatalog &c, size_t seed = 0)
    {
        return qHashMulti(seed, c.provider, c.previewText, c.quickPresets, c.savedPresets, c.voices, c.filters,
                          c.catalogAvailable, c.catalogError);
    }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(PracticeVoiceCatalog, provider),
                          CADRO_JSON_FIELD(PracticeVoiceCatalog, previewText),
                          CADRO_JSON_FIELD(PracticeVoiceCatalog, quickPresets),
                          CADRO_JSON_FIELD(PracticeVoiceCatalog, savedPresets),
                          CADRO_JSON_FIELD(PracticeVoiceCatalog, voices),
                          CADRO_JSON_FIELD(PracticeVoiceCatalog, filters),
                          CADRO_JSON_FIELD(PracticeVoiceCatalog, catalogAvailable),
                          CADRO_JSON_FIELD(PracticeVoiceCatalog, catalogError)};
    }
};

} // namespace cadro
