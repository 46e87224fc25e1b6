#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace cadro {

// One final line of the live transcript; its identity is `sequence`. Only ever written
// (in the body of the session end call). Views read it as a value; a line without a
// speaker has an undefined `speaker` there.
struct TranscriptLine {
    Q_GADGET
    Q_PROPERTY(qint64 sequence MEMBER sequence FINAL)
    Q_PROPERTY(QVariant speaker READ speakerValue FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(qint64 offsetMs MEMBER offsetMs FINAL)

public:
    qint64 sequence = 0; // 1-based position among the session's final lines
    std::optional<qint64> speaker;
    QString text;
    qint64 offsetMs = 0; // from the start of the live phase

    QVariant speakerValue() const { return speaker ? QVariant(*speaker) : QVariant(); }

    friend bool operator==(const TranscriptLine &, const TranscriptLine &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(TranscriptLine, sequence), CADRO_JSON_FIELD(TranscriptLine, speaker),
                          CADRO_JSON_FIELD(TranscriptLine, text), CADRO_JSON_FIELD(TranscriptLine, offsetMs)};
    }
};

} // namespace cadro
