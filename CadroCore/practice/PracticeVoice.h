#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QHashFunctions>
#include <QList>
#include <QObject>
#include <QString>

namespace cadro {

// One buyer voice of a speech provider. A voice without a name is named by its voice id,
// when read and when made; a name of spaces is kept.
struct PracticeVoice {
    Q_GADGET
    Q_PROPERTY(QString id READ id FINAL)
    Q_PROPERTY(QString provider MEMBER provider FINAL)
    Q_PROPERTY(QString voiceID MEMBER voiceID FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QList<QString> languages MEMBER languages FINAL)
    Q_PROPERTY(QList<QString> languageLabels MEMBER languageLabels FINAL)
    Q_PROPERTY(QList<QString> accents MEMBER accents FINAL)
    Q_PROPERTY(QString gender MEMBER gender FINAL)
    Q_PROPERTY(QString age MEMBER age FINAL)
    Q_PROPERTY(QString description MEMBER description FINAL)
    Q_PROPERTY(QList<QString> tags MEMBER tags FINAL)
    Q_PROPERTY(QString presetID MEMBER presetID FINAL)

public:
    QString provider;
    QString voiceID;
    QString name;
    QList<QString> languages;
    QList<QString> languageLabels;
    QList<QString> accents;
    QString gender;
    QString age;
    QString description;
    QList<QString> tags;
    QString presetID; // the server's id of a saved or quick preset entry

    PracticeVoice() = default;
    PracticeVoice(QString provider, QString voiceID, QString name, QList<QString> languages = {},
                  QList<QString> languageLabels = {}, QList<QString> accents = {}, QString gender = {},
                  QString age = {}, QString description = {}, QList<QString> tags = {}, QString presetID = {});

    // The voice's identity in lists and previews: provider, ":", voice id, nothing trimmed.
    QString id() const { return provider + u':' + voiceID; }

    friend bool operator==(const PracticeVoice &, const PracticeVoice &) = default;
    friend size_t qHash(const PracticeVoice &v, size_t seed = 0)
    {
        return qHashMulti(seed, v.provider, v.voiceID, v.name, v.languages, v.languageLabels, v.accents, v.gender,
                          v.age, v.description, v.tags, v.presetID);
    }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        // Two key names differ from the field names: "voice_id" (not "voice_i_d") and "id".
        return std::tuple{CADRO_JSON_FIELD(PracticeVoice, provider),
                          json::field("voiceId", &PracticeVoice::voiceID),
                          CADRO_JSON_FIELD(PracticeVoice, name),
                          CADRO_JSON_FIELD(PracticeVoice, languages),
                          CADRO_JSON_FIELD(PracticeVoice, languageLabels),
                          CADRO_JSON_FIELD(PracticeVoice, accents),
                          CADRO_JSON_FIELD(PracticeVoice, gender),
                          CADRO_JSON_FIELD(PracticeVoice, age),
                          CADRO_JSON_FIELD(PracticeVoice, description),
                          CADRO_JSON_FIELD(PracticeVoice, tags),
                          json::field("id", &PracticeVoice::presetID)};
    }
    static bool jsonFinishReading(PracticeVoice &voice)
    {
        voice.applyNameRule();
        return true;
    }

private:
    void applyNameRule()
    {
        if (name.isEmpty())
            name = voiceID;
    }
};

} // namespace cadro
