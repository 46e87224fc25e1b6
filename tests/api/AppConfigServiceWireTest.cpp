/*
 * Runs the configuration service through a client with queued server replies instead of a scripted
 * fetch, so the request path, the bearer header, the empty body and the stored cache are checked
 * together. The test signs in first, because the refresh is expected to carry that access token.
 */
#include "CadroCore/api/AppConfigService.h"
#include "CadroCore/api/UserDefaults.h"
#include "cadro/BuildConfig.h"
#include "tests/api/ClientFixture.h"
#include "tests/support/ManualLiveClock.h"

#include <QTemporaryDir>

using namespace std::chrono_literals;
using namespace cadro;
using namespace cadro::test;

namespace {
class AppConfigWire : public ClientFixture {
protected:
    QTemporaryDir dir;
    UserDefaults defaults{dir.filePath("cadro.json")};
    ManualLiveClock clock;
};
} // namespace

TEST_F(AppConfigWire, FetchesTheConfigurationThroughTheClient)
{
    signIn("A1", "R1");
    // No interval or version is passed, so the defaults apply; the stored version is compared with
    // build::appVersion below.
    AppConfigService config(*client, defaults, clock);
    const QByteArray body = R"({"flags":{"beta":true},"version":{"status":"update_required","update_url":"https://dl.example/x"}})";
    service.enqueue("GET", "/app-config", FakeReply(200, body));
    QCoro::waitFor(config.refresh(true));

    ASSERT_EQ(service.requestCount("GET", "/app-config"), 1);
    EXPECT_EQ(bearers("GET", "/app-config"), QList<QByteArray>{"Bearer A1"});
    EXPECT_TRUE(service.requests("GET", "/app-config")[0].body.isEmpty());
    EXPECT_TRUE(config.isUpdateRequired());
    EXPECT_EQ(config.policy().updateURL, "https://dl.example/x");
    EXPECT_TRUE(config.isEnabled("beta"));
    EXPECT_EQ(defaults.bytes(AppConfigService::cacheKey), body);
    EXPECT_EQ(defaults.string(AppConfigService::cacheAppVersionKey), QString::fromUtf8(build::appVersion));

    // A server error or an HTML page changes nothing and does not count toward the 600 s.
    clock.advance(600s);
    service.enqueue("GET", "/app-config", FakeReply::error(503, "down"));
    QCoro::waitFor(config.refresh(false));
    service.enqueue("GET", "/app-config", FakeReply(200, "<html>oops</html>", {{"Content-Type", "text/html"}}));
    QCoro::waitFor(config.refresh(false));
    EXPECT_EQ(service.requestCount("GET", "/app-config"), 3);
    EXPECT_TRUE(config.isUpdateRequired());
    EXPECT_EQ(defaults.bytes(AppConfigService::cacheKey), body);

    // The next process of the same version knows the policy before any request.
    AppConfigService restarted(*client, defaults, clock);
    // The new instance has made no request and shares just the store, so the policy can come only
    // from the cached body.
    EXPECT_TRUE(restarted.isUpdateRequired());
    EXPECT_EQ(service.requestCount("GET", "/app-config"), 3);
}
