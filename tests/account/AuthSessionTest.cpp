/*
 * Checks how the account state moves between unknown, signed out and signed in when a session is
 * restored, refreshed, expired or ended. Tests queue replies, run a flow and compare the published
 * state, the stored tokens and the recorded requests. The race tests hold a reply at the server,
 * wait until its request has arrived, let a second flow finish and then release the reply, so that
 * the late answer may meet a different session. Two tests do without the fixture because they
 * check how the auth service is constructed.
 */
#include "AuthServiceFixture.h"

#include "CadroCore/account/AccountAPI.h"
#include "CadroCore/api/AppEnvironment.h"
#include "CadroCore/api/KeyringTokenStore.h"
#include "CadroCore/common/SystemLiveClock.h"

using namespace cadro;
using namespace cadro::test;
using Kind = AuthState::Kind;

TEST_F(AuthServiceTest, StartsUnknownAndRestoresOnlyWithStoredTokens)
{
    EXPECT_EQ(auth->state(), AuthState::unknown());
    EXPECT_FALSE(auth->isRestoringSession());

    // With an empty store the restore settles on signed out without asking the server. The step
    // from unknown to signed out is the single change counted below.
    wait(auth->restoreSession());
    EXPECT_EQ(auth->state(), AuthState::signedOut());
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_EQ(stateChanges, 1);

    // A token alone makes an unknown state a pending restore.
    store->put(std::nullopt, QString("R1"));
    EXPECT_FALSE(auth->isRestoringSession()); // signedOut is settled
}

TEST_F(AuthServiceTest, RestoreSignsInWithTheProfile)
{
    store->put(QString("A1"), QString("R1"));
    // The flag is already true before restoreSession is called: an unknown state together with a
    // stored token counts as a restore still to be done.
    EXPECT_TRUE(auth->isRestoringSession());
    service.enqueue("GET", "/profile",
                    profileReply(userJson(7), QJsonObject{{"conversation_profile", QJsonObject{{"role", "AE"}}},
                                                          {"developer_mode", true}}));
    wait(auth->restoreSession());

    ASSERT_TRUE(auth->state().isSignedIn());
    EXPECT_EQ(auth->currentUser()->id, 7);
    EXPECT_EQ(auth->state().email(), "user7@example.test");
    EXPECT_TRUE(auth->state().developerMode());
    EXPECT_EQ(auth->state().profile()->conversationProfile.value("role"), JSONValue("AE"));
    EXPECT_FALSE(auth->isRestoringSession());
    // QList::value returns a default request when the list is empty, so a request that was not
    // sent fails this comparison instead of reading out of range.
    EXPECT_EQ(service.requests("GET", "/profile").value(0).header("Authorization"), "Bearer A1");

    // The same answer again publishes nothing.
    service.enqueue("GET", "/profile",
                    profileReply(userJson(7), QJsonObject{{"conversation_profile", QJsonObject{{"role", "AE"}}},
                                                          {"developer_mode", true}}));
    stateChanges = 0;
    wait(auth->restoreSession());
    EXPECT_EQ(stateChanges, 0);
}

TEST_F(AuthServiceTest, RestoreFailuresSettleByKind)
{
    // Server errors (503, 500) say nothing about the session, so the state goes back to unknown
    // and a later restore can settle it. A definite refusal (404, 403) or a success that cannot be
    // read settles on signed out. The undecodable case differs from a good answer in its id, which
    // is the string "7" instead of a number.
    const struct {
        const char *label;
        FakeReply reply;
        Kind expected;
    } cases[] = {
        {"server error", FakeReply::error(503, "maintenance"), Kind::Unknown},
        {"500 without body", FakeReply(500), Kind::Unknown},
        {"not found", FakeReply::error(404, "gone"), Kind::SignedOut},
        {"registration required", FakeReply::error(403, "full account", "registration_required"), Kind::SignedOut},
        {"undecodable", FakeReply(200, R"({"user":{"id":"7"},"profile":{}})"), Kind::SignedOut},
        {"empty body", FakeReply(204), Kind::SignedOut},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        signInAs(7); // each case starts signed in, so "unknown" is a real step back
        service.enqueue("GET", "/profile", c.reply);
        wait(auth->restoreSession());
        EXPECT_EQ(auth->state().kind(), c.expected);
        // The tokens stay in every case: only the client decides a session is over.
        EXPECT_EQ(store->tokens().accessToken, "A1");
        // Since the tokens are still stored, an unknown state means a restore is pending again,
        // while signed out is settled whatever the store holds.
        EXPECT_EQ(auth->isRestoringSession(), c.expected == Kind::Unknown);
    }
}

