#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/live/SummarySection.h"

#include <QList>
#include <QString>
#include <optional>

namespace cadro {

// The summary of a meeting, live or past. Views read it as a value; an absent overview
// reads as the empty text there.
struct LiveSummary {
    Q_GADGET
    Q_PROPERTY(QString overview READ overviewText FINAL)
    Q_PROPERTY(QList<QString> keyPoints MEMBER keyPoints FINAL)
    Q_PROPERTY(QList<QString> decisions MEMBER decisions FINAL)
    Q_PROPERTY(QList<QString> openQuestions MEMBER openQuestions FINAL)
    Q_PROPERTY(QList<QString> nextSteps MEMBER nextSteps FINAL)
    Q_PROPERTY(bool isEmpty READ isEmpty FINAL)

public:
    std::optional<QString> overview; // trimmed; none when blank
    QList<QString> keyPoints;
    QList<QString> decisions;
    QList<QString> openQuestions;
    QList<QString> nextSteps;

    QString overviewText() const { return overview.value_or(QString()); }

    // The non-empty lists under their titles, in this order: "Key points", "Decisions",
    // "Open questions", "Next steps".
    QList<SummarySection> sections() const;

    bool isEmpty() const
    {
        return !overview && keyPoints.isEmpty() && decisions.isEmpty() && openQuestions.isEmpty()
               && nextSteps.isEmpty();
    }

    friend bool operator==(const LiveSummary &, const LiveSummary &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(LiveSummary, overview), CADRO_JSON_FIELD(LiveSummary, keyPoints),
                          CADRO_JSON_FIELD(LiveSummary, decisions), CADRO_JSON_FIELD(LiveSummary, openQuestions),
                          CADRO_JSON_FIELD(LiveSummary, nextSteps)};
    }
    static bool jsonFinishReading(LiveSummary &summary);
};

} // namespace cadro
