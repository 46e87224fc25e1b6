#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QMetaType>
#include <QString>

namespace cadro {

// The server's verdict on the running version. Only the server decides; the client
// compares no version numbers.
enum class AppVersionStatus {
    Ok,                // nothing needed
    Unknown,           // no verdict: neither required nor recommended
    UpdateRecommended, // the user may go on
    UpdateRequired,
};

// The "version" object of the remote configuration. Read leniently: a member that is
// missing, null or of another type (and a status that is not one of the exact wire
// strings) keeps its default.
struct AppVersionPolicy {
    Q_GADGET
    Q_PROPERTY(QString minimum MEMBER minimum CONSTANT FINAL)
    Q_PROPERTY(QString recommended MEMBER recommended CONSTANT FINAL)
    Q_PROPERTY(QString updateURL MEMBER updateURL CONSTANT FINAL)
    Q_PROPERTY(QString message MEMBER message CONSTANT FINAL)

public:
    AppVersionStatus status = AppVersionStatus::Ok;
    QString minimum;     // the lowest accepted version, as the server wrote it
    QString recommended; // the recommended version, as the server wrote it
    QString updateURL;   // where the update is found
    QString message;     // the server's text for the user

    bool operator==(const AppVersionPolicy &) const = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(AppVersionPolicy, status), CADRO_JSON_FIELD(AppVersionPolicy, minimum),
                          CADRO_JSON_FIELD(AppVersionPolicy, recommended),
                          json::field("updateUrl", &AppVersionPolicy::updateURL),
                          CADRO_JSON_FIELD(AppVersionPolicy, message)};
    }
};

} // namespace cadro

template <>
struct cadro::json::EnumStrings<cadro::AppVersionStatus> {
    static constexpr std::array values{std::pair{AppVersionStatus::Ok, "ok"},
                                       std::pair{AppVersionStatus::Unknown, "unknown"},
                                       std::pair{AppVersionStatus::UpdateRecommended, "update_recommended"},
                                       std::pair{AppVersionStatus::UpdateRequired, "update_required"}};
};
