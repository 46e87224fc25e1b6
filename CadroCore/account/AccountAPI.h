#pragma once

#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/APIError.h"
#include "CadroCore/api/AuthRecords.h"
#include "CadroCore/common/Expected.h"
#include "CadroCore/json/JsonCodec.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <QObject>
#include <optional>

namespace cadro {

// What the coach has learnt from the user's ratings. Read leniently, field by field: an
// unreadable field takes its default and the others are still read.
struct Personalization {
    Q_GADGET
    Q_PROPERTY(qint64 likesCount MEMBER likesCount FINAL)
    Q_PROPERTY(qint64 rejectsCount MEMBER rejectsCount FINAL)
    Q_PROPERTY(QString confidenceLabel MEMBER confidenceLabel FINAL)

public:
    qint64 likesCount = 0;
    qint64 rejectsCount = 0;
    QString confidenceLabel = QStringLiteral("New");

    bool operator==(const Personalization &) const = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(Personalization, likesCount), CADRO_JSON_FIELD(Personalization, rejectsCount),
                          CADRO_JSON_FIELD(Personalization, confidenceLabel)};
    }
};

// The name and e-mail change; an absent field is not sent.
struct MeUpdate {
    std::optional<QString> name;
    std::optional<QString> email;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(MeUpdate, name), CADRO_JSON_FIELD(MeUpdate, email)}; }
};

struct MeResponse {
    User user;

    bool operator==(const MeResponse &) const = default;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(MeResponse, user)}; }
};

// The account calls of the settings page and the panel: personalization, name and
// e-mail, and wiping the meeting history. A small value over the one APIClient; copies
// share it. Every call is authenticated and fails with the client's APIError.
class AccountAPI {
public:
    explicit AccountAPI(APIClient &api) : m_api(&api) {}

    QCoro::Task<Expected<Personalization, APIError>> personalization() const;
    // The state after the reset.
    QCoro::Task<Expected<Personalization, APIError>> resetPersonalization() const;
    QCoro::Task<Expected<MeResponse, APIError>> updateMe(std::optional<QString> name, std::optional<QString> email) const;
    // Deletes every stored meeting of the user.
    QCoro::Task<Expected<void, APIError>> deleteAllSessions() const;

private:
    QPointer<APIClient> m_api;
};

} // namespace cadro
