// A meeting template written as a user writes one: from the bar's template menu, a new
// sales brief typed into the editor and saved; the bar then offers it as its template.
#include "Cadro/live/LiveController.h"
#include "Cadro/panel/AppPanelModel.h"
#include "ServiceKit/DemoMeeting.h"
#include "tests/e2e/DesktopE2eFixture.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/FakeService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;

namespace {

class SetupEditorE2eTest : public DesktopE2eFixture {
protected:
    // The service keeps the templates it is sent, after the demo's own.
    void keepTemplates()
    {
        stored = {QJsonObject{{"id", QString::fromLatin1(DemoMeeting::setupID)},
                              {"name", "Discovery call"},
                              {"mode", "sales"},
                              {"goals", QJsonArray{"Uncover the need", "Agree a next step"}},
                              {"context", "Acme, onboarding forty new hires before April."}}};
        service.setHandler("GET", "/saved-setups", [this](const RecordedRequest &) { return FakeReply::json(200, stored); });
        service.setHandler("POST", "/saved-setups", [this](const RecordedRequest &request) {
            QJsonObject created = request.json().toObject();
            created.insert("id", QStringLiteral("created-%1").arg(stored.size()));
            created.insert("usage_count", 0);
            stored.append(created);
            return FakeReply::json(200, created);
        });
    }

    // Types into the focused field as the keyboard would.
    ::testing::AssertionResult types(const QString &text)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text});
        if (!xdotool.waitForStarted(5000))
            return ::testing::AssertionFailure() << "xdotool did not start";
        // The application answers the keys while they come.
        if (!waitUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 20000))
            return ::testing::AssertionFailure() << "xdotool did not finish";
        return ::testing::AssertionSuccess();
    }

    QJsonArray stored;
};

} // namespace

TEST_F(SetupEditorE2eTest, ANewSalesBriefBecomesTheBarsTemplate)
{
    keepTemplates();
    ASSERT_NO_FATAL_FAILURE(startApplication());
    ASSERT_TRUE(waitUntil([&] { return desktop->live().currentSetup().has_value(); }));

    ASSERT_TRUE(does(QStringLiteral("click Discovery call")));
    ASSERT_TRUE(does(QStringLiteral("click New meeting template…")));
    ASSERT_TRUE(does(QStringLiteral("wait Product")));

    ASSERT_TRUE(does(QStringLiteral("click Name")));
    ASSERT_TRUE(types(QStringLiteral("Acme onboarding")));
    ASSERT_TRUE(does(QStringLiteral("click Product")));
    ASSERT_TRUE(types(QStringLiteral("Onboarding software")));
    ASSERT_TRUE(does(QStringLiteral("click Clients")));
    ASSERT_TRUE(types(QStringLiteral("HR teams of growing firms")));
    ASSERT_TRUE(does(QStringLiteral("click Agree a next step")));
    snapshot(QStringLiteral("setup-editor"));
    ASSERT_TRUE(does(QStringLiteral("click Save")));

    // The editor goes back to the templates page, which lists the new template, and the
    // bar has it as its template.
    ASSERT_TRUE(does(QStringLiteral("wait Acme onboarding")));
    ASSERT_TRUE(waitUntil([&] {
        const auto current = desktop->live().currentSetup();
        return current && current->name == QStringLiteral("Acme onboarding");
    }));
    EXPECT_EQ(desktop->live().mode(), "sales");
    EXPECT_TRUE(desktop->appPanel().path().isEmpty());

    const auto posts = service.requests("POST", "/saved-setups");
    ASSERT_EQ(posts.size(), 1);
    const QJsonObject body = posts.first().json().toObject();
    EXPECT_EQ(body["name"].toString(), "Acme onboarding");
    EXPECT_EQ(body["mode"].toString(), "sales");
    EXPECT_EQ(body["goals"].toArray(), QJsonArray{"Agree a next step"});
    EXPECT_EQ(body["context"].toString(), "Product\nOnboarding software\n\nClients\nHR teams of growing firms");

    // Back on the bar, its template button names the new template.
    desktop->showBar();
    ASSERT_TRUE(does(QStringLiteral("wait Acme onboarding")));
}
