// The application against the local service program, as a user meets it after the run
// command: the service runs as its own process on loopback over a throwaway data file,
// plays its scripted call on the live socket in real time and keeps what the user does.
// A meeting run from the bar is listed and reviewed, a template is written, changed and
// removed, and a setting outlives the page and the application.
#include "Cadro/home/HomeModel.h"
#include "Cadro/live/LiveController.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/shell/DesktopController.h"
#include "CadroCore/live/LiveSession.h"
#include "tests/e2e/DesktopE2eFixture.h"
#include "tests/localservice/LocalServiceProcess.h"
#include "tests/support/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;

namespace {

// What the service's scripted call says by its first running summary (21 s in).
const QString kOverview =
    QStringLiteral("Jordan's team must onboard forty hires before April, today with spreadsheets and calls.");
const QString kFirstSuggestion = QStringLiteral("Ask what happens if onboarding slips past April.");
const QString kSecondSuggestion = QStringLiteral("Put a number on the cost of the manual process.");

class LocalServiceE2eTest : public DesktopE2eFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DesktopE2eFixture::SetUp());
        if (IsSkipped())
            return;
        ASSERT_TRUE(localService.start(dir.filePath(QStringLiteral("local-service.sqlite"))))
            << localService.address().toStdString() << localService.errors().toStdString();
    }

    void TearDown() override
    {
        DesktopE2eFixture::TearDown();
        // It stops cleanly, as on Control+C (not started where the test was skipped).
        if (localService.process().state() != QProcess::NotRunning) {
            EXPECT_TRUE(localService.stop()) << localService.errors().toStdString();
        }
    }

    // The demo account on the local service, with its discovery template chosen for sales.
    Start onLocalService() const
    {
        Start start;
        start.service = QUrl(localService.address());
        start.salesSetupID = QStringLiteral("seed-setup-discovery");
        return start;
    }

    // What the service answers to `path` for the signed-in user, read apart from the
    // application (its own fetch, not the application's memory).
    QJsonValue fetched(const QString &path)
    {
        QNetworkRequest request(QUrl(localService.address() + path));
        request.setRawHeader("Authorization", "Bearer " + tokens->tokens().accessToken.value_or(QString()).toUtf8());
        QNetworkReply *reply = network.get(request);
        waitUntil([reply] { return reply->isFinished(); }, 10000);
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        reply->deleteLater();
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    }

    // The meeting rows under `item`, in the order they are laid out.
    static QList<QQuickItem *> rows(QQuickItem *item)
    {
        QList<QQuickItem *> found;
        for (QQuickItem *child : item->childItems()) {
            if (child->objectName().startsWith(u"session-"))
                found.append(child);
            else
                found.append(rows(child));
        }
        return found;
    }

    LocalServiceProcess localService{QStringLiteral(CADRO_LOCAL_SERVICE_PATH)};
    QNetworkAccessManager network;
};

} // namespace

