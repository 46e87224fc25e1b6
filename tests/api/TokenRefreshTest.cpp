/*
 * Scripts a fake HTTP service and drives an APIClient against it to pin down what a refused
 * request leads to: one shared POST /auth/refresh and one retry, the end of the session, or a
 * plain error. A test stores tokens, scripts the answers, runs calls, then reads the recorded
 * requests, the store and the count of expiry signals. Queued answers are used up in order and
 * must be in place before the call that meets them, while a handler answers again and again.
 */
#include "tests/api/ClientFixture.h"
#include "tests/support/TestTokenStore.h"

using namespace cadro;
using namespace cadro::test;

namespace {

class TokenRefresh : public ClientFixture {
protected:
    // GET /home answers 200 to the bearer `good` and 401 with `detail` to anything else.
    void homeAccepts(const QByteArray &good, const QString &detail = "Token expired")
    {
        // The answer depends on the bearer and not on the order of arrival, so refused calls and
        // retries may interleave freely. Both values are captured by copy because the handler runs
        // after this method has returned.
        service.setHandler("GET", "/home", [good, detail](const RecordedRequest &r) {
            return r.header("Authorization") == "Bearer " + good ? FakeReply{200, R"({"id":1})"}
                                                                  : FakeReply::error(401, detail);
        });
    }
};


} // namespace

// The three calls go out with `old` and are refused. One refresh serves them together, and each is
// then sent once more with `new`.
TEST_F(TokenRefresh, ConcurrentRefusalsShareOneRefreshAndRetryOnceEach)
{
    signIn("old", "R1");
    homeAccepts("new");
    auto hold = service.enqueueHeld("POST", "/auth/refresh", authAnswer("new", "R2"));

    std::vector<QCoro::Task<Expected<QByteArray, APIError>>> calls;
    // A QCoro task starts running when it is created, so the three calls are under way before the
    // first is awaited.
    for (int i = 0; i < 3; ++i)
        calls.push_back(client->data(HTTPMethod::Get, "/home"));
    ASSERT_TRUE(hold->waitForArrivals(1));
    hold->release();
    for (auto &call : calls) {
        auto result = await(std::move(call));
        EXPECT_TRUE(result.hasValue()) << result.error().message().toStdString();
    }

    EXPECT_EQ(refreshes(), 1);
    const RecordedRequest refresh = service.requests("POST", "/auth/refresh").first();
    EXPECT_EQ(refresh.body, R"({"refresh_token":"R1"})");
    EXPECT_FALSE(refresh.hasHeader("Authorization"));
    EXPECT_EQ(refresh.header("X-Cadro-Platform"), "linux");
    EXPECT_EQ(bearers("GET", "/home"),
              (QList<QByteArray>{"Bearer old", "Bearer old", "Bearer old", "Bearer new", "Bearer new", "Bearer new"}));
    EXPECT_EQ(store->tokens().accessToken, "new");
    EXPECT_EQ(store->tokens().refreshToken, "R2");
    EXPECT_EQ(expirySignals, 0);
}