TEST_F(AuthServiceTest, RestoreWithoutNetworkLeavesStateUnknown)
{
    signInAs(7);
    // A handler is used instead of a queued reply so that a repeated request is dropped too. It
    // stays in force until it is removed, which has to happen before the successful restore below.
    service.setHandler("GET", "/profile", [](const RecordedRequest &) { return FakeReply::dropConnection(); });
    wait(auth->restoreSession());
    EXPECT_EQ(auth->state(), AuthState::unknown());
    EXPECT_TRUE(auth->isRestoringSession());
    // Counted from the reset in signInAs: going from signed in to unknown turns the flag on (1),
    // and the successful restore turns it off again (2).
    EXPECT_EQ(restoringChanges, 1);

    // Back online, the next restore settles it.
    service.removeHandler("GET", "/profile");
    service.enqueue("GET", "/profile", profileReply(userJson(7)));
    wait(auth->restoreSession());
    EXPECT_EQ(auth->state().userId(), 7);
    EXPECT_FALSE(auth->isRestoringSession());
    EXPECT_EQ(restoringChanges, 2);
}

TEST_F(AuthServiceTest, RestoreOfAGuestSignsOutAndDropsTheTokens)
{
    store->put(QString("A1"), QString("R1"));
    service.enqueue("GET", "/profile", profileReply(userJson(7, /*isGuest=*/true)));
    service.enqueue("POST", "/auth/logout", FakeReply(204));
    wait(auth->restoreSession());

    EXPECT_EQ(auth->state(), AuthState::signedOut());
    EXPECT_FALSE(store->hasTokens());
    // The store ends up empty, yet the logout request carries both A1 and R1. The tokens therefore
    // have to be picked up before they are dropped, or the server could not be told which session
    // to end.
    const auto logout = service.requests("POST", "/auth/logout");
    ASSERT_EQ(logout.size(), 1);
    EXPECT_EQ(logout[0].header("Authorization"), "Bearer A1");
    EXPECT_EQ(logout[0].body, R"({"refresh_token":"R1"})");
}

TEST_F(AuthServiceTest, SignOutPublishesBeforeAnyTrafficAndForgetsTokens)
{
    signInAs(7);
    service.setHandler("POST", "/auth/logout", [](const RecordedRequest &) { return FakeReply::dropConnection(); });

    // A QCoro task runs eagerly up to its first suspension, so the checks before the wait see what
    // signOut does within the call itself. Clearing the state and the store must come before the
    // first co_await for them to pass.
    auto task = auth->signOut();
    // Before the logout call has gone anywhere.
    EXPECT_EQ(auth->state(), AuthState::signedOut());
    EXPECT_FALSE(store->hasTokens());
    wait(std::move(task));

    EXPECT_EQ(auth->state(), AuthState::signedOut());
    EXPECT_EQ(stateChanges, 1);
    // The connection is dropped on purpose, so the request may be repeated by the network stack
    // and the exact count is left open. The failure changes nothing: the state stays signed out,
    // with one notification.
    EXPECT_GE(requestCount("POST", "/auth/logout"), 1);
}

