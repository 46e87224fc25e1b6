#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QHashFunctions>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace cadro {

// The server's feedback on a finished practice. Read leniently, field by field.
struct PracticeFeedback {
    Q_GADGET
    Q_PROPERTY(QList<QString> wentWell MEMBER wentWell FINAL)
    Q_PROPERTY(QList<QString> tryNext MEMBER tryNext FINAL)
    Q_PROPERTY(QString suggestedPhrase MEMBER suggestedPhrase FINAL)

public:
    QList<QString> wentWell;
    QList<QString> tryNext;
    QString suggestedPhrase;

    friend bool operator==(const PracticeFeedback &, const PracticeFeedback &) = default;
    friend size_t qHash(const PracticeFeedback &f, size_t seed = 0)
    {
        return qHashMulti(seed, f.wentWell, f.tryNext, f.suggestedPhrase);
    }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(PracticeFeedback, wentWell), CADRO_JSON_FIELD(PracticeFeedback, tryNext),
                          CADRO_JSON_FIELD(PracticeFeedback, suggestedPhrase)};
    }
};

// The answer of the finish call: the feedback sits under "feedback" when that is an
// object, and otherwise in the answer object itself (keys beside an object
// "feedback" are ignored).
struct PracticeFeedbackAnswer {
    std::optional<PracticeFeedback> feedback;
    PracticeFeedback topLevel;

    PracticeFeedback value() const { return feedback.value_or(topLevel); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(PracticeFeedbackAnswer, feedback),
                          json::inlined("feedback", &PracticeFeedbackAnswer::topLevel)};
    }
};

} // namespace cadro
