#include "tests/support/fake/CannedRoutes.h"

#include "tests/support/fake/FakeService.h"
#include "tests/support/fake/PracticeFrames.h"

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
};

} // namespace

void installCannedRoutes(FakeService &service)
{
    for (const CannedReply &canned : kCannedReplies) {
        const FakeReply reply{canned.status, QByteArray(canned.body)};
        service.setHandler(QString::fromLatin1(canned.method), QString::fromLatin1(canned.path),
                           [reply](const RecordedRequest &) { return reply; });
    }

    // A live session that is ready at once and acknowledges the stop message.
    FakeSocketRoute live;
    live.greeting = {QStringLiteral(R"({"type":"status","status":"listening"})")};
    live.answersByType.insert(QStringLiteral("stop"), {QStringLiteral(R"({"type":"status","status":"stopped"})")});
    service.setSocketRoute(QStringLiteral("/ws/"), live);

    // A practice that listens at once and acknowledges the stop message.
    FakeSocketRoute practice;
    practice.greeting = {PracticeFrames::status(QStringLiteral("listening"))};
    practice.answersByType.insert(QStringLiteral("stop"), {PracticeFrames::stopped()});
    service.setSocketRoute(QStringLiteral("/ws/practice/"), practice);
}

} // namespace cadro::test
