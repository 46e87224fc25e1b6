#pragma once

#include "CadroCore/api/AppVersionPolicy.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

namespace cadro {

// The service's remote configuration as the client keeps it: the named flags that are
// JSON booleans (0, 1 and "true" are not flags) and the version policy.
struct AppConfigAnswer {
    QMap<QString, bool> flags;
    AppVersionPolicy policy;

    // Reads the body of an answer, or the copy of one kept in the settings. None unless it
    // is a JSON object; its members are read leniently.
    static std::optional<AppConfigAnswer> read(const QByteArray &body);

    bool operator==(const AppConfigAnswer &) const = default;
};

} // namespace cadro
