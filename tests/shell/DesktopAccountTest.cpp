/*
 * Drives a desktop controller against a fake service, a fake clock and scripted alerts to check
 * how it handles the user's account, from onboarding answers and sign-in to sign-out, account
 * deletion and profile edits. Replies are queued on the service before the call that uses them;
 * the tests then look at the recorded requests, the controller's state, the stored defaults and
 * the alerts shown. build() must run before the controller is touched, and restore(true) follows
 * where a signed-in user is needed. Onboarding moves go through moveTo, since a move is finished
 * only after its transition has run on the fake clock.
 */
#include "tests/shell/DesktopFixture.h"

#include <QJsonArray>

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;
using shell::DesktopController;
using toolkit::Alert;

namespace {

// Adds onboarding helpers to the desktop fixture: a known set of answers, moves that run to their
// end, and access to the JSON a request carried.
class DesktopAccountTest : public DesktopTest {
public:
    // Fills in three answers and leaves the others at their defaults. An empty role makes a set
    // that counts as unanswered; another role makes a set that differs from the usual one.
    onboarding::OnboardingAnswers answered(const QString &role = QStringLiteral("Founder / CEO"))
    {
        onboarding::OnboardingAnswers answers;
        answers.role = role;
        answers.sellWhat = {QStringLiteral("Software / SaaS")};
        answers.currencyCode = QStringLiteral("EUR");
        return answers;
    }

    // Moves the onboarding model and lets the move settle.
    void moveTo(Step step)
    {
        // The current step has to be read before go() changes it. A target with a lower stored
        // value moves backward with -1; a higher or equal one moves forward with 1.
        const Step from = desktop->onboarding().step();
        desktop->onboarding().go(step, onboarding::storedValue(step) < onboarding::storedValue(from) ? -1 : 1);
        settleOnboarding();
    }

    // Transitions wait on the fake clock, which does not move by itself, so settling alone would
    // leave the model between two steps. The clock is advanced one deadline at a time, with the
    // released work run after each.
    void settleOnboarding()
    {
        settle();
        // The clock is touched only while a transition runs, so timers that have nothing to do
        // with it are not set off early. The loop also ends when there is no deadline left to
        // advance to.
        while (desktop->onboarding().isTransitioning() && clock->advanceToNextDeadline())
            settle();
        settle();
    }

