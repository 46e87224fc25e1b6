/*
 * Drives the settings model through its setters, tasks and signals, and checks the properties it
 * shows, the requests that reach the fake service, and the calls recorded by the page interface,
 * the alerts and the URL opener. Most tests sign in before they make the model, queue the replies,
 * then await the task that uses them. Where the state during a request matters, the reply is held
 * or the void call is used, and taskFinished tells when the work has ended. The fixture owns one
 * model at a time: a further make() destroys the previous one, so references to it must not be
 * used afterwards.
 */
#include "tests/settings/SettingsFixture.h"

#include "CadroCore/api/APIError.h"

#include <QSignalSpy>

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;
using settings::SettingsModel;

namespace {

// Profile fields for signIn() that carry the developer flag, so a test can start on either side of
// developer mode without going through the unlock.
QJsonObject developerProfile(bool on) { return QJsonObject{{"developer_mode", on}}; }

// --- Seeding and the figures --------------------------------------------------------------------

TEST_F(SettingsTest, SeedsOnceASessionIsRestoredAndNeverOverTheUsersEdits)
{
    // The fixture only builds the desktop; restoreSession() runs first inside signIn(). Up to that
    // call there is no user, which is the state the first load below needs.
    ASSERT_EQ(desktop->auth().state().kind(), AuthState::Kind::Unknown);
    SettingsModel &settings = make();
    load(FakeReply::error(401, "Not signed in"));
    EXPECT_FALSE(settings.seeded()) << "nothing to seed from while the session is unknown";
    EXPECT_EQ(settings.name(), "");
    EXPECT_EQ(settings.email(), "");
    EXPECT_EQ(service.requestCount("GET", "/settings/personalization"), 1) << "the figures are asked for all the same";
    // A failed fetch leaves the text as it was. With no earlier figures that is the loading text,
    // and after a good fetch it is the last figures, as the 500 further down shows.
    EXPECT_EQ(settings.figuresText(), "Loading…");

    // signIn() leaves the fixture's model alone, so this same object now meets a known user. Both
    // values differ from the defaults, true and "balanced", so they can only have come from the
    // profile.
    signIn(QJsonObject{{"learn", false}, {"frequency", "frequent"}});
    load(figures(3, 1, "Medium"));
    EXPECT_TRUE(settings.seeded());
    EXPECT_EQ(settings.name(), "User 7");
    EXPECT_EQ(settings.email(), "user7@example.test");
    EXPECT_FALSE(settings.learn());
    EXPECT_EQ(settings.frequency(), "frequent");
    EXPECT_EQ(settings.figuresText(), "3 liked · 1 rejected · Confidence: Medium");

    // The edit comes after the seeding load. If a later load seeded again, it would put "User 7"
    // back over it.
    settings.setName(QStringLiteral("Edited name"));
    load(FakeReply::error(500, "down"));
    EXPECT_EQ(settings.name(), "Edited name") << "a later load never seeds again";
    EXPECT_EQ(settings.figuresText(), "3 liked · 1 rejected · Confidence: Medium") << "a failed fetch keeps the figures";
    EXPECT_EQ(settings.coachingError(), "") << "the figures fail silently";
}

TEST_F(SettingsTest, AProfileWithoutPreferencesSeedsTheDefaults)
{
    // The first sign-in leaves non-default preferences behind and the second replaces that profile
    // with an empty one. The model must then show the defaults, not values remembered from the
    // earlier profile.
    signIn(QJsonObject{{"learn", false}, {"frequency", "minimal"}});
    signIn(QJsonObject{});
    SettingsModel &settings = make();
    load(figures(0, 0, "New"));
    EXPECT_TRUE(settings.learn());
    EXPECT_EQ(settings.frequency(), "balanced");
}

TEST_F(SettingsTest, OverlappingLoadsEachApplyTheirOwnFigures)
{
    signIn();
    SettingsModel &settings = make();
    // The first request is held and the second is answered at once, so the replies finish in the
    // reverse of the order they were sent: the text goes to 2 liked, then back to 1 liked when the
    // held one is released.
    auto first = service.enqueueHeld("GET", "/settings/personalization", figures(1, 0, "Low"));
    service.enqueue("GET", "/settings/personalization", figures(2, 0, "High"));
    // This call returns while its request is still held. Awaiting its task here would block, since
    // the release comes only after the second load has ended.
    settings.load();
    QCoro::waitFor(settings.loadTask());
    EXPECT_EQ(settings.figuresText(), "2 liked · 0 rejected · Confidence: High");
    // The spy is created after the second load has been awaited, so the emission it waits for
    // belongs to the load that is still held.
    QSignalSpy finished(&settings, &SettingsModel::taskFinished);
    first->release();
    ASSERT_TRUE(finished.wait());
    EXPECT_EQ(settings.figuresText(), "1 liked · 0 rejected · Confidence: Low") << "the last to finish sets the figures";
}

// --- The account card ---------------------------------------------------------------------------

TEST_F(SettingsTest, SaveRefusesAnEmptyNameBeforeABadEmailAndSendsNothing)
{
    signIn();
    SettingsModel &settings = make();
    load(figures(0, 0, "New"));
    struct Case {
        QString name, email, error;
    };
    // The first case breaks both rules and must report the name, which fixes the order of the
    // checks. A name of spaces and a newline counts as empty, and so does a blank address. One
    // model serves the three cases, so a failed check must also leave it ready for another
    // attempt.
    for (const Case &c : {Case{" \n ", "no-at-sign", "Enter your name."},
                          Case{"Ann", "no-at-sign", "Enter a valid email address."},
                          Case{"Ann", "  ", "Enter a valid email address."}}) {
        settings.setName(c.name);
        settings.setEmail(c.email);
        QCoro::waitFor(settings.saveAccountTask());
        EXPECT_EQ(settings.accountError(), c.error) << c.name.toStdString() << " / " << c.email.toStdString();
        EXPECT_FALSE(settings.savingAccount());
    }
    EXPECT_EQ(service.requestCount("PATCH", "/auth/me"), 0);
}

// The button and the request body use different comparisons. Changing only the case of the address
// enables Save, yet the body stays empty because addresses are compared without regard to case
// when the request is built.
TEST_F(SettingsTest, SaveSendsOnlyWhatChangedAndSaysSo)
{
    struct Case {
        const char *label;
        QString name, email;
        QByteArray body;
        QString note;
        bool enabled; // the Save button
    };
    const QList<Case> cases{
        {"nothing changed (Return)", "User 7", "user7@example.test", "{}", "Saved.", false},
        {"e-mail case only", "User 7", "USER7@Example.test", "{}", "Saved.", true},
        {"name changed, trimmed", "  Ann Lee ", "user7@example.test", R"({"name":"Ann Lee"})", "Saved.", true},
        {"e-mail changed, trimmed", "User 7", "  ann@new.test\n", R"({"email":"ann@new.test"})",
         "Confirmation sent to ann@new.test. Check your inbox.", true},
        {"any text with @", "User 7", "@", R"({"email":"@"})", "Confirmation sent to @. Check your inbox.", true},
    };
    for (const Case &c : cases) {
        // A fresh sign-in and model for each case bring back "User 7" and empty the request log.
        // The single GET /profile counted below is therefore the one made after the save, not the
        // one from signing in.
        signIn();
        SettingsModel &settings = make();
        load(figures(0, 0, "New"));
        settings.setName(c.name);
        settings.setEmail(c.email);
        EXPECT_EQ(settings.hasAccountChanges(), c.enabled) << c.label;
        service.enqueue("PATCH", "/auth/me", FakeReply::json(200, QJsonObject{{"user", userJson(7)}}));
        // A successful save makes two requests, the PATCH and then this read. Both answers still
        // describe the unchanged user 7, so a model that refilled its fields from them would lose
        // the typed text and fail the last check.
        service.enqueue("GET", "/profile", profileReply(userJson(7)));
        QCoro::waitFor(settings.saveAccountTask());
        EXPECT_EQ(lastBody("PATCH", "/auth/me"), c.body) << c.label;
        EXPECT_EQ(settings.accountNote(), c.note) << c.label;
        EXPECT_EQ(settings.accountError(), "") << c.label;
        EXPECT_FALSE(settings.savingAccount()) << c.label;
        EXPECT_EQ(service.requestCount("GET", "/profile"), 1) << c.label << ": the user is read again";
        EXPECT_EQ(settings.email(), c.email) << c.label << ": the fields keep what was typed";
    }
}

TEST_F(SettingsTest, AFailedSaveShowsTheServersWordsAndKeepsTheUser)
{
    signIn();
    SettingsModel &settings = make();
    load(figures(0, 0, "New"));
    settings.setName(QStringLiteral("Ann"));
    // No profile reply is queued, because a refused PATCH ends the save before the user is read
    // again. The current user therefore keeps the old name while the field may still hold "Ann".
    service.enqueue("PATCH", "/auth/me", FakeReply::error(409, "That email is taken."));
    QCoro::waitFor(settings.saveAccountTask());
    EXPECT_EQ(settings.accountError(), "That email is taken.");
    EXPECT_EQ(settings.accountNote(), "");
    EXPECT_FALSE(settings.savingAccount());
    EXPECT_EQ(desktop->auth().currentUser()->name, "User 7");
    EXPECT_EQ(service.requestCount("GET", "/profile"), 0);
}

TEST_F(SettingsTest, ASaveWhileOneRunsOrWithNobodySignedInDoesNothing)
{
    // The model is made before anyone signs in, so its name field is empty. The missing user has
    // to be checked before the name, otherwise this save would report "Enter your name."
    SettingsModel &settings = make();
    QCoro::waitFor(settings.saveAccountTask());
    EXPECT_EQ(settings.accountError(), "") << "no user: nothing changes";

    signIn();
    load(figures(0, 0, "New"));
    // Holding the PATCH keeps the first save unfinished while the second is tried. The profile
    // reply is queued now because the save goes on to read it as soon as the PATCH is released.
    auto held = service.enqueueHeld("PATCH", "/auth/me", FakeReply::json(200, QJsonObject{{"user", userJson(7)}}));
    service.enqueue("GET", "/profile", profileReply(userJson(7)));
    settings.saveAccount();
    // The flag is already set when saveAccount() returns, with no event loop run in between. That
    // is what lets the second call below see a running save and send nothing.
    EXPECT_TRUE(settings.savingAccount());
    EXPECT_FALSE(settings.hasAccountChanges() && !settings.savingAccount());
    settings.saveAccount();
    // The spy must exist before the release, or the end of the save could go unnoticed and the
    // wait would time out.
    QSignalSpy finished(&settings, &SettingsModel::taskFinished);
    held->release();
    ASSERT_TRUE(finished.wait());
    EXPECT_EQ(service.requestCount("PATCH", "/auth/me"), 1);
    EXPECT_EQ(settings.accountNote(), "Saved.");
}

TEST_F(SettingsTest, SignOutCollapsesToTheBarAndWaitsForALiveMeeting)
{
    // The false argument makes the restored user one whose address is not confirmed, the case in
    // which asking for another confirmation e-mail makes sense.
    signIn(QJsonObject{}, false);
    SettingsModel &settings = make();
    EXPECT_TRUE(settings.hasUser());
    EXPECT_FALSE(settings.emailConfirmed());
    settings.resendConfirmation();
    EXPECT_EQ(context->calls, QStringList{"resend"});

    liveConnecting();
    EXPECT_TRUE(settings.liveInProgress());
    context->calls.clear();
    // The model asks for the bar first and then for the sign-out, and passes both on even during a
    // meeting. The refusal comes from the real desktop behind the fake context, which is why the
    // user is still signed in although "signOut" was recorded.
    settings.signOut();
    EXPECT_EQ(context->calls, (QStringList{"showBar", "signOut"}));
    EXPECT_TRUE(desktop->isSignedIn()) << "the shell refuses while the meeting connects";

    desktop->live().session().cancel();
    // The end of the cancelled session is waited for, because a sign-out tried before that would
    // be refused like the first one.
    ASSERT_TRUE(waitUntil([&] { return !settings.liveInProgress(); }));
    service.enqueue("POST", "/auth/logout", FakeReply::json(200, QJsonObject{}));
    // The session is gone when the call returns: the checks below run with no wait for the logout
    // reply.
    settings.signOut();
    EXPECT_FALSE(desktop->isSignedIn());
    EXPECT_FALSE(settings.hasUser());
}

// --- The coaching card --------------------------------------------------------------------------

TEST_F(SettingsTest, LearnIsShownAtOnceAndPutBackWhenTheServiceIsDown)
{
    signIn();
    SettingsModel &settings = make();
    load(figures(0, 0, "New"));
    // A dropped connection carries no message from the server, so the test can only require that
    // some error text is shown, not which.
    service.setHandler("PATCH", "/profile", [](const RecordedRequest &) { return FakeReply::dropConnection(); });
    QSignalSpy learn(&settings, &SettingsModel::learnChanged);
    QSignalSpy finished(&settings, &SettingsModel::taskFinished);
    settings.setLearn(false);
    EXPECT_FALSE(settings.learn()) << "optimistic";
    ASSERT_TRUE(finished.wait());
    EXPECT_TRUE(settings.learn()) << "put back";
    // One signal is for the switch to false at the click and one for the return to true after the
    // failure. The view needs the second to move the switch back.
    EXPECT_EQ(learn.count(), 2);
    EXPECT_FALSE(settings.coachingError().isEmpty());
    EXPECT_EQ(lastBody("PATCH", "/profile"), R"({"learn":false})");
}

TEST_F(SettingsTest, FrequencyIsSentOnlyWhenItChanges)
{
    signIn(QJsonObject{{"frequency", "balanced"}});
    SettingsModel &settings = make();
    load(figures(0, 0, "New"));
    // Choosing the value already in force returns before any request. No reply is queued for it,
    // and the count is checked straight away.
    settings.setFrequency(QStringLiteral("balanced"));
    EXPECT_EQ(service.requestCount("PATCH", "/profile"), 0);

    service.enqueue("PATCH", "/profile", profileReply(userJson(7), QJsonObject{{"frequency", "minimal"}}));
    // QSignalSpy::wait() waits for a new emission, so this spy also serves the rejected change
    // further down.
    QSignalSpy finished(&settings, &SettingsModel::taskFinished);
    settings.setFrequency(QStringLiteral("minimal"));
    ASSERT_TRUE(finished.wait());
    EXPECT_EQ(lastBody("PATCH", "/profile"), R"({"frequency":"minimal"})");
    EXPECT_EQ(settings.frequency(), "minimal");

    // The refusal puts back "minimal", the last value the service accepted, and not "balanced"
    // from the sign-in. The value to restore has to be taken at the time of each change.
    service.enqueue("PATCH", "/profile", FakeReply::error(422, "Unknown frequency"));
    settings.setFrequency(QStringLiteral("frequent"));
    ASSERT_TRUE(finished.wait());
    EXPECT_EQ(settings.frequency(), "minimal");
    EXPECT_EQ(settings.coachingError(), "Unknown frequency");
}

TEST_F(SettingsTest, ResetAsksFirstAndKeepsTheFiguresOnFailure)
{
    struct Case {
        const char *label;
        bool confirmed;
        std::optional<FakeReply> reply;
        QString figures, error;
        int requests;
    };
    const QString before = QStringLiteral("3 liked · 1 rejected · Confidence: Medium");
    // Only the confirmed cases reach the service. A cancelled reset and a failed one leave the
    // same figures and differ in the error, while a successful one takes the new figures from the
    // reply itself, with no further fetch queued.
    const QList<Case> cases{
        {"cancelled", false, std::nullopt, before, "", 0},
        {"failed", true, FakeReply::error(500, "Reset failed here"), before, "Reset failed here", 1},
        {"succeeded", true, figures(0, 0, "New"), "0 liked · 0 rejected · Confidence: New", "", 1},
    };
    for (const Case &c : cases) {
        signIn();
        SettingsModel &settings = make();
        load(figures(3, 1, "Medium"));
        alerts->shown.clear();
        alerts->answers = {c.confirmed};
        // The cancelled case has no reply to queue, and dereferencing its empty optional would be
        // undefined behaviour.
        if (c.reply)
            service.enqueue("POST", "/settings/personalization/reset", *c.reply);
        QCoro::waitFor(settings.resetPersonalizationTask());
        ASSERT_EQ(alerts->shown.size(), 1) << c.label;
        EXPECT_EQ(alerts->shown[0].message, "Reset personalization?");
        EXPECT_EQ(alerts->shown[0].informative,
                  "CADRO forgets which suggestions you liked or rejected and starts learning again.");
        EXPECT_EQ(alerts->shown[0].firstButton, "Reset");
        EXPECT_EQ(service.requestCount("POST", "/settings/personalization/reset"), c.requests) << c.label;
        EXPECT_EQ(settings.figuresText(), c.figures) << c.label;
        EXPECT_EQ(settings.coachingError(), c.error) << c.label;
        EXPECT_FALSE(settings.resetting()) << c.label;
        service.clearRequests();
    }
}

// --- The profile card ---------------------------------------------------------------------------

TEST_F(SettingsTest, TheProfileCardFallsBackToTheLocalAnswers)
{
    // The stored profile holds one answer, the currency code, which does not count as having
    // filled in the profile. With no local answers either, editProfile() passes an empty optional
    // on.
    signIn(QJsonObject{{"conversation_profile",
                        QJsonObject{{"answers", QJsonArray{QJsonObject{{"key", "currency_code"}, {"answer", "USD"}}}}}}});
    SettingsModel &settings = make();
    EXPECT_FALSE(settings.hasProfileAnswers()) << "a currency code alone is no answer";
    settings.editProfile();
    EXPECT_EQ(context->edited, std::nullopt);

    onboarding::OnboardingAnswers answers;
    answers.role = QStringLiteral("Founder / CEO");
    answers.sellWhat = {QStringLiteral("Software / SaaS"), QStringLiteral("Services")};
    answers.currencyCode = QStringLiteral("EUR");
    // parts() hands the model a function that reads this member when called, so setting it now
    // reaches a model that already exists.
    local = answers;
    EXPECT_TRUE(settings.hasProfileAnswers());
    // Several choices are joined with a comma, and the third value, which this test never set,
    // shows as an em dash.
    EXPECT_EQ(settings.profileValues().mid(0, 4),
              (QStringList{"Founder / CEO", "Software / SaaS, Services", "\u2014", "15"}));
    settings.editProfile();
    EXPECT_EQ(context->edited, answers);
}

// --- Danger zone ----------------------------------------------------------------------------------

TEST_F(SettingsTest, DeletionCancelledAtEitherStepSendsNothing)
{
    signIn();
    SettingsModel &settings = make();
    // The alerts add up over both attempts: the first stops at its first question, the second
    // accepts that and cancels the typed confirmation, giving 1 + 2 = 3. Typing DELETE is not
    // enough when the dialog itself is cancelled.
    alerts->answers = {false};
    QCoro::waitFor(settings.deleteAccountTask());
    alerts->answers = {true};
    alerts->field = {{QStringLiteral("DELETE")}, false};
    QCoro::waitFor(settings.deleteAccountTask());
    EXPECT_EQ(alerts->shown.size(), 3);
    EXPECT_EQ(service.requestCount("DELETE", "/auth/account"), 0);
    EXPECT_TRUE(desktop->isSignedIn());
}

TEST_F(SettingsTest, AFailedDeletionShowsWhyAndASuccessfulOneLeavesForTheBar)
{
    signIn();
    SettingsModel &settings = make();
    alerts->answers = {true};
    alerts->field = {{QStringLiteral("DELETE")}, true};
    service.enqueue("DELETE", "/auth/account", FakeReply::error(503, "Try again later."));
    QCoro::waitFor(settings.deleteAccountTask());
    // Two questions and then the failure notice. The notice carries the server's words, and the
    // page stays open with the user signed in.
    ASSERT_EQ(alerts->shown.size(), 3);
    EXPECT_EQ(alerts->shown[2], toolkit::Alert::notice(QStringLiteral("Couldn't delete your account"),
                                                      QStringLiteral("Try again later.")));
    EXPECT_TRUE(desktop->isSignedIn());
    EXPECT_FALSE(context->calls.contains("showBar"));

    alerts->shown.clear();
    // The yes or no answer is scripted again for the second attempt, while the typed DELETE set
    // above still applies.
    alerts->answers = {true};
    // A 204 with an empty body counts as success, so the deletion must not depend on a JSON
    // answer.
    service.enqueue("DELETE", "/auth/account", FakeReply(204, QByteArray()));
    QCoro::waitFor(settings.deleteAccountTask());
    EXPECT_EQ(alerts->shown.size(), 2) << "no failure alert";
    EXPECT_TRUE(context->calls.contains("showBar"));
    EXPECT_TRUE(desktop->auth().state().isSignedOut());
}

// --- About and developer mode -------------------------------------------------------------------

TEST_F(SettingsTest, TenQuickTapsRevealThePasswordRow)
{
    struct Case {
        const char *label;
        QList<std::chrono::milliseconds> gaps; // before each tap after the first
        int count;
        bool shown;
    };
    // Nine gaps make ten taps. They span 26.1 seconds in total, so the limit applies between
    // neighbouring taps and not to the whole run.
    QList<std::chrono::milliseconds> nineAt2900(9, 2900ms);
    // Nine quick taps bring the count to nine. The 3.5 s pause then starts a new run, in which the
    // last tap is the first, hence a count of 1 and no row.
    QList<std::chrono::milliseconds> eightQuickThenPause(8, 100ms);
    eightQuickThenPause.append(3500ms);
    // The limit is inclusive: a gap of exactly 3.0 s still continues the run. The tenth tap shows
    // the row and sets the count back to 0, which is why the revealing cases expect 0.
    QList<std::chrono::milliseconds> nineAt3000(9, 3000ms);
    const QList<Case> cases{
        {"ten taps 2.9 s apart", nineAt2900, 0, true},
        {"nine quick, a 3.5 s pause, one more", eightQuickThenPause, 1, false},
        {"exactly 3.0 s continues", nineAt3000, 0, true},
        {"a few taps", {100ms, 100ms}, 3, false},
    };
    for (const Case &c : cases) {
        SettingsModel &settings = make();
        settings.handleVersionTap();
        for (auto gap : c.gaps) {
            // The model reads the fixture's manual clock, so the gaps pass without real waiting
            // and the boundary case is exact.
            clock->advance(gap);
            settings.handleVersionTap();
        }
        EXPECT_EQ(settings.versionClicks(), c.count) << c.label;
        EXPECT_EQ(settings.showUnlock(), c.shown) << c.label;
        EXPECT_EQ(settings.showsPasswordRow(), c.shown) << c.label;
    }
}

TEST_F(SettingsTest, TapsAreIgnoredWhileShownOrInDeveloperMode)
{
    // The clock stands still here, so the ten taps have no gap at all between them and count as
    // one run.
    SettingsModel &settings = make();
    for (int i = 0; i < 10; ++i)
        settings.handleVersionTap();
    ASSERT_TRUE(settings.showUnlock());
    // The tenth tap has already reset the count to 0, so an eleventh that was not ignored would
    // leave 1.
    settings.handleVersionTap();
    EXPECT_EQ(settings.versionClicks(), 0) << "ignored while the row shows";

    signIn(developerProfile(true));
    // This replaces the fixture's model, so `settings` above refers to a destroyed object from
    // here on.
    SettingsModel &developer = make();
    developer.handleVersionTap();
    EXPECT_EQ(developer.versionClicks(), 0);
    EXPECT_TRUE(developer.developerMode());
}

TEST_F(SettingsTest, UnlockSendsThePasswordAsTypedAndFollowsTheAnswer)
{
    struct Case {
        const char *label;
        FakeReply reply;
        QString error, password;
        bool rowShown, developer;
    };
    // Only an answer of true clears the password and hides the row. A 200 that says false is
    // treated as a refusal with the model's own text, and like an error it keeps the password for
    // another try. The spaces around it must survive, since they may be part of it.
    const QList<Case> cases{
        {"true", FakeReply::json(200, QJsonObject{{"developer_mode", true}}), "", "", false, true},
        {"false", FakeReply::json(200, QJsonObject{{"developer_mode", false}}), "Developer mode stayed off.",
         " open sesame ", true, false},
        {"error", FakeReply::error(400, "Not allowed."), "Not allowed.", " open sesame ", true, false},
    };
    for (const Case &c : cases) {
        signIn(developerProfile(false));
        SettingsModel &settings = make();
        for (int i = 0; i < 10; ++i)
            settings.handleVersionTap();
        settings.setPassword(QStringLiteral(" open sesame "));
        EXPECT_TRUE(settings.canUnlock());
        service.enqueue("POST", "/auth/developer", c.reply);
        settings.unlock();
        EXPECT_TRUE(settings.unlocking());
        EXPECT_FALSE(settings.canUnlock());
        settings.unlock(); // a second press while one runs starts nothing
        // The spy can be made after the call because the reply is handled only once wait() runs
        // the event loop.
        QSignalSpy finished(&settings, &SettingsModel::taskFinished);
        ASSERT_TRUE(finished.wait()) << c.label;
        EXPECT_EQ(service.requestCount("POST", "/auth/developer"), 1) << c.label;
        // QJsonObject keeps its keys sorted, so "enabled" comes before "password" and the body can
        // be compared as bytes.
        EXPECT_EQ(lastBody("POST", "/auth/developer"), R"({"enabled":true,"password":" open sesame "})") << c.label;
        EXPECT_EQ(settings.unlockError(), c.error) << c.label;
        EXPECT_EQ(settings.password(), c.password) << c.label;
        EXPECT_EQ(settings.showsPasswordRow(), c.rowShown) << c.label;
        EXPECT_EQ(settings.developerMode(), c.developer) << c.label;
        EXPECT_FALSE(settings.unlocking()) << c.label;
        service.clearRequests();
    }
}

TEST_F(SettingsTest, UnlockNeedsAPasswordOfAnyKind)
{
    SettingsModel &settings = make();
    EXPECT_FALSE(settings.canUnlock());
    settings.setPassword(QStringLiteral(" "));
    EXPECT_TRUE(settings.canUnlock()) << "a space is a password";
}

// The card follows the answer and not the request. A reply that still says true leaves it in place
// without an error, a failure adds the server's words, and only a reply of false removes it.
TEST_F(SettingsTest, TurnOffKeepsTheCardUntilTheProfileSaysOff)
{
    signIn(developerProfile(true));
    SettingsModel &settings = make();
    service.enqueue("POST", "/auth/developer", FakeReply::json(200, QJsonObject{{"developer_mode", true}}));
    QCoro::waitFor(settings.turnOffTask());
    EXPECT_TRUE(settings.developerMode());
    EXPECT_FALSE(settings.turningOff());
    EXPECT_EQ(settings.developerError(), "");
    EXPECT_EQ(lastBody("POST", "/auth/developer"), R"({"enabled":false})");

    service.enqueue("POST", "/auth/developer", FakeReply::error(500, "Couldn't switch."));
    QCoro::waitFor(settings.turnOffTask());
    EXPECT_EQ(settings.developerError(), "Couldn't switch.");

    // Watching starts after the first two attempts, so the single signal belongs to the real
    // change.
    QSignalSpy developer(&settings, &SettingsModel::developerModeChanged);
    service.enqueue("POST", "/auth/developer", FakeReply::json(200, QJsonObject{{"developer_mode", false}}));
    QCoro::waitFor(settings.turnOffTask());
    EXPECT_FALSE(settings.developerMode());
    EXPECT_EQ(developer.count(), 1);
}

TEST_F(SettingsTest, VersionTextAndLinks)
{
    struct Case {
        std::optional<QString> version, build;
        QString text;
    };
    // Each missing part is replaced by an em dash on its own, so a known version still shows
    // beside an unknown build.
    for (const Case &c : {Case{"2.4.0", "311", "2.4.0 (311)"}, Case{"2.4.0", std::nullopt, "2.4.0 (\u2014)"},
                          Case{std::nullopt, std::nullopt, "\u2014 (\u2014)"}})
        EXPECT_EQ(SettingsModel::versionTextFor(c.version, c.build), c.text);

    SettingsModel &settings = make();
    EXPECT_EQ(settings.versionText(), "2.4.0 (311)");
    settings.openTerms();
    settings.openPrivacy();
    EXPECT_EQ(opener->opened, (QList<QUrl>{QUrl("https://example.test/terms"), QUrl("https://example.test/privacy")}));

    // A second model is built directly because make() takes no parts. It shares the fixture's
    // opener, so a link it opened would raise the count above 2.
    auto broken = parts();
    broken.termsAddress = QStringLiteral("not a url");
    SettingsModel unparsable(*context, broken);
    unparsable.openTerms();
    EXPECT_EQ(opener->opened.size(), 2) << "an address that does not parse opens nothing";
}

// --- Appearance -----------------------------------------------------------------------------------

TEST_F(SettingsTest, TheAppearanceBridgeIsThereOnlyWithTheDesktopItself)
{
    EXPECT_EQ(make().desktop(), nullptr) << "another context";
    // The model offers the bridge only if its context is the desktop controller itself. The fake
    // context wraps one but is a different object, so the tests below build their own model this
    // way.
    SettingsModel own(*desktop, SettingsModel::partsFor(*desktop));
    EXPECT_EQ(own.desktop(), desktop.get());
}

TEST_F(SettingsTest, PercentTextsRoundHalvesAwayFromZero)
{
    // The locale is fixed so that the digits and the percent sign do not depend on the machine
    // running the test.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(SettingsModel::percentTextFor(0.15, english), "15%");
    // 0.165 is 16.5%, which goes up to 17; rounding halves to the even number would give 16.
    EXPECT_EQ(SettingsModel::percentTextFor(0.165, english), "17%");
    EXPECT_EQ(SettingsModel::percentTextFor(1.0, english), "100%");
}

TEST_F(SettingsTest, TheOpacityRowPreviewsWhileDraggedAndClearsWhenItGoes)
{
    SettingsModel settings(*desktop, SettingsModel::partsFor(*desktop));
    QSignalSpy frames(desktop.get(), &shell::DesktopController::opacityRowFrameChanged);
    settings.setOpacityEditing(true);
    EXPECT_TRUE(desktop->previewsSuggestionOpacity());
    // The row may report its frame repeatedly during layout; an unchanged rectangle must not
    // signal again.
    settings.reportOpacityRowFrame(QRectF(10, 200, 400, 60));
    settings.reportOpacityRowFrame(QRectF(10, 200, 400, 60));
    EXPECT_EQ(frames.count(), 1) << "the same frame twice is published once";
    settings.setOpacityEditing(false);
    EXPECT_FALSE(desktop->previewsSuggestionOpacity());

    settings.setOpacityEditing(true);
    // The row disappears while editing is still on, so nobody will report the end of the drag.
    // This call must end the preview and clear the frame by itself.
    settings.opacityRowGone();
    EXPECT_FALSE(desktop->previewsSuggestionOpacity()) << "leaving mid-drag ends the preview";
    EXPECT_EQ(desktop->opacityRowFrame(), std::nullopt);
}

TEST_F(SettingsTest, TheChipTogglesTheTemplatesShortcutAndTheThemeFollows)
{
    SettingsModel settings(*desktop, SettingsModel::partsFor(*desktop));
    // Starting from an empty list makes the first toggle an addition and the second a removal.
    desktop->setBarShortcuts({});
    EXPECT_FALSE(settings.templatesShortcut());
    settings.toggleTemplatesShortcut();
    EXPECT_EQ(desktop->barShortcuts(), QList<panel::AppSection>{panel::AppSection::Setups});
    EXPECT_TRUE(settings.templatesShortcut());
    settings.toggleTemplatesShortcut();
    EXPECT_TRUE(desktop->barShortcuts().isEmpty());

    QSignalSpy theme(&settings, &SettingsModel::themeChanged);
    settings.chooseTheme(QStringLiteral("light"));
    EXPECT_EQ(desktop->barTheme(), shell::BarTheme::Light);
    desktop->setBarTheme(shell::BarTheme::Dark);
    EXPECT_EQ(settings.theme(), "dark") << "a theme changed elsewhere";
    // One signal comes from the choice made here and one from the change made on the desktop, so
    // the model must also listen to the desktop.
    EXPECT_EQ(theme.count(), 2);
}

} // namespace
