/*
 * Sets up what the account tests share: canned JSON replies and a fixture that runs the real auth
 * service and API client against a fake HTTP service. A test queues replies, starts a coroutine,
 * drives it to its end with wait, and then reads the published state, the token store and the
 * recorded requests. SetUp moves the client into the auth service, so the raw api pointer is valid
 * only as long as auth lives. Signal handlers count changes, and signInAs resets those counts so a
 * test sees only its own.
 */
#pragma once

#include "AccountPrinters.h"

#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestTokenStore.h"
#include "tests/support/fake/FakeService.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace cadro::test {

inline QJsonObject userJson(qint64 id, bool isGuest = false, bool emailConfirmed = true)
{
    return {{"id", id},
            {"email", QStringLiteral("user%1@example.test").arg(id)},
            {"name", QStringLiteral("User %1").arg(id)},
            {"email_confirmed", emailConfirmed},
            {"is_guest", isGuest}};
}

inline FakeReply profileReply(const QJsonObject &user, const QJsonObject &profile = {})
{
    return FakeReply::json(200, QJsonObject{{"user", user}, {"profile", profile}});
}

// A missing token leaves its key out of the auth object instead of sending null. With nullopt and
// "R9" the answer holds token_type and refresh_token but no access_token.
inline FakeReply authReply(const QJsonObject &user, std::optional<QString> access, std::optional<QString> refresh)
{
    QJsonObject auth{{"token_type", "bearer"}};
    if (access)
        auth.insert("access_token", *access);
    if (refresh)
        auth.insert("refresh_token", *refresh);
    return FakeReply::json(200, QJsonObject{{"user", user}, {"auth", auth}});
}

// The fake service, a real network stack, a client over a test token store and the
// service under test with scriptable onboarding answers.
class AuthServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.start()) << service.errorString().toStdString();
        auto client = std::make_unique<APIClient>(QUrl(service.baseUrl()), store, &network,
                                                  ClientIdentity::fromVersion("1.2.3", "45"));
        api = client.get();
        // Both callbacks capture the fixture and use its members when they are called, so a test
        // can set pendingAnswers after SetUp and the next sign-in still finds it.
        auth = std::make_unique<AuthService>(
            std::move(client), [this] { return pendingAnswers; }, [this] { ++answersSynced; });
        QObject::connect(auth.get(), &AuthService::stateChanged, [this] { ++stateChanges; });
        QObject::connect(auth.get(), &AuthService::isRestoringSessionChanged, [this] { ++restoringChanges; });
    }

    template <class T>
    T wait(QCoro::Task<T> &&task)
    {
        return await(std::move(task));
    }
    void wait(QCoro::Task<> &&task) { QCoro::waitFor(std::move(task)); }

    // Signs user `id` in through a restore with stored tokens, then forgets the traffic.
    void signInAs(qint64 id, const QString &access = "A1", const QString &refresh = "R1",
                  const QJsonObject &profile = {})
    {
        store->clear();
        store->put(access, refresh);
        service.enqueue("GET", "/profile", profileReply(userJson(id), profile));
        wait(auth->restoreSession());
        ASSERT_TRUE(auth->state().isSignedIn());
        ASSERT_EQ(auth->state().userId(), id);
        service.clearRequests();
        stateChanges = 0;
        restoringChanges = 0;
    }

    // Makes the client find the stored session over: a call refused with 401 and a
    // refresh refused with 401.
    void scriptExpiry(const QString &method, const QString &path)
    {
        service.enqueue(method, path, FakeReply::error(401, "expired"));
        service.enqueue("POST", "/auth/refresh", FakeReply::error(401, "refresh token revoked"));
    }

    QList<QByteArray> bodies(const QString &method, const QString &path) const
    {
        QList<QByteArray> result;
        for (const RecordedRequest &r : service.requests(method, path))
            result.append(r.body);
        return result;
    }

    int requestCount(const QString &method, const QString &path) const { return service.requestCount(method, path); }

    // Members are destroyed in reverse order, so auth has to stay last. It goes first, while the
    // counters and answers its callbacks touch, the store, the network manager and the service
    // still exist.
    FakeService service;
    QNetworkAccessManager network;
    std::shared_ptr<TestTokenStore> store = std::make_shared<TestTokenStore>();
    APIClient *api = nullptr;
    std::optional<JSONValue::Object> pendingAnswers;
    int answersSynced = 0;
    int stateChanges = 0;
    int restoringChanges = 0;
    std::unique_ptr<AuthService> auth;
};

} // namespace cadro::test
