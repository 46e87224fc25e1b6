#pragma once

#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/fake/FakeService.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace cadro::test {

// A strict record with one required field, to tell a readable answer from the rest.
struct Probe {
    qint64 id = 0;
    std::optional<QString> note;
    bool operator==(const Probe &) const = default;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(Probe, id), CADRO_JSON_FIELD(Probe, note)}; }
};

// Every field optional: reads from an empty body.
struct Optionals {
    std::optional<QString> note;
    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(Optionals, note)}; }
};

// The fake service, a real network stack and a client with an in-memory token store.
class ClientFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.start()) << service.errorString().toStdString();
        client = std::make_unique<APIClient>(QUrl(service.baseUrl()), store, &network,
                                             ClientIdentity::fromVersion("3.4.5+77", "812"));
        QObject::connect(client.get(), &APIClient::sessionExpired, [this] { ++expirySignals; });
    }

    void signIn(const QString &access = "A1", const QString &refresh = "R1")
    {
        store->put(access, refresh);
    }

    // A refresh or sign-in answer with the given tokens.
    static FakeReply authAnswer(std::optional<QString> access, std::optional<QString> refresh = std::nullopt)
    {
        QJsonObject auth{{"token_type", "bearer"}};
        if (access)
            auth.insert("access_token", *access);
        if (refresh)
            auth.insert("refresh_token", *refresh);
        const QJsonObject user{{"id", 7}, {"email", "a@b.c"}, {"name", "Ann"}, {"email_confirmed", true},
                               {"is_guest", false}};
        return FakeReply::json(200, QJsonObject{{"user", user}, {"auth", auth}});
    }

    Expected<QByteArray, APIError> get(const QString &path, APICallOptions options = {})
    {
        return await(client->data(HTTPMethod::Get, path, {}, {}, std::move(options)));
    }

    // Authorization headers of the recorded requests for one route, in order.
    QList<QByteArray> bearers(const QString &method, const QString &path) const
    {
        QList<QByteArray> result;
        for (const RecordedRequest &r : service.requests(method, path))
            result.append(r.header("Authorization"));
        return result;
    }

    int refreshes() const { return service.requestCount("POST", "/auth/refresh"); }

    FakeService service;
    QNetworkAccessManager network;
    std::shared_ptr<InMemoryTokenStore> store = std::make_shared<InMemoryTokenStore>();
    std::unique_ptr<APIClient> client;
    int expirySignals = 0;
};

} // namespace cadro::test