    // A body that is not valid JSON gives an empty object, so the checks on its fields fail
    // without crashing the test.
    QJsonObject body(const RecordedRequest &request) const { return QJsonDocument::fromJson(request.body).object(); }
};

// --- The account service's onboarding hooks ---------------------------------------------------

TEST_F(DesktopAccountTest, PendingAnswersOnlyOnceAnsweredAndNotYetSynced)
{
    // Answers are pending only when three things hold: onboarding is past its first page, the role
    // is answered and the synced flag is not set. Each is broken in turn while the other two are
    // kept.
    build();
    desktop->onboarding().setAnswers(answered());
    EXPECT_EQ(desktop->onboardingAnswersForSync(), std::nullopt) << "still on the first page";
    moveTo(Step::Role);
    EXPECT_EQ(desktop->onboardingAnswersForSync(), answered().profilePayload());
    desktop->onboarding().setAnswers(answered(QString()));
    EXPECT_EQ(desktop->onboardingAnswersForSync(), std::nullopt) << "role unanswered";
    desktop->onboarding().setAnswers(answered());
    desktop->onboardingAnswersSynced();
    EXPECT_EQ(defaults->boolean(DesktopController::kProfileSyncedKey), true);
    EXPECT_EQ(desktop->onboardingAnswersForSync(), std::nullopt) << "synced";
    // Removing the stored flag makes the same answers pending again, so the controller goes by the
    // defaults and keeps no separate memory of having synced.
    defaults->remove(DesktopController::kProfileSyncedKey);
    EXPECT_EQ(desktop->onboardingAnswersForSync(), answered().profilePayload());
}

// The hooks handed to the account service, against the service: the answers go out with
// the first sign-in, once.
TEST_F(DesktopAccountTest, AnswersGivenBeforeSignInAreSentOnceWithTheProfile)
{
    build();
    // On the first page the answers would not count as given and nothing would be sent, so the
    // model is moved on before the sign-in.
    moveTo(Step::CreateAccount);
    desktop->onboarding().setAnswers(answered());
    // Stands for a profile already on the server. Its tone is not among the answers, so it shows
    // whether sending them merges with the stored profile or replaces it.
    const QJsonObject kept{{"conversation_profile", QJsonObject{{"tone", "direct"}}}};

    // Signing in makes three requests here: the login, a read of the profile, and a write that
    // adds the answers to what was read.
    service.enqueue("POST", "/auth/login", authReply(userJson(7), "A1", "R1"));
    service.enqueue("GET", "/profile", profileReply(userJson(7), kept));
    service.enqueue("PATCH", "/profile", profileReply(userJson(7), kept));
    ASSERT_TRUE(await(desktop->auth().signIn("user7@example.test", "secret")).hasValue());
    // Fatal, because the next line indexes the first recorded request.
    ASSERT_EQ(service.requestCount("PATCH", "/profile"), 1);
    const QJsonObject sent = body(service.requests("PATCH", "/profile")[0])["conversation_profile"].toObject();
    EXPECT_EQ(sent["tone"], "direct") << "the stored profile is kept";
    EXPECT_EQ(sent["persona"], "SaaS Founders");
    EXPECT_EQ(sent["version"], 3);
    // answered() fills in only three fields, yet eight entries are sent, so the list is not cut
    // down to the answers that were filled in.
    EXPECT_EQ(sent["answers"].toArray().size(), 8);
    EXPECT_EQ(defaults->boolean(DesktopController::kProfileSyncedKey), true);

    // Signed out and in again: the server has them already.
    QCoro::waitFor(desktop->auth().signOut());
    // No PATCH reply is queued this time. The requests are not cleared either, so a count still at
    // 1 means the second sign-in sent no answers.
    service.enqueue("POST", "/auth/login", authReply(userJson(7), "A2", "R2"));
    service.enqueue("GET", "/profile", profileReply(userJson(7), kept));
    ASSERT_TRUE(await(desktop->auth().signIn("user7@example.test", "secret")).hasValue());
    EXPECT_EQ(service.requestCount("PATCH", "/profile"), 1);
    EXPECT_TRUE(desktop->isSignedIn());
}

TEST_F(DesktopAccountTest, NothingIsSentForAUserWhoAnsweredNothing)
{
    build();
    // The step alone would let answers be sent, but the role is still empty. The flag must stay
    // unset as well, or answers given later would count as synced and never go out.
    moveTo(Step::CreateAccount);
    service.enqueue("POST", "/auth/login", authReply(userJson(7), "A1", "R1"));
    service.enqueue("GET", "/profile", profileReply(userJson(7)));
    ASSERT_TRUE(await(desktop->auth().signIn("user7@example.test", "secret")).hasValue());
    EXPECT_EQ(service.requestCount("PATCH", "/profile"), 0);
    EXPECT_FALSE(defaults->contains(DesktopController::kProfileSyncedKey));
}

TEST_F(DesktopAccountTest, ASignInTheKeyringRefusesLeavesNobodySignedIn)
{
    build();
    // Somebody is signed in before the failing attempt, so the test also shows that the earlier
    // sign-in is not kept when the new one cannot be saved.
    restore(true, 3);
    moveTo(Step::CreateAccount);
    desktop->onboarding().setAnswers(answered());
    // Set only after restore(), so that the save refused is the one made by the sign-in below.
    store->failSaves = true;
    service.enqueue("POST", "/auth/login", authReply(userJson(7), "A2", "R2"));
    const auto result = await(desktop->auth().signIn("user7@example.test", "secret"));
    ASSERT_FALSE(result.hasValue());
    EXPECT_EQ(result.error().message(), "Couldn't save your sign-in securely (error -25299). Please try again.");
    EXPECT_FALSE(desktop->isSignedIn());
    EXPECT_EQ(desktop->auth().state(), AuthState::signedOut());
    // The answers were ready to go, and the login itself succeeded on the service; the failed save
    // stops the sign-in before the profile is written.
    EXPECT_EQ(service.requestCount("PATCH", "/profile"), 0);
    EXPECT_FALSE(defaults->contains(DesktopController::kProfileSyncedKey));
}

// --- Sign-out ----------------------------------------------------------------------------

TEST_F(DesktopAccountTest, SignOutIsRefusedWhileALiveSessionRuns)
{
    // Connecting, live and ending sessions block signing out. A session that was cancelled or
    // failed is over and blocks no more than having none.
    const struct {
        const char *name;
        std::function<void(DesktopAccountTest &)> arrange;
        bool signsOut;
    } cases[] = {
        {"idle", [](DesktopAccountTest &) {}, true},
        {"connecting", [](DesktopAccountTest &t) { t.liveConnecting(); }, false},
        {"live", [](DesktopAccountTest &t) { t.liveLive(); }, false},
        {"ending", [](DesktopAccountTest &t) { t.liveEnding(); }, false},
        {"cancelled", [](DesktopAccountTest &t) {
             t.liveConnecting();
             QCoro::waitFor(t.desktop->live().session().cancel());
             ASSERT_EQ(t.livePhase(), LivePhase::Kind::Cancelled);
         }, true},
        {"failed", [](DesktopAccountTest &t) {
             // A start refused by the service is the short way to a failed session.
             t.service.enqueue("POST", "/sessions", FakeReply::error(500, "down"));
             QCoro::waitFor(t.desktop->live().session().start(SessionStartRequest(
                 "sales", std::nullopt, "en-US", "explicit", std::nullopt, std::nullopt, "balanced")));
             ASSERT_EQ(t.livePhase(), LivePhase::Kind::Failed);
         }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own desktop, taken down by reset() at the end, because a signed-out
        // user or a running session would carry over into the next.
        build();
        restore(true);
        c.arrange(*this);
        // The hint shows whether signOut() had an effect: signing out clears it, and a refusal
        // must leave it as it was.
        desktop->setBarHint(BarHint::FinishLater);
        // Drops the requests made while arranging the session, so that the wait below can be met
        // only by one that signing out makes.
        service.clearRequests();
        desktop->signOut();
        // Checked straight after the call, without settling: the user is signed out locally at
        // once and does not wait for the service's reply.
        EXPECT_EQ(desktop->isSignedIn(), !c.signsOut);
        EXPECT_EQ(desktop->barHint(), c.signsOut ? std::nullopt : std::optional(BarHint::FinishLater));
        if (c.signsOut) {
            EXPECT_TRUE(service.waitForRequests(1));
        }
        reset();
    }
}

TEST_F(DesktopAccountTest, SignOutWithoutAHintStillSignsOut)
{
    build();
    restore(true);
    desktop->signOut();
    EXPECT_FALSE(desktop->isSignedIn());
    EXPECT_EQ(desktop->barHint(), std::nullopt);
}

// --- Resending the confirmation --------------------------------------------------------------

TEST_F(DesktopAccountTest, ResendShowsOneAlertPerRequest)
{
    build();
    restore(true);
    // The replies are used in the order they are queued: the first request succeeds, and the
    // second is refused with 429, whose message becomes the text of the alert.
    service.enqueue("POST", "/auth/email/resend", FakeReply::json(200, QJsonObject{}));
    service.enqueue("POST", "/auth/email/resend", FakeReply::error(429, "Please wait a minute."));
    desktop->resendConfirmationEmail();
    // The call returns before its alert is shown. Waiting for it keeps the two requests apart and
    // the order of the alerts fixed.
    ASSERT_TRUE(waitUntil([&] { return alerts->shown.size() == 1; }));
    desktop->resendConfirmationEmail();
    ASSERT_TRUE(waitUntil([&] { return alerts->shown.size() == 2; }));
    EXPECT_EQ(alerts->shown[0], Alert::notice("Confirmation email sent", "Check your inbox to confirm your email."));
    EXPECT_EQ(alerts->shown[1], Alert::notice("Couldn't send the email", "Please wait a minute."));

    // With no tokens the account service refuses before any request.
    QCoro::waitFor(desktop->auth().signOut());
    // Two resend requests were recorded above, so the log is emptied before checking that none is
    // made without tokens.
    service.clearRequests();
    desktop->resendConfirmationEmail();
    ASSERT_TRUE(waitUntil([&] { return alerts->shown.size() == 3; }));
    EXPECT_EQ(alerts->shown[2],
              Alert::notice("Couldn't send the email", "Please sign in again to resend confirmation."));
    EXPECT_EQ(service.requestCount("POST", "/auth/email/resend"), 0);
}

// --- Account deletion --------------------------------------------------------------------------

TEST_F(DesktopAccountTest, DeletionIsConfirmedOnlyByTheExactWordAndTheFinalButton)
{
    // The enabled list has one entry more than the typed list, because it starts with the button's
    // state before any edit. Typing "D", "DEL", "DELETE" gives false, false, false, true. Deletion
    // is confirmed only if the second alert closed by its first button and the last of these
    // states is true.
    const struct {
        const char *name;
        bool first;                 // the first alert's answer
        QStringList typed;          // the field after each edit
        bool firstButton;           // how the second alert closed
        QList<bool> enabled;        // the final button when shown, then after each edit
        bool confirmed;
    } cases[] = {
        {"cancel at the first step", false, {}, true, {}, false},
        {"typed DELETE", true, {"D", "DEL", "DELETE"}, true, {false, false, false, true}, true},
        {"typed then a letter removed", true, {"DELETE", "DELET"}, true, {false, true, false}, false},
        {"lower case", true, {"delete"}, true, {false, false}, false},
        {"trailing space", true, {"DELETE "}, true, {false, false}, false},
        {"more letters", true, {"DELETED"}, true, {false, false}, false},
        {"cancel with DELETE typed", true, {"DELETE"}, false, {false, true}, false},
        // Return pressed while the button was disabled must not confirm.
        {"first button with a wrong word", true, {"DELET"}, true, {false, false}, false},
    };
    // One desktop serves all the cases, since asking changes nothing in it. Nobody is signed in
    // either: the two questions do not depend on an account.
    build();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        alerts->shown.clear();
        alerts->answers = {c.first};
        alerts->field = ScriptedAlerts::FieldScript{c.typed, c.firstButton};
        // The recorded states would otherwise pile up from case to case and no longer match the
        // row's list.
        alerts->enabledAfterEdits.clear();
        EXPECT_EQ(await(desktop->confirmAccountDeletion()), c.confirmed);
        ASSERT_EQ(alerts->shown.size(), c.first ? 2 : 1);
        EXPECT_EQ(alerts->shown[0],
                  Alert::question(Alert::Style::Critical, "Delete your account?",
                                       "This permanently deletes your account, meetings and meeting templates. "
                                       "It can't be undone.",
                                       "Continue", "Cancel"));
        // Cancelling the first alert means the second is never shown, so it has no text,
        // placeholder or button states to compare.
        if (!c.first)
            continue;
        EXPECT_EQ(alerts->shown[1],
                  Alert::question(Alert::Style::Critical, "Type DELETE to confirm",
                                       "Your account and all of its data will be removed for good.",
                                       "Delete account", "Cancel"));
        // Placeholders are not cleared between the cases, so only the last one belongs to this
        // one.
        EXPECT_EQ(alerts->placeholders.last(), "DELETE");
        EXPECT_EQ(alerts->enabledAfterEdits, c.enabled);
    }
    // Nothing was deleted: the page does that.
    EXPECT_TRUE(service.requests().isEmpty());
}

// --- Live mode -------------------------------------------------------------------------------

TEST_F(DesktopAccountTest, SetLiveModeStoresTheModeAndItsTemplate)
{
    // The template is kept per mode, under a key that ends in the mode's id, and also in the live
    // controller's map. Passing no template removes it from both places, so the two stay in step.
    build();
    desktop->setLiveMode("coldcalling", QStringLiteral("t-9"));
    EXPECT_EQ(desktop->liveMode(), "coldcalling");
    EXPECT_EQ(defaults->string(DesktopController::kModeKey), "coldcalling");
    EXPECT_EQ(defaults->string("cadro.desktop.setup.coldcalling"), "t-9");
    EXPECT_EQ(desktop->live().selectedSetupIDs().value("coldcalling"), "t-9");
    desktop->setLiveMode("coldcalling", std::nullopt);
    EXPECT_FALSE(defaults->contains("cadro.desktop.setup.coldcalling"));
    EXPECT_FALSE(desktop->live().selectedSetupIDs().contains("coldcalling"));
    // No check of the mode id.
    desktop->setLiveMode("other", std::nullopt);
    EXPECT_EQ(desktop->liveMode(), "other");
}

// --- Profile edit ------------------------------------------------------------------------------

TEST_F(DesktopAccountTest, ProfileEditSavesOncePerChangeAndReturnsToSettings)
{
    build();
    restore(true);
    // Puts onboarding on a step the edit does not start from, so that the return to it can be seen
    // at the end.
    moveTo(Step::CreateAccount);
    const onboarding::OnboardingAnswers before = desktop->onboarding().answers();

    // An edit borrows the onboarding model: it swaps in the given answers, a route of its own and
    // the first step of that route, and remembers where to return to.
    desktop->editProfile(answered());
    ASSERT_TRUE(desktop->profileEdit().has_value());
    EXPECT_EQ(desktop->onboardingPurpose(), shell::OnboardingPurpose::EditProfile);
    EXPECT_EQ(desktop->onboarding().route(), DesktopController::profileEditRoute());
    EXPECT_EQ(desktop->onboarding().step(), Step::Role);
    EXPECT_EQ(desktop->onboarding().answers(), answered());
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->panelContent(), PanelContent::Onboarding);
    // The move to the first step has to finish before the test makes moves of its own.
    settleOnboarding();

