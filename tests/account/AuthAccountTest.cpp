/*
 * Runs the account operations of the auth service against a fake server and checks three things:
 * the request sent, the result handed back, and the signed-in state and stored tokens afterwards.
 * A test queues the server's reply, waits for the call to finish and then reads the recorded
 * requests. Replies for one method and path are used up in the order they were queued, so the
 * queueing order is part of each scenario. Many tests go through several phases on one fixture,
 * and later phases build on the state that earlier ones left.
 */
#include "AuthServiceFixture.h"

#include "CadroCore/account/AccountAPI.h"

#include <functional>

using namespace cadro;
using namespace cadro::test;

TEST_F(AuthServiceTest, PasswordResetFlow)
{
    // Request: unauthenticated, the e-mail as typed.
    signInAs(7);
    // The user is signed in on purpose: the missing Authorization header below then shows that
    // this call leaves the token out, not that there was none.
    service.enqueue("POST", "/auth/password/reset", FakeReply(202));
    ASSERT_TRUE(wait(auth->requestPasswordReset(" user7@example.test")).hasValue());
    const auto request = service.requests("POST", "/auth/password/reset");
    EXPECT_EQ(request.value(0).body, R"({"email":" user7@example.test"})");
    EXPECT_FALSE(request.value(0).hasHeader("Authorization"));

    // Token check: the token travels encoded in the query; an invalid token is an answer.
    service.enqueue("GET", "/auth/password/reset/confirm", FakeReply(200, R"({"valid":false,"email":""})"));
    // The answer valid:false comes back as a success holding that value; only a failed request
    // would be an error. The token contains & and =, which would split the query if sent
    // unescaped, so the single query item proves the escaping.
    const auto check = wait(auth->validateResetToken("a+b&c=d"));
    ASSERT_TRUE(check.hasValue());
    EXPECT_EQ(*check, (ResetTokenResponse{false, ""}));
    const auto checked = service.requests("GET", "/auth/password/reset/confirm");
    EXPECT_EQ(checked.value(0).queryItem("token"), "a+b&c=d");
    EXPECT_EQ(checked.value(0).queryItems.size(), 1);

    // New password: checked locally first.
    const auto tooShort = wait(auth->resetPassword("tok", QString::fromUtf8("12345")));
    // Five characters are one short of the minimum. No reply is queued, and the count of 0 shows
    // that the password never left the client.
    ASSERT_FALSE(tooShort.hasValue());
    EXPECT_EQ(tooShort.error().message(), "Password must be at least 6 characters.");
    EXPECT_EQ(requestCount("POST", "/auth/password/reset/confirm"), 0);

    // A refused reset signs nobody out.
    service.enqueue("POST", "/auth/password/reset/confirm", FakeReply::error(400, "This reset link has expired."));
    const auto refused = wait(auth->resetPassword("tok", "123456"));
    ASSERT_FALSE(refused.hasValue());
    EXPECT_EQ(refused.error().message(), "This reset link has expired.");
    // Both the state and the tokens must survive the refusal, so that a stale link does not cost
    // the user a working session.
    EXPECT_EQ(auth->state().userId(), 7);
    EXPECT_TRUE(store->hasTokens());

    // Accepted, even with an empty token: the local session is forgotten without a logout.
    service.enqueue("POST", "/auth/password/reset/confirm", FakeReply(200));
    ASSERT_TRUE(wait(auth->resetPassword("", QString::fromUtf8("😀😀😀😀😀😀"))).hasValue());
    EXPECT_EQ(service.requests("POST", "/auth/password/reset/confirm").last().body,
              QString::fromUtf8(R"({"token":"","password":"😀😀😀😀😀😀"})").toUtf8());
    EXPECT_EQ(auth->state(), AuthState::signedOut());
    EXPECT_FALSE(store->hasTokens());
    EXPECT_EQ(requestCount("POST", "/auth/logout"), 0);
}

