// Every route of the local service, called as the application calls it (through its own
// API classes where it has one), in the order a user would meet them.
#include "CadroCore/account/AccountAPI.h"
#include "CadroCore/history/HistoryAPI.h"
#include "CadroCore/live/SessionsAPI.h"
#include "CadroCore/practice/PracticeAPI.h"
#include "tests/localservice/LocalServiceFixture.h"
#include "tests/support/fake/CannedRoutes.h"

#include <functional>
#include <set>

using namespace cadro;
using namespace cadro::test;

namespace {

// Walks one account through the service in a table of steps, each a route's name and a lambda that
// calls it. The steps run in table order and pass ids and tokens on through the fixture's fields,
// so moving one can break those after it. Time passes only where a step moves the test's clock. At
// the end the names of the steps are compared with the router's own table, so a route without a
// step fails the test, and so does a step whose route is gone.
class LocalServiceRoutesTest : public LocalServiceTest {
protected:
    // The ids one step makes and a later one uses.
    QString setupID, meetingID, meetingToken, signalID, scenarioID, personalityID, presetID, practiceID, practiceToken;
    QString email = QStringLiteral("ann@example.com");
};

// The message is built only when the check fails, so error() is not asked of an answer that
// succeeded.
#define EXPECT_OK(answer) EXPECT_TRUE(answer) << (answer).error().message().toStdString()

// An ASSERT inside a step returns from that step's lambda alone. The later steps still run, and
// may then fail for want of an id the broken one should have stored, so read the first failure
// first.
TEST_F(LocalServiceRoutesTest, EveryRouteAnswersFromItsHandler)
{
    HistoryAPI history(api);
    SessionsAPI sessions(api, clock);
    PracticeAPI practice(api, clock);
    AccountAPI account(*api);

    // The route is written as method, space and pattern, with {} for each id. It must match the
    // router's spelling exactly, since the final comparison is on these strings.
    struct Step {
        const char *route;
        std::function<void()> run;
    };
    const std::vector<Step> steps = {
        {"GET /app-config", [&] {
             // Sent with no bearer token, before any account exists, so this route has to answer
             // callers who are not signed in.
             const RawAnswer answer = raw("GET", "/app-config");
             EXPECT_EQ(answer.status, 200);
             EXPECT_EQ(answer.json()["version"]["status"].toString(), "ok");
         }},
        {"POST /auth/register", [&] {
             // Registering also signs the client in: the steps that follow send their requests
             // with no sign-in of their own.
             const auto user = await(auth->registerAccount("Ann", email, "secret1"));
             ASSERT_TRUE(user);
             EXPECT_FALSE(user->emailConfirmed);
             EXPECT_TRUE(links.last().startsWith("cadro://auth/email/confirm?token="));
         }},
        {"POST /auth/email/resend", [&] {
             // Emptied first, so that the count of one is the resent link alone and the next step
             // takes its token from that link, not from the one mailed at registration.
             links.clear();
             EXPECT_OK(await(auth->resendConfirmation()));
             EXPECT_EQ(links.size(), 1);
         }},
        {"POST /auth/email/confirm", [&] {
             const auto user = await(auth->confirmEmail(lastLinkToken()));
             ASSERT_TRUE(user);
             EXPECT_TRUE(user->emailConfirmed);
         }},
        {"GET /profile", [&] {
             const auto profile = await(api->request<ProfileResponse>(HTTPMethod::Get, "/profile"));
             ASSERT_TRUE(profile);
             EXPECT_EQ(profile->user.email, email);
         }},
        {"PATCH /profile", [&] {
             const auto profile = await(auth->updateProfile(std::nullopt, false, QStringLiteral("rarely")));
             ASSERT_TRUE(profile);
             EXPECT_EQ(profile->profile.learn, false);
             EXPECT_EQ(profile->profile.frequency, "rarely");
         }},
        {"PATCH /auth/me", [&] {
             const auto me = await(account.updateMe(QStringLiteral("Ann Lee"), std::nullopt));
             ASSERT_TRUE(me);
             EXPECT_EQ(me->user.name, "Ann Lee");
         }},
        {"POST /auth/developer", [&] {
             // A wrong password is a successful answer holding false, not an error, which is why
             // the result is dereferenced before the check. The second call uses the password set
             // in the fixture's options.
             EXPECT_FALSE(*await(auth->setDeveloperMode(true, QStringLiteral("guess"))));
             const auto on = await(auth->setDeveloperMode(true, QStringLiteral("open-sesame")));
             ASSERT_TRUE(on);
             EXPECT_TRUE(*on);
         }},
        {"GET /setup-options", [&] {
             const auto options = await(sessions.fetchSetupOptions({}));
             ASSERT_TRUE(options);
             EXPECT_FALSE(options->languages.isEmpty());
         }},
        {"POST /saved-setups", [&] {
             const auto setup = await(sessions.createSavedSetup({"Pilot call", "sales", "Acme", {"Agree a pilot"}}));
             ASSERT_TRUE(setup);
             setupID = setup->id;
         }},
        {"PATCH /saved-setups/{}", [&] {
             // Only the name is set in the update, so the context must still be the "Acme" given
             // at creation: a field left out is kept, not cleared.
             SavedSetupUpdate update;
             update.name = QStringLiteral("Pilot review");
             const auto setup = await(sessions.updateSavedSetup(setupID, update));
             ASSERT_TRUE(setup);
             EXPECT_EQ(setup->name, "Pilot review");
             EXPECT_EQ(setup->context, "Acme");
         }},
        {"POST /saved-setups/{}/use", [&] {
             const auto setup = await(sessions.useSavedSetup(setupID));
             ASSERT_TRUE(setup);
             // Nothing has used this setup before, so the first use brings the count to 1.
             EXPECT_EQ(setup->usageCount, 1);
             EXPECT_EQ(setup->lastUsed, "Today");
         }},
        {"GET /saved-setups", [&] {
             const auto setups = await(sessions.listSavedSetups());
             ASSERT_TRUE(setups);
             ASSERT_EQ(setups->size(), 1);
             EXPECT_EQ(setups->first().name, "Pilot review");
         }},
        {"DELETE /saved-setups/{}", [&] {
             EXPECT_OK(await(sessions.deleteSavedSetup(setupID)));
             // The steps made a single setup, so deleting it leaves the list empty.
             EXPECT_TRUE(await(sessions.listSavedSetups())->isEmpty());
         }},
        {"POST /sessions", [&] {
             const auto created = await(sessions.createSession(
                 SessionStartRequest("sales", std::nullopt, "en-US", "manual", std::nullopt, std::nullopt, "balanced")));
             ASSERT_TRUE(created);
             meetingID = created->id;
             // The token is optional in the answer. Without one the field stays empty and the
             // socket step after this is the one to fail.
             meetingToken = created->wsToken ? created->wsToken->value : QString();
         }},
        {"WS /ws/{}", [&] {
             // The whole first message is compared, text for text. A refused upgrade gives an
             // empty string and so fails here too.
             EXPECT_EQ(firstSocketText("/ws/" + meetingID + "?token=" + meetingToken),
                       R"({"type":"status","status":"listening"})");
         }},
        {"POST /sessions/{}/end", [&] {
             // The service reads its time from this variable, which has not moved since the
             // meeting was created, so the duration comes out at exactly 45 seconds, whatever the
             // times in the transcript lines.
             now = now.addSecs(45);
             QList<TranscriptLine> lines{{1, 0, "How is the quarter going?", 2500},
                                         {2, 1, "Busy. Forty hires before April.", 6500}};
             const auto ended = await(sessions.endSession(meetingID, lines, {}));
             ASSERT_TRUE(ended);
             EXPECT_EQ(ended->durationSeconds, 45);
         }},
        {"GET /sessions", [&] {
             const auto list = await(history.sessions());
             ASSERT_TRUE(list);
             ASSERT_FALSE(list->isEmpty());
             EXPECT_EQ(list->first().id, meetingID);
         }},
        {"GET /sessions/{}", [&] {
             const auto page = await(history.session(meetingID));
             ASSERT_TRUE(page);
             EXPECT_EQ(page->transcript.size(), 2);
             ASSERT_FALSE(page->historySignals.isEmpty());
             // Kept for the rating step, which votes on this signal.
             signalID = page->historySignals.first().id;
         }},
        {"GET /home", [&] {
             auto home = await(history.home());
             ASSERT_TRUE(home);
             // The fixture sets the analysis delay to 6 seconds. The clock has not moved since the
             // meeting ended, so the first read finds the analysis pending; 10 seconds later the
             // delay is over and the same call finds it ready.
             EXPECT_EQ(home->recentPerformanceAnalysis->status, "pending");
             // Stays false until the feedback step sends a review of this meeting, which checks
             // that it has turned true.
             EXPECT_FALSE(home->lastSessionReviewed);
             now = now.addSecs(10);
             home = await(history.home());
             ASSERT_TRUE(home);
             EXPECT_EQ(home->recentPerformanceAnalysis->status, "ready");
             EXPECT_EQ(home->latestSession->id, meetingID);
             EXPECT_TRUE(home->recentPerformance.has_value());
         }},
        {"POST /sessions/{}/suggestion-ratings", [&] {
             SuggestionRating up;
             up.id = signalID;
             up.rating = SuggestionRating::Rating::Up;
             const auto rated = await(history.submitRatings(meetingID, {up}));
             ASSERT_TRUE(rated);
             EXPECT_EQ(rated->suggestionsRated, 1);
             // Reads the meeting again, to show that the vote was stored and not just counted in
             // the answer.
             EXPECT_EQ(await(history.session(meetingID))->historySignals.first().vote, "up");
         }},
        {"GET /settings/personalization", [&] {
             const auto personalization = await(account.personalization());
             ASSERT_TRUE(personalization);
             // The one like is the up vote sent in the step before, so this step has to follow it
             // and come before the reset.
             EXPECT_EQ(personalization->likesCount, 1);
         }},
        {"POST /settings/personalization/reset", [&] {
             const auto personalization = await(account.resetPersonalization());
             ASSERT_TRUE(personalization);
             EXPECT_EQ(personalization->likesCount, 0);
         }},
        {"POST /sessions/{}/feedback", [&] {
             const auto feedback = await(history.submitFeedback(meetingID, "sales", "great", "next-step", false));
             ASSERT_TRUE(feedback);
             EXPECT_TRUE(await(history.home())->lastSessionReviewed);
             // Fetched raw to look at the JSON the service stores under "feedback". A raw request
             // does not go through the client, so the access token has to be passed by hand.
             const RawAnswer page = raw("GET", "/sessions/" + meetingID, {}, accessToken());
             EXPECT_EQ(page.json()["feedback"]["quality"].toString(), "great");
             EXPECT_EQ(page.json()["feedback"]["outcome"].toString(), "next-step");
         }},
        {"DELETE /sessions/{}", [&] {
             EXPECT_OK(await(history.deleteSession(meetingID)));
             // The second call must fail: a deleted meeting is answered as not found, even to the
             // account that owned it.
             EXPECT_EQ(await(history.session(meetingID)).error().status(), 404);
         }},
        {"DELETE /sessions", [&] {
             // The meeting these steps made is already deleted, so the call must also succeed
             // without it.
             EXPECT_OK(await(account.deleteAllSessions()));
             EXPECT_TRUE(await(history.sessions())->isEmpty());
         }},
        {"GET /practice/scenarios", [&] {
             const auto list = await(practice.scenarios());
             ASSERT_TRUE(list);
             ASSERT_FALSE(list->isEmpty());
             // The list opens with a scenario the user did not write. Personalities differ: the
             // step that lists them expects none before one is created.
             EXPECT_FALSE(list->first().userDefined);
         }},
        {"POST /practice/scenarios", [&] {
             const auto scenario = await(practice.createScenario({"Renewal", "At risk", "We may leave.", ""}));
             ASSERT_TRUE(scenario);
             EXPECT_TRUE(scenario->userDefined);
             // Used by the update, by the practice session and by the delete near the end of the
             // practice steps.
             scenarioID = scenario->id;
         }},
        {"PATCH /practice/scenarios/{}", [&] {
             PracticeScenarioUpdate update;
             update.title = QStringLiteral("Renewal at risk");
             const auto scenario = await(practice.updateScenario(scenarioID, update));
             ASSERT_TRUE(scenario);
             EXPECT_EQ(scenario->title, "Renewal at risk");
         }},
        {"GET /practice/personalities", [&] { EXPECT_TRUE(await(practice.personalities())->isEmpty()); }},
        {"POST /practice/personalities", [&] {
             const auto personality = await(practice.createPersonality({"Sceptic", "Doubts all", "Doubt."}));
             ASSERT_TRUE(personality);
             personalityID = personality->id;
         }},
        {"PATCH /practice/personalities/{}", [&] {
             PracticePersonalityUpdate update;
             update.description = QStringLiteral("Asks for proof");
             EXPECT_EQ(await(practice.updatePersonality(personalityID, update))->description, "Asks for proof");
         }},
        {"GET /practice/voices", [&] {
             const auto catalog = await(practice.voiceCatalog());
             ASSERT_TRUE(catalog);
             ASSERT_FALSE(catalog->voices.isEmpty());
             EXPECT_TRUE(catalog->savedPresets.isEmpty());
         }},
        {"POST /practice/voices/preview", [&] {
             const auto preview = await(practice.previewVoice("local", "calm"));
             ASSERT_TRUE(preview);
             // "RIFF" is the tag a WAV file opens with, so this checks that the preview holds
             // decoded audio bytes and not text.
             EXPECT_TRUE(preview->audio.startsWith("RIFF"));
         }},
        {"POST /practice/voice-presets", [&] {
             const auto preset = await(practice.savePreset("local", "warm"));
             ASSERT_TRUE(preset);
             presetID = preset->presetID;
             // The catalog had no presets two steps earlier, so a size of 1 is the preset just
             // saved.
             EXPECT_EQ(await(practice.voiceCatalog())->savedPresets.size(), 1);
         }},
        {"DELETE /practice/voice-presets/{}", [&] { EXPECT_OK(await(practice.deletePreset(presetID))); }},
        {"POST /practice/sessions", [&] {
             // The personality is passed with its id alone, the one an earlier step stored; its
             // other fields are left as they are by default.
             PracticePersonality custom;
             custom.id = personalityID;
             const auto created = await(practice.createSession(PracticeStartRequest(scenarioID, custom)));
             ASSERT_TRUE(created);
             practiceID = created->sessionID;
             practiceToken = created->wsToken;
             EXPECT_EQ(created->scenario->id, scenarioID);
         }},
        {"WS /ws/practice/{}", [&] {
             // Only the arrival of some text is checked here, where the meeting's socket is held
             // to an exact message.
             EXPECT_FALSE(firstSocketText("/ws/practice/" + practiceID + "?token=" + practiceToken).isEmpty());
         }},
        {"POST /practice/sessions/{}/finish", [&] {
             // Finishing comes before the steps that delete the personality and the scenario,
             // since the practice session was started with both.
             const auto feedback = await(practice.finishSession(practiceID, 75, {}));
             ASSERT_TRUE(feedback);
             EXPECT_FALSE(feedback->wentWell.isEmpty());
         }},
        {"DELETE /practice/personalities/{}", [&] { EXPECT_OK(await(practice.deletePersonality(personalityID))); }},
        {"DELETE /practice/scenarios/{}", [&] { EXPECT_OK(await(practice.deleteScenario(scenarioID))); }},
        {"POST /auth/refresh", [&] {
             // The refresh token works once: its answer carries the next pair.
             const QString first = *store->tokens().refreshToken;
             const QByteArray body = QJsonDocument(QJsonObject{{"refresh_token", first}}).toJson();
             const RawAnswer rotated = raw("POST", "/auth/refresh", body);
             ASSERT_EQ(rotated.status, 200);
             EXPECT_NE(rotated.json()["auth"]["refresh_token"].toString(), first);
             // Sends the same body again: the token in it was spent by the first call, so the
             // second gets 401.
             EXPECT_EQ(raw("POST", "/auth/refresh", body).status, 401);
             // The raw call went round the client, so the new pair is put into the store by hand.
             // Without this the store would still hold the spent refresh token.
             store->save(rotated.json()["auth"]["access_token"].toString(),
                         rotated.json()["auth"]["refresh_token"].toString());
         }},
        {"POST /auth/logout", [&] {
             // Copied before signing out, so that the check sends this very token whatever becomes
             // of the store. With an empty one no Authorization header would go out, and the 401
             // would say nothing about the token.
             const QString access = accessToken();
             QCoro::waitFor(auth->signOut());
             EXPECT_EQ(raw("GET", "/profile", {}, access).status, 401);
         }},
        {"POST /auth/password/reset", [&] {
             // Clearing leaves the reset link as the only one, and the next two steps both read
             // their token from it. The user is signed out by now, so the address alone has to be
             // enough.
             links.clear();
             EXPECT_OK(await(auth->requestPasswordReset(email)));
             ASSERT_EQ(links.size(), 1);
             EXPECT_TRUE(links.first().startsWith("cadro://auth/password/reset?token="));
         }},
        {"GET /auth/password/reset/confirm", [&] {
             const auto check = await(auth->validateResetToken(lastLinkToken()));
             ASSERT_TRUE(check);
             EXPECT_TRUE(check->valid);
             EXPECT_EQ(check->email, email);
         }},
        {"POST /auth/password/reset/confirm", [&] {
             EXPECT_TRUE(await(auth->resetPassword(lastLinkToken(), "another1")));
             // Once used, the token is still answered without an error, but as not valid.
             EXPECT_FALSE(await(auth->validateResetToken(lastLinkToken()))->valid);
         }},
        {"POST /auth/login", [&] {
             // The old password must fail before the new one is tried. The successful sign-in also
             // gives the next step an account to delete.
             EXPECT_FALSE(await(auth->signIn(email, "secret1")));
             EXPECT_TRUE(await(auth->signIn(email, "another1")));
         }},
        {"DELETE /auth/account", [&] {
             EXPECT_OK(await(auth->deleteAccount()));
             // The password was right a step ago, so the refusal comes from the account being
             // gone.
             EXPECT_FALSE(await(auth->signIn(email, "another1")));
         }},
        {"POST /auth/social/exchange", [&] {
             // The call passes nothing beyond the token but two empty options, so the name "Kim"
             // has to come from the token's own claims.
             const QString token = localIdentityToken({{"email", "kim@example.com"}, {"name", "Kim"}});
             const auto user = await(auth->signInWithProvider(SocialProvider::google, token, std::nullopt, std::nullopt));
             ASSERT_TRUE(user) << user.error().message().toStdString();
             EXPECT_EQ(user->name, "Kim");
         }},
        {"POST /auth/guest", [&] {
             const RawAnswer guest = raw("POST", "/auth/guest", "{}");
             ASSERT_EQ(guest.status, 200) << guest.body.toStdString();
             EXPECT_TRUE(guest.json()["user"]["is_guest"].toBool());
         }},
    };

    std::set<QString> covered;
    for (const Step &step : steps) {
        // Adds the route's name to every failure inside the step, since the lambdas have no names
        // of their own.
        SCOPED_TRACE(step.route);
        step.run();
        // Counted even when the step's checks failed, so the comparison below speaks only of which
        // routes have steps.
        covered.insert(QString::fromLatin1(step.route));
    }
    // The two socket paths are not among the router's routes, so they are added by hand. A new
    // socket path needs a line here as well as a step.
    std::set<QString> served{"WS /ws/{}", "WS /ws/practice/{}"};
    for (const local::Router::Route &route : service->router().routes())
        served.insert(route.method + u' ' + route.pattern);
    // Equality works both ways: it catches a served route that no step calls and a step that names
    // a route no longer served.
    EXPECT_EQ(covered, served);
}

} // namespace
