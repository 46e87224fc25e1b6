// The permissions step's model over a backend with set answers, and the rules of its rows.
#include "Cadro/onboarding/PermissionsStepModel.h"
#include "Cadro/onboarding/OnboardingModel.h"
#include "CadroCore/api/UserDefaults.h"
#include "FakePermissionBackend.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/NotifySpy.h"
#include "tests/support/Wait.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace cadro::onboarding;
using cadro::UserDefaults;
using cadro::onboarding::test::FakePermissionBackend;
using cadro::test::NotifySpy;
using cadro::test::waitUntil;
using Status = PermissionStatus;
using Kind = PermissionKind;
using Trailing = PermissionsStepModel::Trailing;

namespace {

// Gives each test a temporary directory of its own, so a stored flag lasts within one test but
// does not reach the next. The tests drive a model through a fake backend whose answers are plain
// fields and whose calls can be held at gates, then compare statuses, busy and the list of changed
// properties. Answers arrive asynchronously, which is why a refresh or request is followed by
// waitUntil before its result is read.
class PermissionsModelTest : public ::testing::Test {
protected:
    // Builds a new store on the same file at each call instead of sharing one. Two calls in one
    // test can therefore stand for two processes: what the second knows comes from cadro.json, not
    // from the first object's memory.
    std::shared_ptr<UserDefaults> openDefaults() { return std::make_shared<UserDefaults>(m_dir.filePath("cadro.json")); }

    // A model over `backend`, refreshed once.
    std::unique_ptr<PermissionsStepModel> refreshedModel(FakePermissionBackend &backend)
    {
        auto model = std::make_unique<PermissionsStepModel>();
        model->setBackend(&backend);
        // The count is taken before the refresh because the backend may already have served an
        // earlier model. Waiting for a fixed count of 1 would then end before the new model had
        // checked anything.
        const int checks = backend.notificationChecks;
        model->refresh();
        // The microphone's answer is shown before the notification service is asked, so once that
        // check is counted the microphone status can be compared. A test that needs the
        // notifications status as well waits for it separately.
        EXPECT_TRUE(waitUntil([&] { return backend.notificationChecks > checks; }));
        return model;
    }

    // Runs a request to its end: `busy` set and cleared again.
    static void requestAndWait(PermissionsStepModel &model, Kind kind)
    {
        // The spy has to exist before the request, since busy is set inside the call. The first
        // signal is the set and the second the clear, so the wait cannot end on a request that has
        // not yet become busy.
        QSignalSpy busy(&model, &PermissionsStepModel::busyChanged);
        model.request(kind);
        EXPECT_TRUE(waitUntil([&] { return busy.count() == 2 && !model.busy(); }));
    }

    QTemporaryDir m_dir;
};

// Sets the three inputs a refresh reads, two answers and the stored asked flag, and compares the
// status each turns into. The same false answer maps differently: Denied for the microphone,
// NotDetermined for notifications.
TEST_F(PermissionsModelTest, MapsTheMachinesAnswers)
{
    struct Case {
        bool microphone;
        bool notifications;
        bool asked;
        Status microphoneStatus;
        Status systemAudioStatus;
        Status notificationsStatus;
    };
    // In the first row a microphone and a notification service are there and system audio was not
    // asked for, giving Granted, NotDetermined and Granted. System audio follows the asked flag
    // alone in these rows: false reads as NotDetermined and true as Requested, whatever the
    // microphone says.
    const Case cases[] = {
        {true, true, false, Status::Granted, Status::NotDetermined, Status::Granted},
        // No microphone source: nothing can be allowed, which reads as refused.
        {false, true, false, Status::Denied, Status::NotDetermined, Status::Granted},
        // No notification service: not a refusal, the request stays offered.
        {true, false, true, Status::Granted, Status::Requested, Status::NotDetermined},
        {false, false, true, Status::Denied, Status::Requested, Status::NotDetermined},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.microphone << c.notifications << c.asked);
        auto defaults = openDefaults();
        // The rows share one file, so the flag is removed first. Without this a row that expects
        // NotDetermined would depend on no earlier row having set it.
        defaults->remove(PermissionBackend::kSystemAudioAskedKey);
        if (c.asked)
            defaults->setBoolean(PermissionBackend::kSystemAudioAskedKey, true);
        FakePermissionBackend backend(defaults);
        backend.microphone = c.microphone;
        backend.notifications = c.notifications;

        PermissionsStepModel model;
        model.setBackend(&backend);
        // Setting the backend does not check by itself: the statuses keep their starting value
        // until refresh is called.
        EXPECT_EQ(model.microphone(), Status::NotDetermined);
        EXPECT_EQ(model.systemAudio(), Status::NotDetermined);
        EXPECT_EQ(model.notifications(), Status::NotDetermined);
        EXPECT_FALSE(model.busy());

        model.refresh();
        // Both conditions are needed. In the last two rows the expected status equals the starting
        // one, so the status alone would be true before the check ran; the count alone would not
        // show that the model had taken the answer.
        ASSERT_TRUE(waitUntil([&] { return backend.notificationChecks == 1 && model.notifications() == c.notificationsStatus; }));
        EXPECT_EQ(model.microphone(), c.microphoneStatus);
        EXPECT_EQ(model.systemAudio(), c.systemAudioStatus);
        EXPECT_FALSE(model.busy());
    }
}