TEST_F(AuthServiceTest, ConfirmEmailUpdatesOnlyTheSameUser)
{
    // The same answer about user 7 serves all three phases; only who is signed in changes.
    const FakeReply confirmed = FakeReply::json(200, QJsonObject{{"user", userJson(7, false, true)}});

    // Signed out: returned, nothing published; without tokens no bearer goes along.
    service.enqueue("POST", "/auth/email/confirm", confirmed);
    // The store holds no tokens yet, so restoring ends in the signed-out state.
    wait(auth->restoreSession());
    const auto out = wait(auth->confirmEmail("tok"));
    ASSERT_TRUE(out.hasValue());
    EXPECT_TRUE(out->emailConfirmed);
    EXPECT_EQ(auth->state(), AuthState::signedOut());
    EXPECT_EQ(service.requests("POST", "/auth/email/confirm").value(0).body, R"({"token":"tok"})");
    EXPECT_FALSE(service.requests("POST", "/auth/email/confirm").value(0).hasHeader("Authorization"));

    // Another user is signed in: unchanged.
    store->clear();
    // Tokens in the store and a queued profile are what restoreSession needs to sign user 8 in.
    store->put(QString("A8"), QString("R8"));
    service.enqueue("GET", "/profile", profileReply(userJson(8, false, false)));
    wait(auth->restoreSession());
    service.enqueue("POST", "/auth/email/confirm", confirmed);
    // Reset after the restore, so that only changes caused by the confirmation are counted.
    stateChanges = 0;
    ASSERT_TRUE(wait(auth->confirmEmail("tok")).hasValue());
    EXPECT_EQ(stateChanges, 0);

    // The same user: confirmed in place, profile kept.
    store->clear();
    store->put(QString("A7"), QString("R7"));
    // The confirmation's answer holds a user but no profile, so the frequency "low" found
    // afterwards can only come from this reply.
    service.enqueue("GET", "/profile", profileReply(userJson(7, false, false), QJsonObject{{"frequency", "low"}}));
    wait(auth->restoreSession());
    // Without this the later check could pass on an address that was confirmed from the start.
    ASSERT_FALSE(auth->state().emailConfirmed());
    service.enqueue("POST", "/auth/email/confirm", confirmed);
    ASSERT_TRUE(wait(auth->confirmEmail("tok")).hasValue());
    EXPECT_TRUE(auth->state().emailConfirmed());
    EXPECT_EQ(auth->state().frequency(), QVariant("low"));
    // The last request is the one to read, because the earlier phases posted to the same path.
    // With tokens in the store the bearer goes along, though the call also works without one.
    EXPECT_EQ(service.requests("POST", "/auth/email/confirm").last().header("Authorization"), "Bearer A7");
}

TEST_F(AuthServiceTest, ResendConfirmationNeedsASession)
{
    // Without a session the call fails on the client with its own text, and the empty request list
    // shows that the server was not asked.
    const auto none = wait(auth->resendConfirmation());
    ASSERT_FALSE(none.hasValue());
    EXPECT_EQ(none.error(), APIError::unauthorized(QString("Please sign in again to resend confirmation.")));
    EXPECT_EQ(none.error().message(), "Please sign in again to resend confirmation.");
    EXPECT_TRUE(service.requests().isEmpty());

    signInAs(7);
    // The reply is not JSON, yet the call succeeds: only the status counts here.
    service.enqueue("POST", "/auth/email/resend", FakeReply(200, "whatever"));
    ASSERT_TRUE(wait(auth->resendConfirmation()).hasValue());
    EXPECT_EQ(bodies("POST", "/auth/email/resend"), QList<QByteArray>{"{}"});
}

TEST_F(AuthServiceTest, ProfileUpdates)
{
    // Signed out: only the given answers are sent and nothing is published.
    service.enqueue("PATCH", "/profile", profileReply(userJson(7)));
    ASSERT_TRUE(wait(auth->updateConversationProfile({{"calls_per_month", 12}})).hasValue());
    EXPECT_EQ(bodies("PATCH", "/profile").last(), R"({"conversation_profile":{"calls_per_month":12}})");
    // Still unknown and not signed out, since no session was restored or signed in before this
    // call.
    EXPECT_EQ(auth->state(), AuthState::unknown());

    // The role will be overwritten below and the team must survive, which tells merging from
    // replacing.
    const QJsonObject conversation{{"role", "SDR"}, {"team", 4}};
    signInAs(7, "A1", "R1", QJsonObject{{"conversation_profile", conversation}});
    // The reply repeats the conversation answers so that the signed-in profile still has them for
    // the merge below.
    service.enqueue("PATCH", "/profile",
                    profileReply(userJson(7), QJsonObject{{"conversation_profile", conversation}, {"learn", false}}));
    const auto learn = wait(auth->updateProfile(std::nullopt, false, std::nullopt));
    ASSERT_TRUE(learn.hasValue());
    // The stored conversation answers are not sent along when only learn is set.
    EXPECT_EQ(bodies("PATCH", "/profile").last(), R"({"learn":false})");
    EXPECT_EQ(auth->state().learn(), QVariant(false));

    // Edited answers are merged over the signed-in profile.
    service.enqueue("PATCH", "/profile", profileReply(userJson(7)));
    // The edit wins over the stored role, SDR becoming AE; the untouched team 4 stays and
    // callsPerMonth is added. The body carries the whole merged object, not just the edited
    // members.
    ASSERT_TRUE(wait(auth->updateConversationProfile({{"role", "AE"}, {"callsPerMonth", 3}})).hasValue());
    EXPECT_EQ(bodies("PATCH", "/profile").last(),
              R"({"conversation_profile":{"callsPerMonth":3,"role":"AE","team":4}})");

    // An unreadable answer changes nothing.
    service.enqueue("PATCH", "/profile", FakeReply(200, R"({"user":{"id":7}})"));
    stateChanges = 0;
    const auto bad = wait(auth->updateProfile(std::nullopt, std::nullopt, QString("high")));
    ASSERT_FALSE(bad.hasValue());
    EXPECT_EQ(bad.error().message(), "Unexpected response from the server.");
    EXPECT_EQ(stateChanges, 0);
}

