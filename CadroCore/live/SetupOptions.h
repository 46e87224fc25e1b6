#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/live/SetupOption.h"

#include <QList>
#include <QMap>
#include <QString>

namespace cadro {

// The server's setup catalogue. The two maps are keyed by mode names exactly as the
// server sends them.
struct SetupOptions {
    QMap<QString, QList<SetupOption>> goalsByMode;
    QList<SetupOption> languages;
    QList<SetupOption> suggestionStyles;
    qint64 maxSelectedGoals = 3; // taken as sent, zero and negatives included
    QList<SetupOption> feedbackQualityOptions;
    QMap<QString, QList<SetupOption>> feedbackOutcomesByMode;

    // The outcomes offered for a mode: its own list when the mode is a key (even an empty
    // list), else the "default" list, else none.
    QList<SetupOption> feedbackOutcomesForMode(const QString &mode) const;

    friend bool operator==(const SetupOptions &, const SetupOptions &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SetupOptions, goalsByMode), CADRO_JSON_FIELD(SetupOptions, languages),
                          CADRO_JSON_FIELD(SetupOptions, suggestionStyles),
                          CADRO_JSON_FIELD(SetupOptions, maxSelectedGoals),
                          CADRO_JSON_FIELD(SetupOptions, feedbackQualityOptions),
                          CADRO_JSON_FIELD(SetupOptions, feedbackOutcomesByMode)};
    }
};

} // namespace cadro