// Holds the second of a refresh's two checks at a gate to show that the first answer is published
// without waiting for it.
TEST_F(PermissionsModelTest, ShowsTheMicrophoneBeforeTheNotificationServiceAnswersAndNotifiesOnlyChanges)
{
    FakePermissionBackend backend(openDefaults());
    backend.holdNotifications = true;
    PermissionsStepModel model;
    model.setBackend(&backend);
    NotifySpy spy(&model);

    model.refresh();
    // One held call means the refresh has passed the microphone check and stands at the
    // notification gate, so the state between the two answers can be compared without a race.
    ASSERT_TRUE(waitUntil([&] { return backend.heldCalls() == 1; }));
    EXPECT_EQ(model.microphone(), Status::Granted);
    EXPECT_EQ(model.notifications(), Status::NotDetermined);
    EXPECT_EQ(spy.take(), QStringList{"microphone"});

    backend.openAllGates();
    ASSERT_TRUE(waitUntil([&] { return model.notifications() == Status::Granted; }));
    // The earlier take emptied the spy, so a microphone status announced a second time would show
    // up in this list.
    EXPECT_EQ(spy.take(), QStringList{"notifications"});

    // The same answers again change nothing.
    backend.holdNotifications = false;
    // This is the second full check, hence the count of 2 below. The model compares new answers
    // with the shown ones and stays silent when they are equal.
    model.refresh();
    ASSERT_TRUE(waitUntil([&] { return backend.notificationChecks == 2; }));
    EXPECT_TRUE(spy.take().isEmpty());
}

TEST_F(PermissionsModelTest, WithoutABackendEverythingStaysNotDetermined)
{
    PermissionsStepModel model;
    NotifySpy spy(&model);
    // None of the three calls may touch the missing backend. The empty spy also shows that the
    // request did not set busy, not even for a moment.
    model.refresh();
    model.request(Kind::SystemAudio);
    model.openSettings(Kind::Microphone);
    EXPECT_TRUE(spy.take().isEmpty());
    EXPECT_EQ(model.systemAudio(), Status::NotDetermined);
}

TEST_F(PermissionsModelTest, ARequestChecksAgainAndClearsBusyAfterItsRefresh)
{
    FakePermissionBackend backend(openDefaults());
    // The answer has to be false before the model is built, because refreshedModel already checks
    // once and the test needs Denied as its starting point.
    backend.microphone = false;
    auto model = refreshedModel(backend);
    ASSERT_EQ(model->microphone(), Status::Denied);

    // A microphone plugged in meanwhile shows after the request's own check.
    backend.microphone = true;
    // Holding the microphone check keeps the request unfinished, so busy and the old status can be
    // read while it runs.
    backend.holdMicrophone = true;
    NotifySpy spy(model.get());
    model->request(Kind::Microphone);
    // No wait comes before this line: busy is set before request returns, so a row can show
    // progress at once.
    EXPECT_EQ(model->busy(), Kind::Microphone);
    ASSERT_TRUE(waitUntil([&] { return backend.heldCalls() == 1; }));
    EXPECT_EQ(model->busy(), Kind::Microphone);
    EXPECT_EQ(model->microphone(), Status::Denied);

    backend.openAllGates();
    ASSERT_TRUE(waitUntil([&] { return !model->busy(); }));
    EXPECT_EQ(model->microphone(), Status::Granted);
    // Asking for the microphone runs the checks again but does not start the system audio probe.
    EXPECT_EQ(backend.probes, 0);
    // Busy changed twice, at the press and at the end, yet is listed once. The list says which
    // properties changed, not how often.
    EXPECT_EQ(spy.take(), (QStringList{"microphone", "busy"}));
}