TEST_F(AuthServiceTest, DeveloperMode)
{
    signInAs(7);
    // The reply contradicts the request, which shows whose value ends up in the result and in the
    // profile.
    service.enqueue("POST", "/auth/developer", FakeReply::json(200, QJsonObject{{"developer_mode", false}}));
    const auto on = wait(auth->setDeveloperMode(true, QString("open sesame")));
    ASSERT_TRUE(on.hasValue());
    EXPECT_FALSE(*on); // the server's word, not the request's
    EXPECT_EQ(auth->state().profile()->developerMode, false);
    EXPECT_EQ(bodies("POST", "/auth/developer").last(), R"({"enabled":true,"password":"open sesame"})");

    service.enqueue("POST", "/auth/developer", FakeReply::json(200, QJsonObject{{"developer_mode", false}}));
    ASSERT_TRUE(wait(auth->setDeveloperMode(false, std::nullopt)).hasValue());
    // Without a password the member is left out of the body, not sent as null or empty.
    EXPECT_EQ(bodies("POST", "/auth/developer").last(), R"({"enabled":false})");

    // A string is not taken for a boolean, so the answer counts as a decoding error.
    service.enqueue("POST", "/auth/developer", FakeReply(200, R"({"developer_mode":"yes"})"));
    EXPECT_EQ(wait(auth->setDeveloperMode(false, std::nullopt)).error().kind(), APIError::Kind::Decoding);
}

TEST_F(AuthServiceTest, DeleteAccount)
{
    signInAs(7);
    // A failed deletion must leave the user signed in with the old token, so that it can be tried
    // again.
    service.enqueue("DELETE", "/auth/account", FakeReply::error(500, "Couldn't delete the account."));
    const auto failed = wait(auth->deleteAccount());
    ASSERT_FALSE(failed.hasValue());
    EXPECT_EQ(failed.error().message(), "Couldn't delete the account.");
    EXPECT_EQ(auth->state().userId(), 7);
    EXPECT_EQ(store->tokens().accessToken, "A1");

    service.enqueue("DELETE", "/auth/account", FakeReply(204));
    ASSERT_TRUE(wait(auth->deleteAccount()).hasValue());
    EXPECT_EQ(service.requests("DELETE", "/auth/account").last().header("Authorization"), "Bearer A1");
    EXPECT_EQ(auth->state(), AuthState::signedOut());
    EXPECT_FALSE(store->hasTokens());
    // A successful deletion clears the state and the tokens locally, with no separate logout
    // request.
    EXPECT_EQ(requestCount("POST", "/auth/logout"), 0);
}

