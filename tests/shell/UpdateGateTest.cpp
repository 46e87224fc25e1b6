// The update gate: its card, the gate the policy wants, and how it follows the policy,
// the dismissals and the sign-in on a desktop controller over the fake service.
#include "Cadro/shell/UpdateGate.h"
#include "tests/shell/DesktopFixture.h"
#include "tests/support/Wait.h"
#include "tests/support/shell/RecordingUpdateGateHost.h"

#include "cadro/BuildConfig.h"

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;
using shell::AppUpdateKind;
using shell::UpdateCard;
using shell::UpdateGate;

namespace {

// The parameters put `recommended` before `minimum`, while the struct is filled with `minimum`
// first. policy(status, "2.1", "1.9") therefore means recommended 2.1 and minimum 1.9; swapping
// two arguments would compile without a word, as both are strings.
AppVersionPolicy policy(AppVersionStatus status, QString recommended = {}, QString minimum = {}, QString url = {},
                        QString message = {})
{
    return AppVersionPolicy{status, std::move(minimum), std::move(recommended), std::move(url), std::move(message)};
}

// Arguments left out are still sent, as empty strings, so the keys are present in every body built
// here.
QJsonObject configBody(const QString &status, const QString &recommended = {}, const QString &url = {})
{
    return QJsonObject{{"version", QJsonObject{{"status", status}, {"recommended", recommended}, {"update_url", url}}}};
}

TEST(UpdateCardTest, TextsAndActionsFollowTheKindAndPolicy)
{
    // The last argument says whether somebody is signed in. With neither a recommended nor a
    // minimum version in the policy there is no version text, and with no message the card falls
    // back to its own wording.
    const auto required = UpdateCard::make(AppUpdateKind::Required, policy(AppVersionStatus::UpdateRequired), false);
    EXPECT_EQ(required.title, "Update required");
    EXPECT_EQ(required.message,
              "This version of CADRO is no longer supported. Update to the latest version to continue.");
    EXPECT_EQ(required.versionText, "") << "no pill";
    EXPECT_FALSE(required.hasUpdateAddress());
    EXPECT_FALSE(required.showsSignOut) << "nobody to sign out";
    EXPECT_TRUE(UpdateCard::make(AppUpdateKind::Required, policy(AppVersionStatus::UpdateRequired), true).showsSignOut);

    // Each text carries stray white space to show that it is trimmed: " 2.1\n" becomes "2.1". Both
    // versions are given, and the recommended one wins over the minimum 1.9.
    const auto recommended = UpdateCard::make(
        AppUpdateKind::Recommended,
        policy(AppVersionStatus::UpdateRecommended, " 2.1\n", "1.9", "https://get.cadro.test/2.1", "  Faster.  "),
        true);
    EXPECT_EQ(recommended.title, "Update available");
    EXPECT_EQ(recommended.message, "Faster.");
    EXPECT_EQ(recommended.versionText, "2.1");
    EXPECT_EQ(recommended.updateAddress, QUrl("https://get.cadro.test/2.1"));
    // Signed in was passed as true, so it is the kind that withholds sign-out: only a required
    // gate offers it.
    EXPECT_FALSE(recommended.showsSignOut);

    // A recommended version of blanks counts as none after trimming, so the minimum " 1.9 "
    // supplies the text "1.9".
    const auto fallback = UpdateCard::make(AppUpdateKind::Recommended,
                                           policy(AppVersionStatus::UpdateRecommended, "  ", " 1.9 "), false);
    EXPECT_EQ(fallback.message, "A newer version of CADRO is available with improvements and fixes.");
    EXPECT_EQ(fallback.versionText, "1.9");
}

TEST(UpdateCardTest, OnlyAbsoluteHttpsAddressesWithAHostAreOpened)
{
    const std::pair<const char *, const char *> cases[] = {
        {"https://get.cadro.test/download?v=2", "https://get.cadro.test/download?v=2"},
        {"  https://get.cadro.test/x \n", "https://get.cadro.test/x"},
        {"HTTPS://Get.Cadro.test/x", "https://get.cadro.test/x"},
        {"", nullptr},
        {"http://get.cadro.test/x", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"cadro://auth/email/confirm?token=t", nullptr},
        {"smb://host/share", nullptr},
        {"https:///no-host", nullptr},
        {"/download/latest", nullptr},
        {"get.cadro.test/x", nullptr},
        {"https://exa mple.test/", nullptr},
    };
    for (const auto &[text, expected] : cases) {
        const auto url = UpdateCard::usableUpdateAddress(QString::fromUtf8(text));
        if (expected)
            EXPECT_EQ(url, QUrl(expected)) << text;
        else
            EXPECT_EQ(url, std::nullopt) << text;
    }
}

// Here the host only records what the gate asks of it, as steps such as "open required", "front"
// and "close". take() hands over the steps since the previous take(), so each expectation covers
// just the stretch of the test before it.
class UpdateGateTest : public DesktopTest {
public:
    void makeGate()
    {
        auto recording = std::make_unique<RecordingUpdateGateHost>();
        // Taken before the move, since the gate owns the host from then on; the pointer is good
        // until TearDown() resets the gate.
        host = recording.get();
        gate = std::make_unique<UpdateGate>(*desktop, std::move(recording), opener,
                                            QStringLiteral("help@cadro.test"));
    }