    // A second edit while one runs does nothing.
    desktop->editProfile(answered("Other"));
    EXPECT_EQ(desktop->onboarding().answers(), answered());

    // A handler answers any number of requests, so an extra save would succeed and show up in the
    // counts below.
    service.setHandler("PATCH", "/profile", [](const RecordedRequest &) { return profileReply(userJson(7)); });
    // Moving on to the deal value saves nothing yet; the answers go out on reaching the step after
    // it.
    moveTo(Step::DealValue);
    EXPECT_EQ(service.requestCount("PATCH", "/profile"), 0);
    moveTo(Step::Potential);
    ASSERT_TRUE(service.waitForRequests(1));
    EXPECT_EQ(body(service.requests("PATCH", "/profile")[0])["conversation_profile"].toObject()["persona"],
              "SaaS Founders");
    EXPECT_EQ(defaults->boolean(DesktopController::kProfileSyncedKey), true);
    // Back and forth without a change sends nothing more; a change is sent once.
    moveTo(Step::DealValue);
    moveTo(Step::Potential);
    onboarding::OnboardingAnswers changed = answered();
    // One field is enough to make the answers differ from those last sent.
    changed.dealValue = 9000;
    desktop->onboarding().setAnswers(changed);
    moveTo(Step::DealValue);
    moveTo(Step::FeatureTour);
    // Waits until nothing is under way, so that a third save on its way would be counted too.
    EXPECT_TRUE(waitForNetworkIdle(desktop->network()));
    EXPECT_EQ(service.requestCount("PATCH", "/profile"), 2);