TEST_F(LocalServiceE2eTest, AMeetingFromTheBarIsListedReviewedAndKept)
{
    ASSERT_NO_FATAL_FAILURE(startApplication(onLocalService()));
    ASSERT_TRUE(waitUntil([&] { return desktop->live().currentSetup().has_value(); }, 10000));

    // The meeting, from the bar, until the service's call has summed it up; the service
    // plays its script on its own clock, so the waits are the script's real length.
    ASSERT_TRUE(does(QStringLiteral("click Start a meeting")));
    ASSERT_TRUE(does(QStringLiteral("wait Before you start")));
    ASSERT_TRUE(does(QStringLiteral("click Start meeting")));
    ASSERT_TRUE(does(QStringLiteral("wait Live bar >> ") + bar.expandToolTip()));
    accepted = clock->now();
    const LiveSession &session = desktop->live().session();
    const QString meeting = session.sessionID().value_or(QString());
    ASSERT_FALSE(meeting.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return session.summary().has_value() && session.liveSignals().size() >= 2; }, 60000));
    ASSERT_NO_FATAL_FAILURE(endKeptMeeting());

    // Meetings lists it first, under today, above the demo account's earlier calls.
    ASSERT_TRUE(does(QStringLiteral("click Close")));
    ASSERT_TRUE(does(QStringLiteral("click Meetings")));
    ASSERT_TRUE(does(QStringLiteral("wait Renewal with Northwind")));
    // The first day's heading, then its first row (the repeaters add them in order).
    QQuickItem *firstHeading = part(QStringLiteral("dayHeading"));
    ASSERT_TRUE(firstHeading);
    EXPECT_EQ(firstHeading->property("text").toString(), QStringLiteral("Today"));
    const QList<QQuickItem *> today = rows(firstHeading->parentItem());
    ASSERT_FALSE(today.isEmpty());
    EXPECT_EQ(today.first()->objectName(), QStringLiteral("session-") + meeting);

    // Its page shows the summary and the suggestions the call played.
    ASSERT_TRUE(does(QStringLiteral("click Call with Jordan")));
    ASSERT_TRUE(does(QStringLiteral("wait ") + kOverview));
    ASSERT_TRUE(does(QStringLiteral("wait ") + kFirstSuggestion));
    ASSERT_TRUE(does(QStringLiteral("wait ") + kSecondSuggestion));

    // Home invites its review; the prompt opens the page at the feedback.
    ASSERT_TRUE(presses({QStringLiteral("ctrl+1")}));
    ASSERT_TRUE(does(QStringLiteral("wait Review your last call")));
    // The analysis is pending at first; once the service has it ready, Home's next poll
    // (on the application's clock) shows the scores.
    ASSERT_TRUE(waitUntil([&] {
        return fetched(QStringLiteral("/home"))["recent_performance_analysis"]["status"].toString() == u"ready";
    }, 30000));
    clock->advance(home::HomeModel::pollInterval);
    ASSERT_TRUE(does(QStringLiteral("gone Updating your 3C…")));
    ASSERT_TRUE(does(QStringLiteral("click Review your last call")));
    ASSERT_TRUE(does(QStringLiteral("wait Call feedback")));
    ASSERT_TRUE(does(QStringLiteral("click ") + kFirstSuggestion + QStringLiteral(" >> Helpful")));
    ASSERT_TRUE(does(QStringLiteral("click Very useful")));
    ASSERT_TRUE(does(QStringLiteral("click Next step agreed")));
    ASSERT_TRUE(does(QStringLiteral("click Submit")));
    ASSERT_TRUE(does(QStringLiteral("wait Thanks — feedback saved")));

    // A second fetch has the vote and the feedback, and the prompt is gone from Home.
    const QJsonObject kept = fetched(QStringLiteral("/sessions/") + meeting).toObject();
    const QJsonArray signalList = kept["signals"].toArray();
    const auto voted = std::find_if(signalList.begin(), signalList.end(), [](const QJsonValue &signal) {
        return signal.toObject().value(QStringLiteral("suggestion")).toString() == kFirstSuggestion;
    });
    ASSERT_NE(voted, signalList.end()) << QJsonDocument(kept).toJson().toStdString();
    EXPECT_EQ(voted->toObject().value(QStringLiteral("vote")).toString(), QStringLiteral("up"));
    EXPECT_EQ(kept["feedback"]["quality"].toString(), QStringLiteral("great"));
    EXPECT_EQ(kept["feedback"]["outcome"].toString(), QStringLiteral("next-step"));
    EXPECT_EQ(fetched(QStringLiteral("/home"))["last_session_reviewed"], QJsonValue(true));
    // The page closed, then the panel (Home reloads when the panel opens).
    ASSERT_TRUE(does(QStringLiteral("key Escape")));
    ASSERT_TRUE(waitUntil([&] { return desktop->appPanel().path().isEmpty(); }));
    ASSERT_TRUE(does(QStringLiteral("key Escape")));
    ASSERT_TRUE(waitUntil([&] { return desktop->mode() == shell::DesktopMode::Bar; }));
    ASSERT_TRUE(does(QStringLiteral("click Home")));
    ASSERT_TRUE(does(QStringLiteral("wait About the 3C scores")));
    ASSERT_TRUE(does(QStringLiteral("gone Review your last call")));
}

