#include "tests/support/fake/CannedRoutes.h"

#include "CadroCore/common/SystemLiveClock.h"
#include "tests/support/fake/DemoMeeting.h"
#include "tests/support/fake/DemoPractice.h"
#include "tests/support/fake/FakeService.h"

#include <QJsonObject>

namespace cadro::test {

namespace {

struct CannedReply {
    const char *method;
    const char *path;
    int status;
    const char *body;
};

// Every canned HTTP answer, in one place.
constexpr CannedReply kCannedReplies[] = {
    {"GET", "/app-config", 200, R"({"flags":{},"version":{"status":"ok"}})"},
    // Voice practice: one scenario, no personalities of the user's own, one voice, and a
    // practice that ends into feedback at once.
    {"GET", "/practice/scenarios", 200,
     R"([{"id":"local-discovery","title":"Discovery call","description":"A first call with a busy buyer.",)"
     R"("prospect_opener":"Hi, you have ten minutes.","context_label":"SaaS","user_defined":false}])"},
    {"GET", "/practice/personalities", 200, "[]"},
    {"GET", "/practice/voices", 200,
     R"({"provider":"local","preview_text":"Hello there.","quick_presets":[{"provider":"local","voice_id":"calm",)"
     R"("name":"Calm"}],"saved_presets":[],"voices":[],"filters":{},"catalog_available":false})"},
    {"POST", "/practice/sessions", 200,
     R"({"session_id":"local-practice","ws_token":"local","voice_pipeline":"standard",)"
     R"("scenario":{"id":"local-discovery","title":"Discovery call","prospect_opener":"Hi, you have ten minutes."}})"},
    {"POST", "/practice/sessions/local-practice/finish", 200,
     R"({"feedback":{"went_well":["You asked open questions."],"try_next":["Confirm the next step."],)"
     R"("suggested_phrase":"Shall we book thirty minutes next week?"}})"},

    // A history of one past meeting, with its detail, and the calls made from its page.
    {"GET", "/home", 200,
     R"({"latest_session":{"id":"local-meeting-1","mode":"sales","title":"Intro call with Acme",)"
     R"("started_at":"2025-03-04T09:00:00Z","ended_at":"2025-03-04T09:24:00Z","duration_seconds":1440,)"
     R"("signal_count":2,"summary":{"overview":"Acme wants a pilot in April.","next_steps":["Send the pilot plan"]}},)"
     R"("saved_setups":[],"session_count":1,"suggestions_rated":0,"last_session_reviewed":false,)"
     R"("recent_performance":{"sample_size":1,"window_size":5,"metrics":{"control":{"score":68},)"
     R"("confidence":{"score":74},"connection":{"score":81}}},)"
     R"("recent_performance_analysis":{"status":"ready","session_id":"local-meeting-1"}})"},
    {"GET", "/sessions", 200,
     R"([{"id":"local-meeting-1","mode":"sales","title":"Intro call with Acme",)"
     R"("started_at":"2025-03-04T09:00:00Z","ended_at":"2025-03-04T09:24:00Z","duration_seconds":1440,)"
     R"("signal_count":2,"summary":{"overview":"Acme wants a pilot in April."}}])"},
    {"GET", "/sessions/local-meeting-1", 200,
     R"({"id":"local-meeting-1","mode":"sales","title":"Intro call with Acme",)"
     R"("started_at":"2025-03-04T09:00:00Z","ended_at":"2025-03-04T09:24:00Z","duration_seconds":1440,)"
     R"("signal_count":2,"summary":{"overview":"Acme wants a pilot in April."},)"
     R"("transcript":[{"sequence":1,"speaker":0,"text":"Thanks for making the time.","offset_ms":2000},)"
     R"({"sequence":2,"speaker":1,"text":"Happy to. We need this live by April.","offset_ms":6500}],)"
     R"("signals":[{"id":"local-signal-1","suggestion":"Ask what happens if April slips.",)"
     R"("context":"Deadline","saved":false,"created_at":"2025-03-04T09:01:10Z","signal_type":"suggestion"}],)"
     R"("journey_analytics":{"headline":"From interest to a pilot","progress_made_pct":60,)"
     R"("start_position":"Curious","actual_end_position":"Pilot agreed","strong_moves":["Tied the pilot to April"],)"
     R"("missed_opportunities":["Budget owner"],"points":[{"label":"Deadline","reason":"Urgency surfaced",)"
     R"("progress_pct":40,"impact":2,"offset_ms":6500}]}})"},
    {"DELETE", "/sessions/local-meeting-1", 204, ""},
    {"POST", "/sessions/local-meeting-1/suggestion-ratings", 200, R"({"suggestions_rated":1,"suggestions_saved":0})"},
    {"POST", "/sessions/local-meeting-1/feedback", 200,
     R"({"last_session_reviewed":true,"session_outcome_saved":true,"coaching_profile_updated":false})"},
};

// The demo account's tokens. The service hands out one pair and takes only that pair.
const QString kDemoAccess = QStringLiteral("local-demo-access");
const QString kDemoRefresh = QStringLiteral("local-demo-refresh");

QJsonObject demoUser()
{
    return {{"id", 1},
            {"email", QString::fromLatin1(demoEmail)},
            {"name", QStringLiteral("Demo User")},
            {"email_confirmed", true},
            {"is_guest", false}};
}

FakeReply demoSession()
{
    return FakeReply::json(200, QJsonObject{{"user", demoUser()},
                                            {"auth", QJsonObject{{"token_type", "bearer"},
                                                                 {"access_token", kDemoAccess},
                                                                 {"refresh_token", kDemoRefresh}}}});
}

bool carriesDemoToken(const RecordedRequest &request)
{
    return request.header("Authorization") == ("Bearer " + kDemoAccess).toUtf8();
}

FakeReply notSignedIn() { return FakeReply::error(401, QStringLiteral("Not authenticated")); }

void installDemoAccount(FakeService &service)
{
    service.setHandler("POST", "/auth/login", [](const RecordedRequest &request) {
        const QJsonObject body = request.json().toObject();
        if (body.value("email").toString().trimmed().compare(QString::fromLatin1(demoEmail), Qt::CaseInsensitive) != 0
            || body.value("password").toString() != QString::fromLatin1(demoPassword))
            return FakeReply::error(401, QStringLiteral("Incorrect email or password."));
        return demoSession();
    });
    service.setHandler("POST", "/auth/refresh", [](const RecordedRequest &request) {
        if (request.json().toObject().value("refresh_token").toString() != kDemoRefresh)
            return notSignedIn();
        return demoSession();
    });
    service.setHandler("GET", "/profile", [](const RecordedRequest &request) {
        if (!carriesDemoToken(request))
            return notSignedIn();
        return FakeReply::json(200, QJsonObject{{"user", demoUser()}, {"profile", QJsonObject{}}});
    });
    service.setHandler("POST", "/auth/logout", [](const RecordedRequest &) { return FakeReply{204, {}}; });
}

} // namespace

void installCannedRoutes(FakeService &service)
{
    installDemoAccount(service);

    for (const CannedReply &canned : kCannedReplies) {
        const FakeReply reply{canned.status, QByteArray(canned.body)};
        service.setHandler(QString::fromLatin1(canned.method), QString::fromLatin1(canned.path),
                           [reply](const RecordedRequest &) { return reply; });
    }

    // A live meeting that plays a scripted call in real time, with its session calls.
    DemoMeeting::install(service, std::make_shared<SystemLiveClock>());

    // A practice whose buyer speaks, listens and answers in real time.
    DemoPractice::install(service, std::make_shared<SystemLiveClock>());
}

} // namespace cadro::test