    // The configuration the fake service answers next, fetched now.
    void serve(const QJsonObject &body)
    {
        service.enqueue("GET", "/app-config", FakeReply::json(200, body));
        QCoro::waitFor(desktop->appConfig().refresh(true));
        settle();
    }

    // Writes the stored configuration together with the app version it was stored under. It is
    // called before build(), so the entry is there when the desktop is made. The default is the
    // running build's version; with another one the stored body is ignored.
    void cache(const QJsonObject &body, const QString &version = QString::fromUtf8(build::appVersion))
    {
        defaults->setBytes(QString::fromLatin1(AppConfigService::cacheKey), QJsonDocument(body).toJson());
        defaults->setString(QString::fromLatin1(AppConfigService::cacheAppVersionKey), version);
    }

    void TearDown() override
    {
        // The gate refers to the desktop and must be gone before the base class takes that down.
        gate.reset();
        DesktopTest::TearDown();
    }

    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    RecordingUpdateGateHost *host = nullptr;
    std::unique_ptr<UpdateGate> gate;
};

TEST_F(UpdateGateTest, WantedGateFromThePolicy)
{
    build();
    const struct {
        QJsonObject body;
        std::optional<AppUpdateKind> wanted;
    } cases[] = {
        {configBody("update_required", "2.0"), AppUpdateKind::Required},
        {configBody("update_recommended", "2.0"), AppUpdateKind::Recommended},
        {configBody("ok"), std::nullopt},
        {configBody("unknown"), std::nullopt},
        {QJsonObject{}, std::nullopt},
    };
    // The rows run in turn on one desktop, so each reply also has to replace the policy left by
    // the row before: "ok" must clear the recommendation. No gate is needed, as wanted() reads the
    // configuration alone.
    for (const auto &c : cases) {
        serve(c.body);
        EXPECT_EQ(UpdateGate::wanted(desktop->appConfig()), c.wanted) << QJsonDocument(c.body).toJson().toStdString();
    }
    serve(configBody("update_recommended", "2.0"));
    desktop->appConfig().dismissRecommendedUpdate();
    EXPECT_EQ(UpdateGate::wanted(desktop->appConfig()), std::nullopt) << "dismissed";
    // The same 2.0 that was just dismissed, so only the status can bring the gate back.
    serve(configBody("update_required", "2.0"));
    EXPECT_EQ(UpdateGate::wanted(desktop->appConfig()), AppUpdateKind::Required) << "a dismissal never hides a requirement";
}

TEST_F(UpdateGateTest, CachedRequirementShowsBeforeAnyRequestThenFollowsTheFetch)
{
    cache(configBody("update_required", "3.0"));
    build();
    makeGate();
    // The reply is held back, so the checks after start() run while the request is still
    // unanswered and can only see the cached policy.
    auto hold = service.enqueueHeld("GET", "/app-config", FakeReply::json(200, configBody("ok")));
    gate->start();
    // Read without running the event loop in between: the cached gate opens within start() itself.
    EXPECT_EQ(host->take(), (QStringList{"open required", "front"}));
    EXPECT_EQ(gate->shownKind(), AppUpdateKind::Required);
    EXPECT_EQ(gate->card().versionText, "3.0");
    ASSERT_TRUE(hold->waitForArrivals(1));

    hold->release();
    ASSERT_TRUE(waitUntil([&] { return !gate->shownKind(); }));
    EXPECT_EQ(host->take(), QStringList{"close"});
}

TEST_F(UpdateGateTest, CacheOfAnotherVersionShowsNothingUntilTheFetch)
{
    cache(configBody("update_required", "3.0"), QStringLiteral("0.0.1-other"));
    build();
    makeGate();
    service.enqueue("GET", "/app-config", FakeReply::json(200, configBody("update_required", "3.0")));
    gate->start();
    // Nothing has run since start(), so the queued reply cannot have arrived yet; an open step
    // here could only come from the cache.
    EXPECT_EQ(host->take(), QStringList{});
    ASSERT_TRUE(waitUntil([&] { return gate->shownKind().has_value(); }));
    EXPECT_EQ(host->take(), (QStringList{"open required", "front"}));
}

TEST_F(UpdateGateTest, FollowsThePolicyAndTheDismissals)
{
    build();
    makeGate();
    service.enqueue("GET", "/app-config", FakeReply::json(200, configBody("update_recommended", "2.0")));
    gate->start();
    ASSERT_TRUE(waitUntil([&] { return gate->shownKind() == AppUpdateKind::Recommended; }));
    settle();
    // Drops the steps of the first opening, so the next take() begins with the replacement.
    host->take();

    serve(configBody("update_required", "2.0"));
    // A change of kind closes the old window before the new one opens, rather than changing the
    // card in place.
    EXPECT_EQ(host->take(), (QStringList{"close", "open required", "front"})) << "the window is replaced";
    gate->escape();
    gate->later();
    settle();
    EXPECT_EQ(gate->shownKind(), AppUpdateKind::Required) << "a requirement cannot be dismissed";

    // The same 2.0 on which escape() and later() were tried above. That it opens shows that
    // neither call recorded a dismissal while the gate was required.
    serve(configBody("update_recommended", "2.0"));
    EXPECT_EQ(host->take(), (QStringList{"close", "open recommended", "front"}));
    gate->later();
    settle();
    EXPECT_EQ(host->take(), QStringList{"close"});
    // Only the address differs. The dismissal goes by the recommended version, so 2.0 stays hidden
    // and the 2.1 served next is shown.
    serve(configBody("update_recommended", "2.0", "https://get.cadro.test/2.0?again"));
    EXPECT_EQ(gate->shownKind(), std::nullopt) << "the same version stays dismissed";
    serve(configBody("update_recommended", "2.1"));
    EXPECT_EQ(host->take(), (QStringList{"open recommended", "front"}));
    gate->escape();
    settle();
    EXPECT_EQ(gate->shownKind(), std::nullopt) << "Escape dismisses like Later";
}

TEST_F(UpdateGateTest, UpdateOpensOnlyAUsableAddress)
{
    build();
    makeGate();
    gate->start();
    serve(configBody("update_required", "2.0", "https://get.cadro.test/2.0"));
    gate->update();
    EXPECT_EQ(opener->opened, QList{QUrl("https://get.cadro.test/2.0")});
    settle();
    EXPECT_EQ(gate->shownKind(), AppUpdateKind::Required) << "a required gate stays up";

    // The kind stays required, and the card takes on the new address, which is refused for its
    // scheme; update() then opens nothing and the count stays at 1.
    serve(configBody("update_required", "2.0", "file:///usr/bin/xterm"));
    EXPECT_FALSE(gate->card().hasUpdateAddress());
    gate->update();
    EXPECT_EQ(opener->opened.size(), 1) << "nothing opened";

    serve(configBody("update_recommended", "2.1", "https://get.cadro.test/2.1"));
    // On a recommended gate update() does two things: it opens the address and takes the gate
    // away, where the required gate above stayed.
    gate->update();
    settle();
    EXPECT_EQ(opener->opened.last(), QUrl("https://get.cadro.test/2.1"));
    EXPECT_EQ(gate->shownKind(), std::nullopt) << "a recommended gate goes away";

    gate->contactSupport();
    EXPECT_EQ(opener->opened.last(), QUrl("mailto:help@cadro.test"));
}

TEST_F(UpdateGateTest, SignInWhileRequiredAddsSignOutAndFetchesAgain)
{
    build();
    restore(false);
    makeGate();
    gate->start();
    serve(configBody("update_required", "2.0"));
    ASSERT_EQ(gate->shownKind(), AppUpdateKind::Required);
    EXPECT_FALSE(gate->card().showsSignOut);
    // Requests and host steps are both reset here, so the counts and lists below start at the
    // sign-in.
    service.clearRequests();
    host->take();

    service.enqueue("GET", "/app-config", FakeReply::json(200, configBody("update_required", "2.0")));
    restore(true);
    ASSERT_TRUE(waitUntil([&] { return gate->card().showsSignOut; }));
    // The clock has not moved since the earlier fetch, so the ten-minute interval alone would have
    // held this request back.
    ASSERT_TRUE(waitUntil([&] { return service.requestCount("GET", "/app-config") == 1; }))
        << "a sign-in fetches whatever the interval";
    // No "close" and no "open": sign-out is added to the card of the window already up, which is
    // only brought to the front.
    EXPECT_EQ(host->take(), QStringList{"front"});

    gate->signOut();
    EXPECT_FALSE(desktop->isSignedIn());
    settle();
    EXPECT_FALSE(gate->card().showsSignOut);
    EXPECT_EQ(host->take(), QStringList{"front"}) << "the required gate comes to the front again";
    // A further turn of the event loop gives an unwanted fetch time to show up before the count,
    // which still includes the one from the sign-in.
    settle();
    EXPECT_EQ(service.requestCount("GET", "/app-config"), 1) << "a sign-out fetches nothing";
}

TEST_F(UpdateGateTest, ActivationFetchesAtMostEveryTenMinutes)
{
    build();
    makeGate();
    service.enqueue("GET", "/app-config", FakeReply::json(200, configBody("ok")));
    gate->start();
    ASSERT_TRUE(waitUntil([&] { return service.requestCount("GET", "/app-config") == 1; }));
    // An activation joins a fetch still in flight, so the window starts once it has ended.
    QCoro::waitFor(desktop->appConfig().refresh(false));
    // No reply is queued for this activation, as it must not send a request: no time has passed on
    // the clock.
    gate->applicationBecameActive();
    settle();
    EXPECT_EQ(service.requestCount("GET", "/app-config"), 1);
    // Exactly ten minutes, so this also fixes the boundary: a fetch is allowed at 600 s, not only
    // after it.
    clock->advance(600s);
    service.enqueue("GET", "/app-config", FakeReply::json(200, configBody("ok")));
    gate->applicationBecameActive();
    EXPECT_TRUE(waitUntil([&] { return service.requestCount("GET", "/app-config") == 2; }));
}

} // namespace
