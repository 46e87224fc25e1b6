#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QList>
#include <QString>

namespace cadro {

// The body that creates a template: all four keys are always written.
struct SavedSetupInput {
    QString name;
    QString mode;
    QString context;
    QList<QString> goals;

    friend bool operator==(const SavedSetupInput &, const SavedSetupInput &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SavedSetupInput, name), CADRO_JSON_FIELD(SavedSetupInput, mode),
                          CADRO_JSON_FIELD(SavedSetupInput, goals), CADRO_JSON_FIELD(SavedSetupInput, context)};
    }
};

} // namespace cadro