    // On past the tour: the edit ends on Settings, onboarding goes back where it was.
    overlay->take();
    // This step lies beyond the edit, so reaching it ends the edit instead of showing another
    // page.
    moveTo(Step::Notifications);
    EXPECT_FALSE(desktop->profileEdit().has_value());
    EXPECT_EQ(desktop->onboardingPurpose(), shell::OnboardingPurpose::SetUp);
    EXPECT_EQ(desktop->onboarding().route(), std::nullopt);
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->panelContent(), PanelContent::App);
    EXPECT_EQ(desktop->appPanel().section(), Section::Settings);
    // The saved answers stay in the model after the edit; only the step and the route go back.
    EXPECT_EQ(desktop->onboarding().answers(), changed);
    // Makes sure the line above means something: if the two sets were equal, it could not tell
    // kept answers from restored ones.
    EXPECT_NE(changed, before);
    settleOnboarding();
    // The return to the old step happens later on the clock, after the panel has changed to
    // Settings. The loop is bounded, at most 25 steps of 50 ms besides what the transitions take,
    // so a return that never comes fails the check below instead of hanging.
    for (int i = 0; i < 25 && desktop->onboarding().step() != Step::CreateAccount; ++i) {
        clock->advance(50ms);
        settleOnboarding();
    }
    EXPECT_EQ(desktop->onboarding().step(), Step::CreateAccount);
    EXPECT_TRUE(alerts->shown.isEmpty());
}

