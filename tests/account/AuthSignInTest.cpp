/*
 * Checks the ways into an account: registration, password sign-in and exchange of a provider's
 * token. They share one path: the request goes out without a bearer token, the answer's tokens are
 * stored, the profile is read with the new token, pending onboarding answers are merged into it,
 * and the result is published. The tests break that path at one step after another and check that
 * the later steps do not run, that the state and the store still agree, and that the caller gets a
 * fitting result.
 */
#include "AuthServiceFixture.h"

using namespace cadro;
using namespace cadro::test;

TEST_F(AuthServiceTest, RegisterChecksInputBeforeSending)
{
    // The first case breaks both rules, since "12345" is also too short, and the expected error
    // shows that the email is checked first. In the second case "a@b" passes the email check, so
    // the password is what fails.
    const struct {
        const char *email;
        const char *password;
        AuthInputError expected;
    } cases[] = {
        {"no-at-sign", "12345", AuthInputError::invalidEmail},
        {"a@b", "12345", AuthInputError::passwordTooShort},
    };
    for (const auto &c : cases) {
        const auto result = wait(auth->registerAccount("Ann", c.email, c.password));
        ASSERT_FALSE(result.hasValue());
        ASSERT_NE(result.error().inputError(), nullptr);
        EXPECT_EQ(*result.error().inputError(), c.expected);
        EXPECT_EQ(result.error().message(), authInputErrorMessage(c.expected));
    }
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(AuthServiceTest, RegisterStoresTheSessionAndPublishesTheProfile)
{
    service.enqueue("POST", "/auth/register", authReply(userJson(7, false, false), "A1", "R1"));
    service.enqueue("GET", "/profile", profileReply(userJson(7, false, false), QJsonObject{{"learn", false}}));
    const auto user = wait(auth->registerAccount(" Ann ", "ann@example.test", "p4ss/word"));

    ASSERT_TRUE(user.hasValue()) << user.error().message().toStdString();
    EXPECT_EQ(user->id, 7);
    EXPECT_FALSE(user->emailConfirmed);
    const auto sent = service.requests("POST", "/auth/register");
    ASSERT_EQ(sent.size(), 1);
    // Sent exactly as given, without a bearer token.
    EXPECT_EQ(sent[0].body, R"({"name":" Ann ","email":"ann@example.test","password":"p4ss\/word"})");
    EXPECT_FALSE(sent[0].hasHeader("Authorization"));
    EXPECT_EQ(service.requests("GET", "/profile").value(0).header("Authorization"), "Bearer A1");
    EXPECT_EQ(store->tokens().accessToken, "A1");
    EXPECT_EQ(store->tokens().refreshToken, "R1");
    EXPECT_TRUE(auth->state().isSignedIn());
    EXPECT_EQ(auth->state().learn(), QVariant(false));
    // Registering takes two requests, but the state is published once, after the profile has been
    // read. Listeners do not see a signed-in user with a profile still to come.
    EXPECT_EQ(stateChanges, 1);
}

TEST_F(AuthServiceTest, SignInFailuresChangeNothing)
{
    // Signing in first gives the failures something to damage: user 7 and the token A1 must
    // survive every case below.
    signInAs(7);
    const struct {
        const char *label;
        FakeReply reply;
        // The message is the server's own detail when there is one, otherwise the status code, as
        // in the 502 case. A success that cannot be read gets a general text. The last case lacks
        // is_guest, so its token X must not be stored.
        QString message;
    } cases[] = {
        {"wrong password", FakeReply::error(401, "Invalid email or password."), "Invalid email or password."},
        {"server error without detail", FakeReply(502, "<html>bad gateway</html>"), "Request failed (502)"},
        {"empty 2xx body", FakeReply(204), "Unexpected response from the server."},
        {"user without guest flag",
         FakeReply(200, R"({"user":{"id":1,"email":"e","name":"n","email_confirmed":true},"auth":{"access_token":"X"}})"),
         "Unexpected response from the server."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        service.enqueue("POST", "/auth/login", c.reply);
        // No local check on sign-in: a one-character password goes to the server.
        const auto result = wait(auth->signIn("x", "1"));
        ASSERT_FALSE(result.hasValue());
        EXPECT_EQ(result.error().message(), c.message);
    }
    EXPECT_EQ(requestCount("POST", "/auth/login"), 4);
    // A 401 from the login means wrong credentials, not an expired session. Treating it as an
    // expiry would send a refresh and could sign user 7 out.
    EXPECT_EQ(requestCount("POST", "/auth/refresh"), 0);
    EXPECT_EQ(requestCount("GET", "/profile"), 0);
    EXPECT_EQ(store->tokens().accessToken, "A1");
    EXPECT_EQ(auth->state().userId(), 7);
    EXPECT_EQ(stateChanges, 0);
}

TEST_F(AuthServiceTest, SignInWithoutProfileUsesTheAnswersUser)
{
    service.enqueue("POST", "/auth/login", authReply(userJson(7), "A1", "R1"));
    service.setHandler("GET", "/profile", [](const RecordedRequest &) { return FakeReply::dropConnection(); });
    pendingAnswers = JSONValue::Object{{"role", "AE"}};
    const auto user = wait(auth->signIn("user7@example.test", "secret"));

    ASSERT_TRUE(user.hasValue());
    EXPECT_EQ(user->id, 7);
    // When the profile cannot be read, the sign-in still succeeds with the user from the login
    // answer and a default profile.
    EXPECT_EQ(auth->state(), AuthState::signedIn(*user, Profile{}));
    EXPECT_EQ(requestCount("PATCH", "/profile"), 0); // answers wait for a readable profile
    EXPECT_EQ(answersSynced, 0);
}

TEST_F(AuthServiceTest, AnswerWithoutAccessTokenInstallsNoSession)
{
    signInAs(7, "A7", "R7");
    // The first answer has no auth object at all, the second has a refresh token but no access
    // token. R9 must not be saved either, because it would then sit next to A7, which belongs to
    // another user.
    for (FakeReply reply : {FakeReply::json(200, QJsonObject{{"user", userJson(9, false, false)}}),
                            authReply(userJson(9, false, false), std::nullopt, "R9")}) {
        service.enqueue("POST", "/auth/register", reply);
        const auto user = wait(auth->registerAccount("Nine", "user9@example.test", "secret"));
        ASSERT_TRUE(user.hasValue()) << user.error().message().toStdString();
        EXPECT_EQ(user->id, 9);
    }
    // The profile is never read with the previous user's token, and nothing is published.
    EXPECT_EQ(requestCount("GET", "/profile"), 0);
    EXPECT_EQ(auth->state().userId(), 7);
    EXPECT_EQ(store->tokens().accessToken, "A7");
    EXPECT_EQ(store->tokens().refreshToken, "R7");
    EXPECT_EQ(stateChanges, 0);
}

TEST_F(AuthServiceTest, TokensThatCannotBeSavedFailTheSignIn)
{
    store->failSaves = true;
    service.enqueue("POST", "/auth/login", authReply(userJson(7), "A1", "R1"));
    const auto result = wait(auth->signIn("user7@example.test", "secret"));
    ASSERT_FALSE(result.hasValue());
    // The login itself was accepted by the server. The typed error lets a caller tell this failure
    // of the local store from a refusal by the server.
    ASSERT_NE(result.error().tokenStoreError(), nullptr);
    EXPECT_EQ(result.error().message(), "Couldn't save your sign-in securely (error -25299). Please try again.");
    // Storing cleared the stored pair first: nobody is signed in any more.
    EXPECT_EQ(auth->state(), AuthState::signedOut());
    EXPECT_FALSE(store->hasTokens());
    EXPECT_EQ(requestCount("GET", "/profile"), 0);
}

TEST_F(AuthServiceTest, TokensThatCannotBeSavedSignThePreviousUserOut)
{
    signInAs(3);
    store->failSaves = true;
    service.enqueue("POST", "/auth/login", authReply(userJson(7), "A2", "R2"));
    const auto result = wait(auth->signIn("user7@example.test", "secret"));
    ASSERT_FALSE(result.hasValue());
    // The previous user's tokens are gone too: showing them signed in would show a
    // session that no longer exists.
    EXPECT_FALSE(store->hasTokens());
    EXPECT_EQ(auth->state(), AuthState::signedOut());
    // The one change is user 3 being signed out. User 7 is not published in between, although the
    // server had accepted that login.
    EXPECT_EQ(stateChanges, 1);
}

TEST_F(AuthServiceTest, ProviderExchangeBodies)
{
    // An optional value that is absent is left out of the body instead of being sent as null: the
    // first case has no nonce key, the second no display_name.
    const struct {
        SocialProvider provider;
        std::optional<QString> displayName;
        std::optional<QString> nonce;
        QByteArray body;
    } cases[] = {
        {SocialProvider::google, QString("Ann"), std::nullopt,
         R"({"provider":"google","identity_token":"id.tok","display_name":"Ann"})"},
        {SocialProvider::apple, std::nullopt, QString("raw-nonce"),
         R"({"provider":"apple","identity_token":"id.tok","nonce":"raw-nonce"})"},
    };
    for (const auto &c : cases) {
        service.enqueue("POST", "/auth/social/exchange", authReply(userJson(7), "A1", "R1"));
        service.enqueue("GET", "/profile", profileReply(userJson(7)));
        const auto user = wait(auth->signInWithProvider(c.provider, "id.tok", c.displayName, c.nonce));
        ASSERT_TRUE(user.hasValue()) << user.error().message().toStdString();
        EXPECT_EQ(service.requests("POST", "/auth/social/exchange").last().body, c.body);
        // In the second case A1 is already stored from the first exchange, and the request still
        // goes out without it.
        EXPECT_FALSE(service.requests("POST", "/auth/social/exchange").last().hasHeader("Authorization"));
    }
    // A refused exchange is an ordinary failure: no refresh, no expiry.
    service.enqueue("POST", "/auth/social/exchange", FakeReply::error(401, "Token audience mismatch."));
    const auto refused = wait(auth->signInWithProvider(SocialProvider::apple, "bad", std::nullopt, std::nullopt));
    ASSERT_FALSE(refused.hasValue());
    EXPECT_EQ(refused.error().message(), "Token audience mismatch.");
    EXPECT_EQ(requestCount("POST", "/auth/refresh"), 0);
    EXPECT_TRUE(auth->state().isSignedIn());
}

TEST_F(AuthServiceTest, OnboardingAnswersJoinTheProfileOnce)
{
    // The answers are merged key by key over the fetched profile. The answer role AE replaces SDR,
    // while team 4, which the answers do not mention, is kept in the PATCH body.
    const QJsonObject fetched{{"conversation_profile", QJsonObject{{"role", "SDR"}, {"team", 4}}}};
    const QJsonObject patched{{"conversation_profile", QJsonObject{{"role", "AE"}, {"team", 4}}}};
    const struct {
        const char *label;
        std::optional<JSONValue::Object> answers;
        // The published role comes from the PATCH reply when that is readable, and from the
        // fetched profile otherwise. The answers count as synced only in the first case, so after
        // a failed PATCH they are not reported as delivered.
        std::optional<FakeReply> patchReply; // none: no PATCH expected
        QByteArray patchBody;
        QString role; // in the published profile
        int synced;
    } cases[] = {
        {"answers merged", JSONValue::Object{{"role", "AE"}}, profileReply(userJson(7), patched),
         R"({"conversation_profile":{"role":"AE","team":4}})", "AE", 1},
        {"patch fails", JSONValue::Object{{"role", "AE"}}, FakeReply::error(500, "down"),
         R"({"conversation_profile":{"role":"AE","team":4}})", "SDR", 0},
        {"patch answers null", JSONValue::Object{{"role", "AE"}}, FakeReply(200, "null"),
         R"({"conversation_profile":{"role":"AE","team":4}})", "SDR", 0},
        {"empty answers", JSONValue::Object{}, std::nullopt, {}, "SDR", 0},
        {"no answers", std::nullopt, std::nullopt, {}, "SDR", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Requests and the sync count are reset per case, so the comparison below sees one
        // sign-in's PATCH and would notice a second one.
        service.clearRequests();
        answersSynced = 0;
        pendingAnswers = c.answers;
        service.enqueue("POST", "/auth/login", authReply(userJson(7), "A1", "R1"));
        service.enqueue("GET", "/profile", profileReply(userJson(7), fetched));
        if (c.patchReply)
            service.enqueue("PATCH", "/profile", *c.patchReply);
        // The sign-in has to succeed in every case, including those where the PATCH fails: saving
        // the answers is an extra step that must not cost the user the session.
        ASSERT_TRUE(wait(auth->signIn("user7@example.test", "secret")).hasValue());

        EXPECT_EQ(bodies("PATCH", "/profile"), c.patchReply ? QList<QByteArray>{c.patchBody} : QList<QByteArray>{});
        EXPECT_EQ(auth->state().profile()->conversationProfile.value("role"), JSONValue(c.role));
        EXPECT_EQ(answersSynced, c.synced);
    }
}

TEST_F(AuthServiceTest, OvertakenSignInSendsNoOnboardingAnswers)
{
    pendingAnswers = JSONValue::Object{{"role", "AE"}};
    service.enqueue("POST", "/auth/login", authReply(userJson(7), "A1", "R1"));
    auto held = service.enqueueHeld("GET", "/profile", profileReply(userJson(7)));
    auto signIn = auth->signIn("user7@example.test", "secret");
    // Once the profile request has arrived, the login is done and the answers are the next thing
    // to send. This is the moment at which a sign-out has to stop them.
    ASSERT_TRUE(held->waitForArrivals(1));

    service.enqueue("POST", "/auth/logout", FakeReply(204));
    wait(auth->signOut());
    held->release();
    ASSERT_TRUE(wait(std::move(signIn)).hasValue());

    // Whoever holds the credentials now never receives this sign-in's answers.
    EXPECT_EQ(requestCount("PATCH", "/profile"), 0);
    EXPECT_EQ(answersSynced, 0);
    EXPECT_EQ(auth->state(), AuthState::signedOut());
}
