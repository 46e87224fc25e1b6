#pragma once

#include "Cadro/settings/SettingsModel.h"
#include "Cadro/shell/UrlOpener.h"
#include "tests/shell/DesktopFixture.h"
#include "tests/support/AwaitTask.h"

#include <QJsonArray>

namespace cadro::test {

// The page interface as a page sees it, over a real desktop controller: the account
// service and the live controller are the desktop's, the deletion questions are the
// desktop's (over the scripted alerts), and the shell's other verbs are recorded.
class FakeAppContext final : public QObject, public shell::AppContext {
public:
    explicit FakeAppContext(shell::DesktopController &desktop) : m_desktop(desktop) {}

    AuthService &auth() const override { return m_desktop.auth(); }
    live::LiveController &live() const override { return m_desktop.live(); }
    QString liveMode() const override { return m_desktop.liveMode(); }
    void startLiveSession(const QString &) override { calls.append(QStringLiteral("startLiveSession")); }
    void setLiveMode(const QString &, const std::optional<QString> &) override { calls.append(QStringLiteral("setLiveMode")); }
    void showBar() override { calls.append(QStringLiteral("showBar")); }
    void editProfile(const std::optional<onboarding::OnboardingAnswers> &answers) override
    {
        calls.append(QStringLiteral("editProfile"));
        edited = answers;
    }
    void signOut() override
    {
        calls.append(QStringLiteral("signOut"));
        m_desktop.signOut();
    }
    void resendConfirmationEmail() override { calls.append(QStringLiteral("resend")); }
    QCoro::Task<bool> confirmAccountDeletion() override
    {
        calls.append(QStringLiteral("confirmAccountDeletion"));
        co_return co_await m_desktop.confirmAccountDeletion();
    }

    QStringList calls;
    std::optional<onboarding::OnboardingAnswers> edited;

private:
    shell::DesktopController &m_desktop;
};

class RecordingUrlOpener final : public shell::UrlOpener {
public:
    void open(const QUrl &url) override { opened.append(url); }
    QList<QUrl> opened;
};

// A desktop over the fake service and the manual clock, a fake page interface over it,
// and a settings model made on demand.
class SettingsTest : public DesktopTest {
public:
    void SetUp() override
    {
        DesktopTest::SetUp();
        build();
        context = std::make_unique<FakeAppContext>(*desktop);
    }

    void TearDown() override
    {
        data.reset();
        context.reset();
        DesktopTest::TearDown();
    }

    settings::SettingsParts parts()
    {
        settings::SettingsParts p;
        p.clock = clock.get();
        p.alerts = alerts;
        p.opener = opener;
        p.localAnswers = [this] { return local; };
        p.version = QStringLiteral("2.4.0");
        p.build = QStringLiteral("311");
        p.termsAddress = QStringLiteral("https://example.test/terms");
        p.privacyAddress = QStringLiteral("https://example.test/privacy");
        return p;
    }

    settings::SettingsModel &make()
    {
        data = std::make_unique<settings::SettingsModel>(*context, parts());
        return *data;
    }

    // Signed in as user 7 with `profile`; forgets the traffic.
    void signIn(const QJsonObject &profile = {}, bool emailConfirmed = true)
    {
        store->clear();
        store->put(QStringLiteral("A1"), QStringLiteral("R1"));
        service.enqueue("GET", "/profile", profileReply(userJson(7, false, emailConfirmed), profile));
        QCoro::waitFor(desktop->auth().restoreSession());
        ASSERT_TRUE(desktop->isSignedIn());
        service.clearRequests();
    }

    static FakeReply figures(qint64 likes, qint64 rejects, const QString &label)
    {
        return FakeReply::json(200, QJsonObject{{"likes_count", likes}, {"rejects_count", rejects}, {"confidence_label", label}});
    }

    // Loads with the figures answered by `reply`.
    void load(FakeReply reply)
    {
        service.enqueue("GET", "/settings/personalization", std::move(reply));
        QCoro::waitFor(data->loadTask());
    }

    QByteArray lastBody(const QString &method, const QString &path) const
    {
        const QList<RecordedRequest> requests = service.requests(method, path);
        return requests.isEmpty() ? QByteArray() : requests.last().body;
    }

    std::unique_ptr<FakeAppContext> context;
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    std::optional<onboarding::OnboardingAnswers> local;
    std::unique_ptr<settings::SettingsModel> data;
};

} // namespace cadro::test