// A 403 that names no code is handled like a 401, whether it has a detail or an empty body.
TEST_F(TokenRefresh, RefusalThatARefreshMayCureIsRefreshedAndRetriedOnce)
{
    const struct {
        const char *name;
        FakeReply refusal;
    } cases[] = {
        {"401", FakeReply::error(401, "Token expired")},
        {"403 without a code", FakeReply::error(403, "Forbidden")},
        {"403 without a body", FakeReply{403, ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        signIn("old", "R1");
        service.enqueue("GET", "/home", c.refusal);
        service.enqueue("GET", "/home", FakeReply{200, R"({"id":1})"});
        service.enqueue("POST", "/auth/refresh", authAnswer("new", "R2"));

        auto result = get("/home");
        EXPECT_TRUE(result.hasValue()) << result.error().message().toStdString();
        EXPECT_EQ(refreshes(), 1);
        EXPECT_EQ(bearers("GET", "/home"), (QList<QByteArray>{"Bearer old", "Bearer new"}));
        EXPECT_EQ(expirySignals, 0);
    }
}

// Both calls go out with `old`. /fast is refused first and refreshes to `new`; when /slow is
// refused, the stored token is no longer the one it was sent with, so it is retried without a
// second refresh.
TEST_F(TokenRefresh, RefusalAfterAnotherCallRefreshedRetriesAtOnce)
{
    signIn("old", "R1");
    auto slowRefusal = service.enqueueHeld("GET", "/slow", FakeReply::error(401, "expired"));
    service.enqueue("GET", "/slow", FakeReply{200, "{}"});
    service.enqueue("GET", "/fast", FakeReply::error(401, "expired"));
    service.enqueue("GET", "/fast", FakeReply{200, "{}"});
    // No refresh token in the answer: the stored one stays.
    service.enqueue("POST", "/auth/refresh", authAnswer("new"));

    auto slow = client->data(HTTPMethod::Get, "/slow");
    // This wait makes sure that /slow has been sent with `old` before /fast changes the stored
    // token.
    ASSERT_TRUE(slowRefusal->waitForArrivals(1));
    ASSERT_TRUE(get("/fast").hasValue());
    slowRefusal->release();
    ASSERT_TRUE(await(std::move(slow)).hasValue());

    EXPECT_EQ(refreshes(), 1);
    EXPECT_EQ(bearers("GET", "/slow"), (QList<QByteArray>{"Bearer old", "Bearer new"}));
    EXPECT_EQ(store->tokens().refreshToken, "R1");
}

// Each row pairs a refused request with a refresh answer that yields no usable access token. Such
// an answer ends the session even with status 200, and a lone refresh token such as R9 is not
// kept.
TEST_F(TokenRefresh, RejectedRefreshEndsTheSessionOnce)
{
    const struct {
        const char *name;
        FakeReply refusal;
        FakeReply refreshAnswer;
        // Expected for the first call. Its detail comes from the refused request and not from the
        // refresh: in the first row it is `Token expired`, never `bad refresh`.
        APIError error;
    } cases[] = {
        {"refresh 401, detail shown", FakeReply::error(401, "Token expired"), FakeReply::error(401, "bad refresh"),
         APIError::unauthorized("Token expired")},
        {"refresh 400, no detail", FakeReply{401, ""}, FakeReply{400, "{}"}, APIError::unauthorized()},
        {"answer without tokens", FakeReply{401, ""}, FakeReply{200, R"({"user":{"id":7,"email":"a","name":"n",
          "email_confirmed":true,"is_guest":false}})"}, APIError::unauthorized()},
        {"answer without access token", FakeReply{401, ""}, authAnswer(std::nullopt, "R9"), APIError::unauthorized()},
        {"unreadable answer", FakeReply{401, ""}, FakeReply{200, "<html>ok</html>"}, APIError::unauthorized()},
        {"challenge header", FakeReply{401, R"({"detail":"Token expired"})", {{"WWW-Authenticate", "Bearer"}}},
         FakeReply{401, R"({"detail":"x"})", {{"WWW-Authenticate", "Bearer realm=\"api\""}}},
         APIError::unauthorized("Token expired")},
        {"403 other than registration", FakeReply::error(403, "Forbidden", "token_revoked"), FakeReply{401, ""},
         APIError::unauthorized("Forbidden")},
        {"403 without a code", FakeReply::error(403, "Forbidden"), FakeReply{401, ""},
         APIError::unauthorized("Forbidden")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        expirySignals = 0;
        signIn("old", "R1");
        const quint64 before = client->generation();
        service.enqueue("GET", "/home", c.refusal);
        // One refusal for each of the two calls. A retry would be a third /home request and would
        // show in the count below.
        service.enqueue("GET", "/home", c.refusal);
        service.enqueue("POST", "/auth/refresh", c.refreshAnswer);

        auto first = client->data(HTTPMethod::Get, "/home");
        auto second = client->data(HTTPMethod::Get, "/home");
        auto firstResult = await(std::move(first));
        auto secondResult = await(std::move(second));
        ASSERT_FALSE(firstResult.hasValue());
        EXPECT_EQ(firstResult.error(), c.error);
        ASSERT_FALSE(secondResult.hasValue());
        EXPECT_EQ(secondResult.error().kind(), APIError::Kind::Unauthorized);

        EXPECT_EQ(refreshes(), 1);
        EXPECT_EQ(service.requestCount("GET", "/home"), 2); // no retries
        EXPECT_FALSE(store->hasTokens());
        EXPECT_EQ(expirySignals, 1);
        EXPECT_GT(client->generation(), before);
    }
}

// A server error during the refresh does not count as a rejection of the refresh token, so both
// tokens stay and the caller gets the refresh's error in place of its own 401.
TEST_F(TokenRefresh, RefreshServerErrorKeepsTheSession)
{
    signIn("old", "R1");
    homeAccepts("new");
    service.enqueue("POST", "/auth/refresh", FakeReply::error(503, "Maintenance"));
    service.enqueue("POST", "/auth/refresh", FakeReply{502, "<html>Bad Gateway</html>"});

    auto result = get("/home");
    ASSERT_FALSE(result.hasValue());
    EXPECT_EQ(result.error(), APIError::http(503, "Maintenance"));
    auto again = get("/home");
    ASSERT_FALSE(again.hasValue());
    EXPECT_EQ(again.error().message(), "Request failed (502)");

    EXPECT_EQ(refreshes(), 2);
    EXPECT_EQ(store->tokens().accessToken, "old");
    EXPECT_EQ(store->tokens().refreshToken, "R1");
    EXPECT_EQ(expirySignals, 0);
}

TEST_F(TokenRefresh, NetworkDropDuringRefreshKeepsTheSessionAndRefreshesAgainLater)
{
    signIn("old", "R1");
    homeAccepts("new");
    service.setHandler("POST", "/auth/refresh", [](const RecordedRequest &) { return FakeReply::dropConnection(); });

    auto dropped = get("/home");
    ASSERT_FALSE(dropped.hasValue());
    EXPECT_EQ(dropped.error().kind(), APIError::Kind::Network);
    EXPECT_TRUE(store->hasTokens());
    EXPECT_EQ(expirySignals, 0);

    service.removeHandler("POST", "/auth/refresh");
    service.enqueue("POST", "/auth/refresh", authAnswer("new", "R2"));
    // Counted from here, because the number of attempts made against the dropped connection is not
    // fixed by this test.
    const int before = refreshes();
    ASSERT_TRUE(get("/home").hasValue());
    EXPECT_EQ(refreshes(), before + 1);
}

// The retry goes out with the refreshed token. Refused once more, it brings no second retry: the
// session ends, the new tokens are dropped, and the caller gets the detail `Account disabled`, not
// `first`.
TEST_F(TokenRefresh, RetryRefusedAgainEndsTheSession)
{
    signIn("old", "R1");
    service.enqueue("GET", "/home", FakeReply::error(401, "first"));
    service.enqueue("GET", "/home", FakeReply::error(401, "Account disabled"));
    service.enqueue("POST", "/auth/refresh", authAnswer("new", "R2"));

    auto result = get("/home");
    ASSERT_FALSE(result.hasValue());
    EXPECT_EQ(result.error(), APIError::unauthorized("Account disabled"));
    EXPECT_EQ(service.requestCount("GET", "/home"), 2);
    EXPECT_FALSE(store->hasTokens());
    EXPECT_EQ(expirySignals, 1);
}

// A 403 with the code `registration_required` reaches the caller as a plain HTTP error and the
// refreshed tokens stay. The code decides: a 403 with `token_revoked` in the table above ends the
// session.
TEST_F(TokenRefresh, RetryFailingOtherwiseKeepsTheSession)
{
    signIn("old", "R1");
    service.enqueue("GET", "/home", FakeReply::error(401, "first"));
    service.enqueue("GET", "/home", FakeReply::error(403, "Upgrade", "registration_required"));
    service.enqueue("POST", "/auth/refresh", authAnswer("new", "R2"));

    auto result = get("/home");
    ASSERT_FALSE(result.hasValue());
    EXPECT_EQ(result.error(), APIError::http(403, "Upgrade", "registration_required"));
    EXPECT_EQ(store->tokens().accessToken, "new");
    EXPECT_EQ(expirySignals, 0);
}

TEST_F(TokenRefresh, RefusalsThatNeverRefresh)
{
    // The exchange and the refresh itself are never recovered.
    signIn("old", "R1");
    service.enqueue("POST", "/auth/social/exchange", FakeReply::error(401, "Bad token"));
    auto exchange = await(client->send(HTTPMethod::Post, "/auth/social/exchange"));
    ASSERT_FALSE(exchange.hasValue());
    EXPECT_EQ(exchange.error(), APIError::http(401, "Bad token"));

    service.enqueue("POST", "/auth/refresh", FakeReply::error(401, "Nope"));
    auto direct = await(client->send(HTTPMethod::Post, "/auth/refresh"));
    ASSERT_FALSE(direct.hasValue());
    EXPECT_EQ(direct.error(), APIError::http(401, "Nope"));
    EXPECT_EQ(refreshes(), 1); // the direct call only
    EXPECT_EQ(store->tokens().accessToken, "old");

    // Nothing to recover with: no token sent and no refresh token stored.
    store->clear();
    service.enqueue("GET", "/home", FakeReply::error(401, "Sign in"));
    auto anonymous = get("/home");
    ASSERT_FALSE(anonymous.hasValue());
    // With no session there is none to end, so the 401 is passed on as an HTTP error and no expiry
    // is signalled.
    EXPECT_EQ(anonymous.error(), APIError::http(401, "Sign in"));
    EXPECT_EQ(refreshes(), 1);
    EXPECT_EQ(expirySignals, 0);
}

// An access token alone makes a session that can be lost but not refreshed. The refusal ends it at
// once, unlike the anonymous call with an empty store, which gets a plain 401.
TEST_F(TokenRefresh, MissingRefreshTokenEndsTheSessionWithoutARequest)
{
    store->put("old", std::nullopt);
    service.enqueue("GET", "/home", FakeReply::error(401, "expired"));
    auto result = get("/home");
    ASSERT_FALSE(result.hasValue());
    EXPECT_EQ(result.error(), APIError::unauthorized("expired"));
    EXPECT_EQ(refreshes(), 0);
    EXPECT_FALSE(store->hasTokens());
    EXPECT_EQ(expirySignals, 1);
}

// The sign-out empties the store and raises the generation while the refresh is still open. Both
// waiting calls then end with their own refusal, and tokens that arrive late are not stored.
TEST_F(TokenRefresh, SignOutDuringARefreshWinsOverItsAnswer)
{
    signIn("old", "R1");
    homeAccepts("new", "expired");
    auto hold = service.enqueueHeld("POST", "/auth/refresh", authAnswer("new", "R2"));
    service.enqueue("POST", "/auth/logout", FakeReply{200, "{}"});

    auto first = client->data(HTTPMethod::Get, "/home");
    auto second = client->data(HTTPMethod::Get, "/home");
    ASSERT_TRUE(hold->waitForArrivals(1));
    const quint64 before = client->generation();
    QCoro::waitFor(client->logout());
    EXPECT_GT(client->generation(), before);
    EXPECT_FALSE(store->hasTokens());

    // Both calls must end before the held answer is released, so it is the sign-out that frees
    // them. Pointers are listed because a QCoro task can be moved but not copied.
    for (auto *call : {&first, &second}) {
        auto result = await(std::move(*call));
        ASSERT_FALSE(result.hasValue());
        EXPECT_EQ(result.error(), APIError::unauthorized("expired"));
    }
    hold->release(); // a late answer, if it still arrives, changes nothing
    QCoreApplication::processEvents();
    EXPECT_FALSE(store->hasTokens());
    EXPECT_EQ(expirySignals, 0);
    EXPECT_EQ(service.requestCount("GET", "/home"), 2);
    ASSERT_EQ(service.requestCount("POST", "/auth/logout"), 1);
    // The logout still sends R1, so the refresh token has to be read before the store is emptied.
    EXPECT_EQ(service.requests("POST", "/auth/logout").first().body, R"({"refresh_token":"R1"})");
}

// Cancellation belongs to one caller, the refresh to those who wait for it: the cancelled call
// fails, while the other gets its retry.
TEST_F(TokenRefresh, CallerCancelledWhileWaitingForTheRefreshFailsItsRetry)
{
    signIn("old", "R1");
    homeAccepts("new");
    auto hold = service.enqueueHeld("POST", "/auth/refresh", authAnswer("new", "R2"));
    CancellationSource cancel;
    auto starter = client->data(HTTPMethod::Get, "/home");
    auto waiter = client->data(HTTPMethod::Get, "/home", {}, {}, {.cancellation = cancel.token()});
    ASSERT_TRUE(hold->waitForArrivals(1));
    // Two /home requests and the refresh make three. Waiting for them means the second call has
    // really been sent before it is cancelled.
    ASSERT_TRUE(service.waitForRequests(3));
    cancel.cancel();
    hold->release();

    EXPECT_TRUE(await(std::move(starter)).hasValue());
    auto cancelled = await(std::move(waiter));
    ASSERT_FALSE(cancelled.hasValue());
    EXPECT_EQ(cancelled.error().kind(), APIError::Kind::Network);
    EXPECT_EQ(store->tokens().accessToken, "new"); // the shared refresh was not cancelled with it
}

// The tokens are forgotten whatever the server says. What goes out depends on what was stored: the
// access token as the bearer, the refresh token in the body.
TEST_F(TokenRefresh, LogoutForgetsLocallyAndTellsTheServer)
{
    const struct {
        const char *name;
        std::optional<QString> access;
        std::optional<QString> refresh;
        QByteArray bearer;
        QByteArray body;
    } cases[] = {
        {"both", "A1", "R1", "Bearer A1", R"({"refresh_token":"R1"})"},
        {"refresh only", std::nullopt, "R1", "", R"({"refresh_token":"R1"})"},
        {"access only", "A1", std::nullopt, "Bearer A1", "{}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        store->put(c.access, c.refresh);
        service.enqueue("POST", "/auth/logout", FakeReply{500, "<html>"}); // ignored
        QCoro::waitFor(client->logout());
        EXPECT_FALSE(store->hasTokens());
        ASSERT_EQ(service.requestCount("POST", "/auth/logout"), 1);
        const RecordedRequest sent = service.requests("POST", "/auth/logout").first();
        EXPECT_EQ(sent.header("Authorization"), c.bearer);
        EXPECT_EQ(sent.body, c.body);
    }

    service.clearRequests();
    QCoro::waitFor(client->logout()); // nothing stored: nothing sent
    EXPECT_EQ(service.requests().size(), 0);
    EXPECT_EQ(expirySignals, 0);
}

TEST_F(TokenRefresh, LogoutWithoutANetworkStillForgets)
{
    // Port 0 lets the system pick a free port. Closing the probe leaves an address where nothing
    // listens, so the connection fails without leaving this machine.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    APIClient offline(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)), store, &network,
                      ClientIdentity::current());
    signIn();
    QCoro::waitFor(offline.logout());
    EXPECT_FALSE(store->hasTokens());
}

TEST_F(TokenRefresh, ExpiriesWhileNobodyListensAreHeldAsOne)
{
    // With an access token and no refresh token, one refusal ends the session without a refresh,
    // so a 401 handler is all this test needs.
    auto store2 = std::make_shared<InMemoryTokenStore>("A", std::nullopt);
    APIClient quiet(QUrl(service.baseUrl()), store2, &network, ClientIdentity::current());
    service.setHandler("GET", "/home", [](const RecordedRequest &) { return FakeReply::error(401, "expired"); });

    for (int i = 0; i < 2; ++i) {
        // Each expiry empties the store, so without new tokens the second call would be anonymous
        // and would not expire.
        store2->put("A", std::nullopt);
        EXPECT_FALSE(await(quiet.data(HTTPMethod::Get, "/home")).hasValue());
    }
    EXPECT_TRUE(quiet.hasPendingExpiry());

    int delivered = 0;
    // Connecting does not replay the held expiry: `delivered` ends at 1, from the third refusal
    // alone.
    QObject::connect(&quiet, &APIClient::sessionExpired, [&delivered] { ++delivered; });
    EXPECT_TRUE(quiet.takePendingExpiry());
    EXPECT_FALSE(quiet.takePendingExpiry());

    // Once someone listens, an expiry is delivered and not held.
    store2->put("A", std::nullopt);
    EXPECT_FALSE(await(quiet.data(HTTPMethod::Get, "/home")).hasValue());
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(quiet.hasPendingExpiry());
}

// Storing a session is a full replacement: where a refresh answer without a refresh token keeps
// the stored one, here its absence removes it. storeTokens hands back the generation that the
// change brought about.
TEST_F(TokenRefresh, StoringANewSessionReplacesBothTokens)
{
    signIn("old-access", "old-refresh");
    const quint64 g0 = client->generation();

    auto partial = await(client->storeTokens(AuthTokens{"new-access", std::nullopt, "bearer", 60}));
    ASSERT_TRUE(partial.hasValue());
    EXPECT_EQ(*partial, client->generation());
    EXPECT_GT(*partial, g0);
    EXPECT_EQ(store->tokens().accessToken, "new-access");
    EXPECT_FALSE(store->tokens().refreshToken); // the previous user's refresh token is gone

    signIn("old-access", "old-refresh");
    auto none = await(client->storeTokens(std::nullopt));
    ASSERT_TRUE(none.hasValue());
    EXPECT_GT(*none, *partial);
    EXPECT_FALSE(store->hasTokens());

    // When the save fails, the old pair A and R goes too, so a failed sign-in does not leave the
    // previous session in force.
    auto failing = std::make_shared<TestTokenStore>();
    failing->put("A", "R");
    failing->failSaves = true;
    APIClient withFailingStore(QUrl(service.baseUrl()), failing, &network, ClientIdentity::current());
    auto failed = await(withFailingStore.storeTokens(AuthTokens{"A2", "R2", std::nullopt, std::nullopt}));
    ASSERT_FALSE(failed.hasValue());
    EXPECT_EQ(failed.error(), TokenStoreError{-25299});
    EXPECT_FALSE(failing->hasTokens());

    client->clearTokens();
    EXPECT_FALSE(store->hasTokens());
    EXPECT_EQ(expirySignals, 0);
}

// The refresh is answered well, but its tokens cannot be stored, so the session ends. The caller
// gets its first refusal and not the store's error, and one /home answer is enough because no
// retry follows.
TEST_F(TokenRefresh, FailedSaveOfRefreshedTokensEndsTheSession)
{
    auto failing = std::make_shared<TestTokenStore>();
    failing->put("old", "R1");
    failing->failSaves = true;
    APIClient withFailingStore(QUrl(service.baseUrl()), failing, &network, ClientIdentity::current());
    int expiries = 0;
    QObject::connect(&withFailingStore, &APIClient::sessionExpired, [&expiries] { ++expiries; });
    service.enqueue("GET", "/home", FakeReply::error(401, "expired"));
    service.enqueue("POST", "/auth/refresh", authAnswer("new", "R2"));

    auto result = await(withFailingStore.data(HTTPMethod::Get, "/home"));
    ASSERT_FALSE(result.hasValue());
    EXPECT_EQ(result.error(), APIError::unauthorized("expired"));
    EXPECT_FALSE(failing->hasTokens());
    EXPECT_EQ(expiries, 1);
}