// Every operation shows the server's own text, or the generic one without it.
TEST_F(AuthServiceTest, ServerErrorTextsReachTheCaller)
{
    // Some of these calls, such as resending the confirmation, fail without a request unless a
    // session exists.
    signInAs(7);
    // A success gives an empty string, which matches neither expected text, so an operation that
    // wrongly succeeds fails the test.
    const auto message = [](const auto &result) { return result.hasValue() ? QString() : result.error().message(); };
    // Each call is wrapped in a function because the loop runs it twice. The passwords for
    // registering and resetting have six characters, so the local length check does not stop the
    // request.
    const struct {
        const char *method;
        const char *path;
        std::function<QString()> run;
    } operations[] = {
        {"POST", "/auth/register", [&] { return message(wait(auth->registerAccount("N", "a@b", "123456"))); }},
        {"POST", "/auth/login", [&] { return message(wait(auth->signIn("a@b", "pw"))); }},
        {"POST", "/auth/social/exchange",
         [&] { return message(wait(auth->signInWithProvider(SocialProvider::google, "t", {}, {}))); }},
        {"POST", "/auth/password/reset", [&] { return message(wait(auth->requestPasswordReset("a@b"))); }},
        {"GET", "/auth/password/reset/confirm", [&] { return message(wait(auth->validateResetToken("t"))); }},
        {"POST", "/auth/password/reset/confirm", [&] { return message(wait(auth->resetPassword("t", "123456"))); }},
        {"POST", "/auth/email/confirm", [&] { return message(wait(auth->confirmEmail("t"))); }},
        {"POST", "/auth/email/resend", [&] { return message(wait(auth->resendConfirmation())); }},
        {"PATCH", "/profile", [&] { return message(wait(auth->updateProfile({}, true, {}))); }},
        {"POST", "/auth/developer", [&] { return message(wait(auth->setDeveloperMode(true, {}))); }},
        {"DELETE", "/auth/account", [&] { return message(wait(auth->deleteAccount())); }},
        {"GET", "/settings/personalization", [&] { return message(wait(AccountAPI(auth->api()).personalization())); }},
        {"POST", "/settings/personalization/reset",
         [&] { return message(wait(AccountAPI(auth->api()).resetPersonalization())); }},
        {"PATCH", "/auth/me", [&] { return message(wait(AccountAPI(auth->api()).updateMe("N", {}))); }},
        {"DELETE", "/sessions", [&] { return message(wait(AccountAPI(auth->api()).deleteAllSessions())); }},
    };
    for (const auto &op : operations) {
        SCOPED_TRACE(op.path);
        // The path is part of the error text, so a match proves that the message came from this
        // row's own reply.
        service.enqueue(op.method, op.path, FakeReply::error(422, QString("Nope: %1").arg(op.path)));
        EXPECT_EQ(op.run(), QString("Nope: %1").arg(op.path));
        // The HTML body offers no readable error text, so the message falls back to one built from
        // the status code.
        service.enqueue(op.method, op.path, FakeReply(503, "<html>busy</html>"));
        EXPECT_EQ(op.run(), "Request failed (503)");
    }
    // None of them ended the session.
    EXPECT_EQ(auth->state().userId(), 7);
    // The failed sign-ins and the failed deletion in the table must not have replaced or cleared
    // the tokens.
    EXPECT_EQ(store->tokens().accessToken, "A1");
}

TEST_F(AuthServiceTest, AccountAPICalls)
{
    signInAs(7);
    // Built on the auth service's own API object, so its calls share that session, including the
    // token refresh tested at the end.
    const AccountAPI account(auth->api());

    service.enqueue("GET", "/settings/personalization",
                    FakeReply(200, R"({"likes_count":3,"rejects_count":1,"confidence_label":"Learning"})"));
    EXPECT_EQ(*wait(account.personalization()), (Personalization{3, 1, "Learning"}));
    // Field defaults do not rescue an answer that is not an object.
    service.enqueue("GET", "/settings/personalization", FakeReply(200, "[]"));
    EXPECT_EQ(wait(account.personalization()).error().kind(), APIError::Kind::Decoding);

    // The reply has no body, and the call still succeeds with the default record of 0, 0 and
    // "New".
    service.enqueue("POST", "/settings/personalization/reset", FakeReply(204));
    EXPECT_EQ(*wait(account.resetPersonalization()), (Personalization{0, 0, "New"}));
    EXPECT_EQ(bodies("POST", "/settings/personalization/reset"), QList<QByteArray>{"{}"});

    service.enqueue("PATCH", "/auth/me", FakeReply::json(200, QJsonObject{{"user", userJson(7)}}));
    EXPECT_EQ(wait(account.updateMe(QString("Ann"), std::nullopt))->user.id, 7);
    // In contrast to the reset above, an empty answer is an error here, because the updated user
    // has to come from it.
    service.enqueue("PATCH", "/auth/me", FakeReply(204));
    EXPECT_EQ(wait(account.updateMe(std::nullopt, std::nullopt)).error().kind(), APIError::Kind::Decoding);
    EXPECT_EQ(bodies("PATCH", "/auth/me"), (QList<QByteArray>{R"({"name":"Ann"})", "{}"}));

    // A refused token is refreshed once and the call retried.
    service.enqueue("DELETE", "/sessions", FakeReply::error(401, "expired"));
    // The bearer A2 on the second delete shows that the retry used the token from this refresh
    // reply.
    service.enqueue("POST", "/auth/refresh", authReply(userJson(7), "A2", std::nullopt));
    service.enqueue("DELETE", "/sessions", FakeReply(204));
    ASSERT_TRUE(wait(account.deleteAllSessions()).hasValue());
    const auto deletes = service.requests("DELETE", "/sessions");
    // Asserted before indexing. Exactly two requests mean the refused one and a single retry.
    ASSERT_EQ(deletes.size(), 2);
    EXPECT_EQ(deletes[1].header("Authorization"), "Bearer A2");
    EXPECT_TRUE(deletes[1].rawQuery.isEmpty());
}