TEST_F(DesktopAccountTest, ShowingTheBarDuringAnEditEndsItUnsavedWithTheIntro)
{
    // No answers or step are set before the edit, so going back means empty answers and the
    // Welcome step.
    build();
    restore(true);
    desktop->editProfile(answered());
    settleOnboarding();
    desktop->showBar();
    EXPECT_FALSE(desktop->profileEdit().has_value());
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);
    // The answers are dropped at once, while the step goes back only after some time on the clock,
    // as the loop below allows for.
    EXPECT_EQ(desktop->onboarding().answers(), onboarding::OnboardingAnswers{});
    EXPECT_TRUE(desktop->barCentred());
    for (int i = 0; i < 40 && desktop->onboarding().step() != Step::Welcome; ++i) {
        clock->advance(50ms);
        settleOnboarding();
    }
    EXPECT_EQ(desktop->onboarding().step(), Step::Welcome);
    // The start hint comes after a delay of its own, so the clock has to move on once onboarding
    // is back at Welcome.
    clock->advance(2s);
    EXPECT_EQ(desktop->barHint(), BarHint::Start);
}

TEST_F(DesktopAccountTest, AFailedProfileSaveShowsItsAlertAndTheEditGoesOn)
{
    build();
    restore(true);
    desktop->editProfile(answered());
    settleOnboarding();
    // Only this one reply is queued, and it must be in place before the move that triggers the
    // save.
    service.enqueue("PATCH", "/profile", FakeReply::error(500, "Profile store unavailable"));
    moveTo(Step::Potential);
    ASSERT_TRUE(waitUntil([&] { return alerts->shown.size() == 1; }));
    EXPECT_EQ(alerts->shown[0], Alert::notice("Couldn't save your answers", "Profile store unavailable"));
    // A failed save does not throw the user out of the edit, whose answers are still in the model.
    EXPECT_TRUE(desktop->profileEdit().has_value());
    // The answers count as sent: the same answers are not sent again.
    moveTo(Step::DealValue);
    moveTo(Step::Potential);
    // Without this wait the count could be read before a second save had reached the service.
    EXPECT_TRUE(waitForNetworkIdle(desktop->network()));
    EXPECT_EQ(service.requestCount("PATCH", "/profile"), 1);
}

TEST_F(DesktopAccountTest, EditingTheProfileNeedsASignedInUser)
{
    // With nobody signed in the call has no effect at all: no edit begins, the panel stays closed
    // and onboarding gets no route.
    build();
    restore(false);
    desktop->editProfile(answered());
    EXPECT_FALSE(desktop->profileEdit().has_value());
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);
    EXPECT_EQ(desktop->onboarding().route(), std::nullopt);
}

} // namespace