// Busy holds a single kind rather than a count of running requests. A second request replaces the
// kind, and whichever request ends first clears it.
TEST_F(PermissionsModelTest, OverlappingRequestsShowTheLatestAndTheFirstToFinishClearsBusy)
{
    FakePermissionBackend backend(openDefaults());
    auto model = refreshedModel(backend);
    backend.holdMicrophone = true;

    model->request(Kind::Microphone);
    ASSERT_TRUE(waitUntil([&] { return backend.heldCalls() == 1; }));
    model->request(Kind::Notifications);
    EXPECT_EQ(model->busy(), Kind::Notifications);
    // The second held call is also a microphone check although the request was for notifications:
    // a request ends in a refresh of the whole step, not of its own row alone.
    ASSERT_TRUE(waitUntil([&] { return backend.heldCalls() == 2; }));

    // The first request finishes: busy clears although the second still runs.
    backend.openOldestGate();
    ASSERT_TRUE(waitUntil([&] { return !model->busy(); }));
    EXPECT_EQ(backend.heldCalls(), 1);

    // The spy starts after the first request has ended, so it records what the second one does on
    // its own: busy is already clear and the answers are the same, hence no signal.
    NotifySpy spy(model.get());
    backend.openOldestGate();
    // The three checks are the one in refreshedModel and one for each of the two requests.
    ASSERT_TRUE(waitUntil([&] { return backend.notificationChecks == 3; }));
    EXPECT_FALSE(model->busy());
    EXPECT_TRUE(spy.take().isEmpty());
}

// Two facts are kept in different places. That system audio was asked for goes to the file and
// outlives the process, while the outcome of the probe does not, so the status goes from Denied to
// Requested after a restart.
TEST_F(PermissionsModelTest, TheProbeIsRememberedAcrossProcessesAlsoWhenTheCaptureCouldNotStart)
{
    {
        // The inner scope destroys the first backend and model before the second pair is made, so
        // nothing but the file can carry the answer over.
        FakePermissionBackend backend(openDefaults());
        backend.probeStarts = false;
        auto model = refreshedModel(backend);
        ASSERT_EQ(model->systemAudio(), Status::NotDetermined);

        requestAndWait(*model, Kind::SystemAudio);
        EXPECT_EQ(backend.probes, 1);
        // This process saw the capture fail, and says so.
        EXPECT_EQ(model->systemAudio(), Status::Denied);
    }
    // A later process: a new store read from the file, a new backend and model.
    FakePermissionBackend backend(openDefaults());
    // Taking the microphone away as well shows that the remembered request is reported without
    // one.
    backend.microphone = false;
    auto model = refreshedModel(backend);
    EXPECT_EQ(model->systemAudio(), Status::Requested);
    // The status came from the stored flag: a refresh does not start a capture to find out.
    EXPECT_EQ(backend.probes, 0);
}

TEST_F(PermissionsModelTest, TheSystemAudioRowShowsTheProbesOutcome)
{
    FakePermissionBackend backend(openDefaults());
    auto model = refreshedModel(backend);
    // The order false, true, false covers a change in both directions, so neither a success nor a
    // failure sticks: a new probe replaces the last outcome.
    for (const bool starts : {false, true, false}) {
        backend.probeStarts = starts;
        requestAndWait(*model, Kind::SystemAudio);
        EXPECT_EQ(model->systemAudio(), starts ? Status::Granted : Status::Denied) << starts;
    }
    // A page made later in the same process shows the last outcome too.
    auto later = refreshedModel(backend);
    EXPECT_EQ(later->systemAudio(), Status::Denied);
}

