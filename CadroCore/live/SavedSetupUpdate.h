#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QList>
#include <QString>
#include <optional>

namespace cadro {

// The body that changes a template: only the fields that are set are written (an empty
// text or list included); nothing is ever written as null.
struct SavedSetupUpdate {
    std::optional<QString> name;
    std::optional<QString> mode;
    std::optional<QString> context;
    std::optional<QList<QString>> goals;

    friend bool operator==(const SavedSetupUpdate &, const SavedSetupUpdate &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SavedSetupUpdate, name), CADRO_JSON_FIELD(SavedSetupUpdate, mode),
                          CADRO_JSON_FIELD(SavedSetupUpdate, goals), CADRO_JSON_FIELD(SavedSetupUpdate, context)};
    }
};

} // namespace cadro
