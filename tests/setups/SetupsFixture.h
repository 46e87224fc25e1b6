/*
 * Gives the template tests a signed-in desktop on a fake service, along with builders for the JSON
 * that service sends. The fixture registers its replies first, then builds the desktop and
 * restores the session, and last wraps the controller in a forwarding page context. The template
 * reply is made anew from a shared array for each request, so a test changes what the next load
 * returns by assigning that array. Teardown runs the other way round, because the context only
 * borrows the controller.
 */
#pragma once

#include "Cadro/live/LiveController.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/shell/AppContext.h"
#include "Cadro/shell/DesktopController.h"
#include "tests/shell/DesktopFixture.h"
#include "tests/support/Wait.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>
#include <utility>

namespace cadro::test {

// The page interface of a real desktop controller, recording the live mode the pages
// set; everything else goes to the controller.
class FakeAppContext final : public QObject, public shell::AppContext {
public:
    // Keeps a reference, so the controller has to outlive this object.
    explicit FakeAppContext(shell::DesktopController &desktop) : m_desktop(desktop) {}

    AuthService &auth() const override { return m_desktop.auth(); }
    live::LiveController &live() const override { return m_desktop.live(); }
    QString liveMode() const override { return m_desktop.liveMode(); }
    void startLiveSession(const QString &modeID) override { m_desktop.startLiveSession(modeID); }
    void setLiveMode(const QString &modeID, const std::optional<QString> &setupID) override
    {
        // Noted before forwarding, so the record holds the arguments as the page passed them; an
        // absent setup ID stays distinct from an empty one.
        liveModes.append({modeID, setupID});
        m_desktop.setLiveMode(modeID, setupID);
    }
    void showBar() override { m_desktop.showBar(); }
    void editProfile(const std::optional<onboarding::OnboardingAnswers> &answers) override
    {
        m_desktop.editProfile(answers);
    }
    void signOut() override { m_desktop.signOut(); }
    void resendConfirmationEmail() override { m_desktop.resendConfirmationEmail(); }
    QCoro::Task<bool> confirmAccountDeletion() override { return m_desktop.confirmAccountDeletion(); }

    QList<std::pair<QString, std::optional<QString>>> liveModes;

private:
    shell::DesktopController &m_desktop;
};

inline QJsonObject templateJson(const QString &id, const QString &name, const QString &mode,
                                const QStringList &goals = {}, const QString &context = {})
{
    // The usage count is fixed at 0, which is why rows built from this read "Used 0×".
    return {{"id", id},
            {"name", name},
            {"mode", mode},
            {"goals", QJsonArray::fromStringList(goals)},
            {"context", context},
            {"usage_count", 0}};
}

inline QJsonObject option(const QString &label, bool enabled = true)
{
    // The ID is the label in lower case ("A" gives "a"), so a test that mixed up the two would
    // fail.
    return {{"id", label.toLower()}, {"label", label}, {"enabled", enabled}};
}

// A signed-in desktop whose service answers the catalogue (sales: A, B, C, D; cold call:
// A, M; three goals at most) and, by default, the templates in `templates`.
class SetupsTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        service.setHandler("GET", "/setup-options", [](const RecordedRequest &) {
            return FakeReply::json(
                200, QJsonObject{{"goals_by_mode",
                                  QJsonObject{{"sales", QJsonArray{option("A"), option("B"), option("C"), option("D")}},
                                              {"coldcalling", QJsonArray{option("A"), option("M")}}}},
                                 {"max_selected_goals", 3}});
        });
        // Captures `this` and reads `templates` when a request arrives, so a derived fixture can
        // still fill the array after this SetUp has run.
        service.setHandler("GET", "/saved-setups",
                           [this](const RecordedRequest &) { return FakeReply::json(200, templates); });
        build();
        restore(true);
        // Has to follow build(), since it dereferences the desktop.
        context = std::make_unique<FakeAppContext>(*desktop);
    }

    void TearDown() override
    {
        // Goes before the base teardown so that the context never holds a reference to a destroyed
        // controller.
        context.reset();
        DesktopTest::TearDown();
    }

    panel::AppPanelModel &panel() const { return desktop->appPanel(); }

    // The panel's caches as a page finds them after a load.
    void loadPanel()
    {
        // A failed ASSERT here leaves only this helper, and the calling test carries on.
        Running load(panel().loadSetups());
        ASSERT_TRUE(load.wait());
        ASSERT_TRUE(panel().setups().has_value());
    }

    QJsonArray templates;
    std::unique_ptr<FakeAppContext> context;
};

} // namespace cadro::test