TEST_F(AuthServiceTest, ExpiredSessionSignsOutOnceAndOnlyOnChange)
{
    signInAs(7);
    scriptExpiry("GET", "/settings/personalization");
    const auto answer = wait(AccountAPI(auth->api()).personalization());
    ASSERT_FALSE(answer.hasValue());
    EXPECT_EQ(answer.error().message(), "expired"); // the detail of the first refusal
    EXPECT_EQ(auth->state(), AuthState::signedOut());
    EXPECT_EQ(stateChanges, 1);

    // Already signed out (a restore that met a 404 keeps its tokens): no notification.
    store->clear();
    store->put(QString("A2"), QString("R2"));
    scriptExpiry("GET", "/settings/personalization");
    // This second expiry really happens and removes A2 and R2 from the store. The state is signed
    // out both before and after it, though, so the count has to stay at 0.
    stateChanges = 0;
    wait(AccountAPI(auth->api()).personalization());
    EXPECT_FALSE(store->hasTokens());
    EXPECT_EQ(auth->state(), AuthState::signedOut());
    EXPECT_EQ(stateChanges, 0);
}

// Written without the fixture, whose SetUp creates the auth service too early. Here the client
// alone runs into the double 401 while nobody listens and keeps the expiry as pending. The
// service's constructor has to collect it, because the state is checked right after construction
// with no event loop turn in between.
TEST(AuthServiceExpiry, AnExpiryRaisedBeforeTheServiceExistedIsDelivered)
{
    FakeService service;
    ASSERT_TRUE(service.start());
    QNetworkAccessManager network;
    auto store = std::make_shared<InMemoryTokenStore>(QString("A1"), QString("R1"));
    auto client = std::make_unique<APIClient>(QUrl(service.baseUrl()), store, &network,
                                              ClientIdentity::fromVersion("1.2.3", "45"));
    service.enqueue("GET", "/home", FakeReply::error(401, "expired"));
    service.enqueue("POST", "/auth/refresh", FakeReply::error(401, "revoked"));
    await(client->data(HTTPMethod::Get, "/home"));
    ASSERT_TRUE(client->hasPendingExpiry());

    AuthService auth(std::move(client), {}, {});
    EXPECT_EQ(auth.state(), AuthState::signedOut());
}

// --- Races: a result overtaken by another flow changes nothing ------------------------

TEST_F(AuthServiceTest, RestoreOvertakenBySignInKeepsTheSignIn)
{
    store->put(QString("OLD"), QString("R-OLD"));
    auto held = service.enqueueHeld("GET", "/profile", profileReply(userJson(1)));
    auto restore = auth->restoreSession();
    // Waiting for the arrival makes sure the restore's request has reached the server and taken
    // the held reply for user 1. Without it the sign-in's own profile request could compete for
    // that reply, and the order of the two flows would be left to chance.
    ASSERT_TRUE(held->waitForArrivals(1));

    service.enqueue("POST", "/auth/login", authReply(userJson(2), "NEW", "R-NEW"));
    service.enqueue("GET", "/profile", profileReply(userJson(2)));
    const auto user = wait(auth->signIn("user2@example.test", "secret"));
    ASSERT_TRUE(user.hasValue()) << user.error().message().toStdString();
    EXPECT_EQ(auth->state().userId(), 2);

    // The answer for user 1 arrives when user 2 is already signed in with the token NEW. The
    // restore must notice that it was overtaken and drop the answer, or the state would show one
    // user while the store holds the other's tokens.
    held->release();
    wait(std::move(restore));
    EXPECT_EQ(auth->state().userId(), 2);
    EXPECT_EQ(store->tokens().accessToken, "NEW");
}

TEST_F(AuthServiceTest, ExpiryDuringRestoreWins)
{
    store->put(QString("A1"), QString("R1"));
    auto held = service.enqueueHeld("GET", "/profile", profileReply(userJson(7)));
    auto restore = auth->restoreSession();
    ASSERT_TRUE(held->waitForArrivals(1));

    // The other call meets the expiry while the restore is still waiting, which clears the store
    // and signs out. The held reply is a valid profile for user 7, so publishing it on arrival
    // would show a signed-in user without tokens.
    scriptExpiry("GET", "/settings/personalization");
    wait(AccountAPI(auth->api()).personalization());
    EXPECT_EQ(auth->state(), AuthState::signedOut());

    held->release();
    wait(std::move(restore));
    EXPECT_EQ(auth->state(), AuthState::signedOut());
    EXPECT_FALSE(store->hasTokens());
}