// While the microphone is refused, the model sleeps on the clock and refreshes again after
// kMicrophoneRecheck. The manual clock lets the test step through those waits and count the ones
// still pending.
TEST_F(PermissionsModelTest, AMicrophonePluggedInShowsWithoutAPress)
{
    QTemporaryDir onboardingDir;
    UserDefaults onboardingDefaults(onboardingDir.filePath("onboarding.json"));
    auto clock = std::make_shared<cadro::test::ManualLiveClock>();
    // The clock is handed to the flow's model, and the step's model waits on it after setModel.
    // The flow has a store in a directory of its own, apart from the one the backend writes to.
    OnboardingModel onboarding(onboardingDefaults, {}, clock);
    FakePermissionBackend backend(openDefaults());
    backend.microphone = false;
    auto model = std::make_unique<PermissionsStepModel>();
    model->setBackend(&backend);
    model->setModel(&onboarding);
    model->refresh();
    ASSERT_TRUE(waitUntil([&] { return backend.notificationChecks == 1; }));
    ASSERT_EQ(model->microphone(), Status::Denied);

    // Checked again on the clock while none is found...
    clock->advance(PermissionsStepModel::kMicrophoneRecheck);
    // The notification count rises too, as a recheck is a full refresh and not just a look at the
    // microphone.
    ASSERT_TRUE(waitUntil([&] { return backend.notificationChecks == 2; }));
    EXPECT_EQ(model->microphone(), Status::Denied);
    backend.microphone = true;
    clock->advance(PermissionsStepModel::kMicrophoneRecheck);
    ASSERT_TRUE(waitUntil([&] { return model->microphone() == Status::Granted; }));
    // ...and no longer once one is.
    ASSERT_TRUE(waitUntil([&] { return backend.notificationChecks == 3; }));
    EXPECT_EQ(clock->pendingSleeps(), 0);

    // A model that goes while it waits ends its wait.
    backend.microphone = false;
    // With the microphone gone again, one manual refresh is enough to start the waiting anew.
    model->refresh();
    ASSERT_TRUE(waitUntil([&] { return clock->pendingSleeps() == 1; }));
    model.reset();
    EXPECT_EQ(clock->pendingSleeps(), 0);
    // The count is compared across a full interval after the model is gone: a wait that had
    // survived would wake here and check once more.
    const int checks = backend.microphoneChecks;
    clock->advance(PermissionsStepModel::kMicrophoneRecheck);
    EXPECT_EQ(backend.microphoneChecks, checks);
}

// The probe is held at its gate while the model is destroyed. Recording the request must not
// depend on the model, or leaving the page early would lose the fact that the user was asked.
TEST_F(PermissionsModelTest, AProbeOutlivingItsPageIsStillRecorded)
{
    auto defaults = openDefaults();
    FakePermissionBackend backend(defaults);
    backend.holdProbe = true;
    auto model = std::make_unique<PermissionsStepModel>();
    model->setBackend(&backend);

    model->request(Kind::SystemAudio);
    ASSERT_TRUE(waitUntil([&] { return backend.heldCalls() == 1; }));
    model.reset();
    backend.openAllGates();

    EXPECT_TRUE(waitUntil([&] { return backend.systemAudioAsked(); }));
    // Reads the store directly, so the flag is known to be in the defaults and not just in the
    // backend's memory. A missing key counts as false.
    EXPECT_TRUE(defaults->boolean(PermissionBackend::kSystemAudioAskedKey).value_or(false));
}

TEST_F(PermissionsModelTest, OpeningSettingsChangesNothing)
{
    FakePermissionBackend backend(openDefaults());
    backend.microphone = false;
    backend.notifications = false;
    auto model = refreshedModel(backend);
    NotifySpy spy(model.get());
    // Taken after refreshedModel, which has already checked, so that a check caused by
    // openSettings would stand out.
    const int checks = backend.microphoneChecks;

    model->openSettings(Kind::Microphone);
    model->openSettings(Kind::Notifications);

    // The backend gets the kinds in the order of the calls, one entry for each.
    EXPECT_EQ(backend.opened, (QList<Kind>{Kind::Microphone, Kind::Notifications}));
    EXPECT_EQ(model->microphone(), Status::Denied);
    EXPECT_EQ(backend.microphoneChecks, checks);
    EXPECT_TRUE(spy.take().isEmpty());
}

