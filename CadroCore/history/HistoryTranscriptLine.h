/*
 * Carries one transcript line from the service's JSON to the views, as a value that can be
 * compared and hashed.
 */
#pragma once

#include "CadroCore/common/ViewValue.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QString>
#include <QObject>
#include <optional>

namespace cadro {

// One line of a past meeting's stored transcript. Its identity is `sequence`.
struct HistoryTranscriptLine {
    // The macro leaves the access private, so the `public:` after the properties is needed even in
    // a struct.
    Q_GADGET
    Q_PROPERTY(qint64 sequence MEMBER sequence FINAL)
    Q_PROPERTY(QVariant speaker READ speakerValue FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QVariant offsetMs READ offsetMsValue FINAL)

public:
    qint64 sequence = 0;
    // Without a value views get undefined, so speaker 0 stays distinct from an unknown one.
    std::optional<qint64> speaker;
    QString text;
    std::optional<qint64> offsetMs; // position in the meeting
    // What views read of the optional members.
    QVariant speakerValue() const { return viewValue(speaker); }
    QVariant offsetMsValue() const { return viewValue(offsetMs); }

    // Compares all four members, not just the identity: the same sequence with a changed text is
    // unequal.
    friend bool operator==(const HistoryTranscriptLine &, const HistoryTranscriptLine &) = default;
    friend size_t qHash(const HistoryTranscriptLine &l, size_t seed = 0) { return json::hashRecord(l, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(HistoryTranscriptLine, sequence),
                          CADRO_JSON_FIELD(HistoryTranscriptLine, speaker),
                          CADRO_JSON_FIELD(HistoryTranscriptLine, text),
                          CADRO_JSON_FIELD(HistoryTranscriptLine, offsetMs)};
    }
};

} // namespace cadro