TEST_F(AuthServiceTest, SignOutDuringSignInKeepsSignedOut)
{
    service.enqueue("POST", "/auth/login", authReply(userJson(7), "A1", "R1"));
    auto held = service.enqueueHeld("GET", "/profile", profileReply(userJson(7)));
    auto signIn = auth->signIn("user7@example.test", "secret");
    // By the time the profile request arrives, the login has been answered and its tokens are in
    // use. The sign-out below therefore ends a session whose sign-in has not published anything
    // yet.
    ASSERT_TRUE(held->waitForArrivals(1));

    wait(auth->signOut());
    held->release();
    const auto user = wait(std::move(signIn));
    // The overtaken sign-in still reports success with user 7, because the server did accept the
    // credentials. What it must not do is publish that user or bring the tokens back.
    ASSERT_TRUE(user.hasValue());
    EXPECT_EQ(user->id, 7);
    EXPECT_EQ(auth->state(), AuthState::signedOut());
    EXPECT_FALSE(store->hasTokens());
}

// The answers of a profile update and of developer mode belong to the session that asked.
TEST_F(AuthServiceTest, ProfileAnswersOfAFormerSessionAreDropped)
{
    enum class Operation { updateProfile, developerMode };
    enum class Meanwhile { signOut, signInAsOther, restoreSameUser };
    // Two operations are crossed with three interruptions. A sign-out or another user's sign-in
    // ends the session that asked, so the late answer must not touch the state. A restore of the
    // same user keeps the session, so there the answer is applied.
    const struct {
        const char *label;
        Operation operation;
        Meanwhile meanwhile;
        std::optional<qint64> expectedUser; // none: signed out
        bool expectApplied;
    } cases[] = {
        {"update, sign-out", Operation::updateProfile, Meanwhile::signOut, std::nullopt, false},
        {"update, other user", Operation::updateProfile, Meanwhile::signInAsOther, 8, false},
        {"update, same session", Operation::updateProfile, Meanwhile::restoreSameUser, 7, true},
        {"developer, sign-out", Operation::developerMode, Meanwhile::signOut, std::nullopt, false},
        {"developer, other user", Operation::developerMode, Meanwhile::signInAsOther, 8, false},
        {"developer, same session", Operation::developerMode, Meanwhile::restoreSameUser, 7, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        signInAs(7);
        std::shared_ptr<HeldReply> held;
        // Only one of the two tasks is filled in a case. They live outside the branches because
        // the operation starts before the interruption and is awaited after it, and their result
        // types differ.
        std::optional<QCoro::Task<Expected<ProfileResponse, APIError>>> update;
        std::optional<QCoro::Task<Expected<bool, APIError>>> developer;
        if (c.operation == Operation::updateProfile) {
            held = service.enqueueHeld("PATCH", "/profile",
                                       profileReply(userJson(7), QJsonObject{{"frequency", "high"}}));
            update = auth->updateProfile(std::nullopt, std::nullopt, QString("high"));
        } else {
            held = service.enqueueHeld("POST", "/auth/developer", FakeReply::json(200, QJsonObject{{"developer_mode", true}}));
            developer = auth->setDeveloperMode(true, QString("pw"));
        }
        ASSERT_TRUE(held->waitForArrivals(1));

        switch (c.meanwhile) {
        case Meanwhile::signOut:
            service.enqueue("POST", "/auth/logout", FakeReply(204));
            wait(auth->signOut());
            break;
        case Meanwhile::signInAsOther:
            service.enqueue("POST", "/auth/login", authReply(userJson(8), "A8", "R8"));
            service.enqueue("GET", "/profile", profileReply(userJson(8)));
            ASSERT_TRUE(wait(auth->signIn("user8@example.test", "secret")).hasValue());
            break;
        case Meanwhile::restoreSameUser:
            // This profile is empty, so it carries neither a frequency nor developer mode. If one
            // of them shows up in the state afterwards, it can only have come from the held
            // answer, which proves that the answer was applied.
            service.enqueue("GET", "/profile", profileReply(userJson(7)));
            wait(auth->restoreSession());
            break;
        }

        held->release();
        if (update) {
            const auto answer = wait(std::move(*update));
            ASSERT_TRUE(answer.hasValue()); // the caller still learns what the server did
            EXPECT_EQ(answer->profile.frequency, "high");
        } else {
            const auto answer = wait(std::move(*developer));
            ASSERT_TRUE(answer.hasValue());
            EXPECT_TRUE(*answer);
        }

        if (!c.expectedUser) {
            EXPECT_EQ(auth->state(), AuthState::signedOut());
            continue;
        }
        EXPECT_EQ(auth->state().userId(), *c.expectedUser);
        // The two held answers would set the frequency to "high" or turn developer mode on. For
        // user 8 neither may appear, since that would give one user the settings of another.
        const bool applied = c.operation == Operation::updateProfile ? auth->state().frequency() == QVariant("high")
                                                                     : auth->state().developerMode();
        EXPECT_EQ(applied, c.expectApplied);
    }
}

TEST_F(AuthServiceTest, RefreshProfileFollowsOnlyTheSameSession)
{
    // Signed out: nothing is sent.
    wait(auth->refreshProfile());
    EXPECT_TRUE(service.requests().isEmpty());

    signInAs(7);
    // The user is now unconfirmed and the profile has a learn value, so the two checks below show
    // that a refresh replaces both the user and the profile in the state.
    service.enqueue("GET", "/profile", profileReply(userJson(7, false, false), QJsonObject{{"learn", true}}));
    wait(auth->refreshProfile());
    EXPECT_FALSE(auth->state().emailConfirmed());
    EXPECT_EQ(auth->state().learn(), QVariant(true));

    // Failures and a JSON null are dropped.
    for (FakeReply reply : {FakeReply::error(500, "down"), FakeReply(200, "null"), FakeReply(200, "{}")}) {
        service.enqueue("GET", "/profile", reply);
        // A refresh is more lenient than a restore. An answer that cannot be read, such as the
        // object without a user, signs out during a restore, but here the user stays signed in and
        // nothing is published.
        stateChanges = 0;
        wait(auth->refreshProfile());
        EXPECT_EQ(stateChanges, 0);
        EXPECT_EQ(auth->state().userId(), 7);
    }

    // A sign-out during the request leaves the state signed out.
    auto held = service.enqueueHeld("GET", "/profile", profileReply(userJson(7)));
    auto refresh = auth->refreshProfile();
    // The request is in flight for user 7 when the sign-out runs. Its valid answer comes back to a
    // signed-out state and must not sign the user in again.
    ASSERT_TRUE(held->waitForArrivals(1));
    service.enqueue("POST", "/auth/logout", FakeReply(204));
    wait(auth->signOut());
    held->release();
    wait(std::move(refresh));
    EXPECT_EQ(auth->state(), AuthState::signedOut());
}

TEST(AuthServiceCreate, BuildsTheClientForTheEnvironment)
{
    FakeService service;
    ASSERT_TRUE(service.start());
    QNetworkAccessManager network;
    const auto environment = AppEnvironment::custom(service.baseUrl());
    ASSERT_TRUE(environment);

    auto store = std::make_shared<InMemoryTokenStore>(QString("A1"), QString("R1"));
    auto auth = AuthService::create(*environment, store, nullptr, &network, {}, {});
    // Comparing addresses shows that the client works on the very store passed in and not on
    // another one with equal tokens.
    EXPECT_EQ(&auth->api().tokenStore(), store.get());
    service.enqueue("GET", "/profile", profileReply(userJson(7)));
    QCoro::waitFor(auth->restoreSession());
    EXPECT_EQ(auth->state().userId(), 7);
    const RecordedRequest request = service.requests("GET", "/profile").value(0);
    EXPECT_EQ(request.header(ClientIdentity::platformHeader), ClientIdentity::current().platform.toUtf8());

    // Without a store the tokens live in the keyring under the environment's name.
    auto keyring = AuthService::create(*environment, nullptr, std::make_shared<SystemLiveClock>(), &network, {}, {});
    // The pointer form of dynamic_cast gives null for another store type, so a wrong choice ends
    // in the assertion below instead of an exception.
    const auto *kept = dynamic_cast<const KeyringTokenStore *>(&keyring->api().tokenStore());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->service(), environment->keyringService());
}