// Feeds plain values to three static rules, so no model or backend is needed. Dimming and enabling
// are separate: a system audio row already asked, with the microphone refused, is not dimmed and
// still cannot request.
TEST(PermissionRowRules, DimmingEnablingAndTheTrailingControl)
{
    struct Case {
        Kind kind;
        Status status;
        Status microphone;
        // The busy kind as an integer, or -1 when no request runs.
        int busy;
        bool dimmed;
        bool canRequest;
        Trailing trailing;
    };
    const int none = -1;
    // Progress wins over the status: a refused microphone shows OpenSettings when idle and
    // Progress while its own request runs. The microphone column matters to system audio rows
    // alone; notifications can be requested even with the microphone refused.
    const Case cases[] = {
        {Kind::Microphone, Status::NotDetermined, Status::NotDetermined, none, false, true, Trailing::Allow},
        {Kind::Microphone, Status::Denied, Status::Denied, none, false, true, Trailing::OpenSettings},
        {Kind::Microphone, Status::Granted, Status::Granted, none, false, true, Trailing::Allowed},
        {Kind::Microphone, Status::Denied, Status::Denied, int(Kind::Microphone), false, true, Trailing::Progress},
        // System audio waits for the microphone...
        {Kind::SystemAudio, Status::NotDetermined, Status::NotDetermined, none, true, false, Trailing::Allow},
        {Kind::SystemAudio, Status::NotDetermined, Status::Denied, none, true, false, Trailing::Allow},
        {Kind::SystemAudio, Status::NotDetermined, Status::Granted, none, false, true, Trailing::Allow},
        // ...unless it was asked already, with the microphone refused or not.
        {Kind::SystemAudio, Status::Requested, Status::Denied, none, false, false, Trailing::Asked},
        {Kind::SystemAudio, Status::Requested, Status::Granted, none, false, true, Trailing::Asked},
        {Kind::SystemAudio, Status::NotDetermined, Status::Granted, int(Kind::SystemAudio), false, true, Trailing::Progress},
        // Only the busy kind's row shows progress.
        {Kind::SystemAudio, Status::NotDetermined, Status::Granted, int(Kind::Microphone), false, true, Trailing::Allow},
        {Kind::Notifications, Status::NotDetermined, Status::Denied, none, false, true, Trailing::Allow},
        {Kind::Notifications, Status::Granted, Status::Denied, none, false, true, Trailing::Allowed},
        {Kind::Notifications, Status::Denied, Status::Granted, none, false, true, Trailing::OpenSettings},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << int(c.status) << " " << int(c.microphone) << " " << c.busy);
        EXPECT_EQ(PermissionsStepModel::isDimmed(c.kind, c.status, c.microphone), c.dimmed);
        EXPECT_EQ(PermissionsStepModel::canRequest(c.kind, c.microphone), c.canRequest);
        // The last argument says that there are settings to open; the next test covers false.
        EXPECT_EQ(PermissionsStepModel::trailing(c.kind, c.status, c.busy, true), c.trailing);
    }
}

TEST(PermissionRowRules, ARefusalOffersSettingsOnlyWhereThereAreAnyAndSaysWhatIsWrong)
{
    for (const Kind kind : {Kind::Microphone, Kind::SystemAudio, Kind::Notifications}) {
        SCOPED_TRACE(int(kind));
        EXPECT_EQ(PermissionsStepModel::trailing(kind, Status::Denied, -1, true), Trailing::OpenSettings);
        // Nothing to open: the row offers another check instead.
        EXPECT_EQ(PermissionsStepModel::trailing(kind, Status::Denied, -1, false), Trailing::Allow);
        // The missing settings matter to a refusal alone: a granted row keeps Allowed.
        EXPECT_EQ(PermissionsStepModel::trailing(kind, Status::Granted, -1, false), Trailing::Allowed);
    }
    struct Case {
        Kind kind;
        Status status;
        const char *key;
    };
    // A refusal changes the text for the microphone and for system audio, while notifications keep
    // their usual body. Requested is not a refusal, so system audio keeps its usual body there.
    const Case cases[] = {
        {Kind::Microphone, Status::NotDetermined, "permissionMicBody"},
        {Kind::Microphone, Status::Granted, "permissionMicBody"},
        {Kind::Microphone, Status::Denied, "permissionMicMissing"},
        {Kind::SystemAudio, Status::Requested, "permissionAudioBody"},
        {Kind::SystemAudio, Status::Denied, "permissionAudioFailed"},
        {Kind::Notifications, Status::Denied, "notificationsBody"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PermissionsStepModel::bodyKey(c.kind, c.status), c.key) << int(c.kind) << " " << int(c.status);
}

} // namespace