TEST_F(LocalServiceE2eTest, ATemplateIsWrittenChangedAndRemoved)
{
    ASSERT_NO_FATAL_FAILURE(startApplication(onLocalService()));
    ASSERT_TRUE(waitUntil([&] { return desktop->live().currentSetup().has_value(); }, 10000));
    const auto storedNames = [this] {
        QStringList names;
        for (const QJsonValue &setup : fetched(QStringLiteral("/saved-setups")).toArray())
            names.append(setup["name"].toString());
        return names;
    };

    // Written from the bar's template menu.
    ASSERT_TRUE(does(QStringLiteral("click Discovery call")));
    ASSERT_TRUE(does(QStringLiteral("click New meeting template…")));
    ASSERT_TRUE(does(QStringLiteral("click Name")));
    ASSERT_TRUE(types(QStringLiteral("Pilot review")));
    ASSERT_TRUE(does(QStringLiteral("click Product")));
    ASSERT_TRUE(types(QStringLiteral("Onboarding software")));
    ASSERT_TRUE(does(QStringLiteral("click Agree a next step")));
    ASSERT_TRUE(does(QStringLiteral("click Save")));
    ASSERT_TRUE(does(QStringLiteral("wait Pilot review")));
    EXPECT_TRUE(storedNames().contains(QStringLiteral("Pilot review")));

    // Renamed through the bar's template menu, which now names it.
    ASSERT_TRUE(does(QStringLiteral("click Pilot review")));
    ASSERT_TRUE(does(QStringLiteral("click Edit “Pilot review”…")));
    // The editor of a kept template offers Delete.
    ASSERT_TRUE(does(QStringLiteral("wait Delete")));
    ASSERT_TRUE(does(QStringLiteral("click Name")));
    ASSERT_TRUE(presses({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(types(QStringLiteral("Pilot close")));
    ASSERT_TRUE(does(QStringLiteral("click Save")));
    ASSERT_TRUE(does(QStringLiteral("gone Delete")));
    ASSERT_TRUE(does(QStringLiteral("wait Pilot close")));
    QStringList names = storedNames();
    EXPECT_TRUE(names.contains(QStringLiteral("Pilot close"))) << names.join(u',').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("Pilot review")));

    // Deleted from its editor, once confirmed.
    ASSERT_TRUE(does(QStringLiteral("click Pilot close")));
    ASSERT_TRUE(does(QStringLiteral("click Edit “Pilot close”…")));
    ASSERT_TRUE(does(QStringLiteral("wait Delete")));
    ASSERT_TRUE(does(QStringLiteral("click Delete")));
    ASSERT_TRUE(does(QStringLiteral("click Delete this template? >> Delete")));
    ASSERT_TRUE(does(QStringLiteral("gone Pilot close")));
    names = storedNames();
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Cold call opener"), QStringLiteral("Discovery call")}));
}

TEST_F(LocalServiceE2eTest, ASettingOutlivesThePageAndTheApplication)
{
    ASSERT_NO_FATAL_FAILURE(startApplication(onLocalService()));
    const auto openSettings = [this]() -> ::testing::AssertionResult {
        for (const char *step : {"click More", "click Settings", "wait Frequent"})
            if (auto done = does(QString::fromLatin1(step)); !done)
                return done;
        return ::testing::AssertionSuccess();
    };
    const auto frequency = [this] {
        QQuickItem *segments = part(QStringLiteral("frequencySegments"));
        return segments ? segments->property("selection").toString() : QString();
    };

    ASSERT_TRUE(openSettings());
    ASSERT_TRUE(waitUntil([&] { return frequency() == QStringLiteral("balanced"); }));
    ASSERT_TRUE(does(QStringLiteral("click Frequent")));
    ASSERT_TRUE(waitUntil([&] { return fetched(QStringLiteral("/profile"))["profile"]["frequency"].toString() == u"frequent"; }));

    // The page closed and opened again.
    ASSERT_TRUE(does(QStringLiteral("key Escape")));
    ASSERT_TRUE(waitUntil([&] { return desktop->mode() == shell::DesktopMode::Bar; }));
    ASSERT_TRUE(openSettings());
    EXPECT_TRUE(waitUntil([&] { return frequency() == QStringLiteral("frequent"); }));

    // The application quit and started again.
    ASSERT_NO_FATAL_FAILURE(restartApplication(onLocalService()));
    ASSERT_TRUE(openSettings());
    EXPECT_TRUE(waitUntil([&] { return frequency() == QStringLiteral("frequent"); }));
}
