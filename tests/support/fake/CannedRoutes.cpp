#include "tests/support/fake/CannedRoutes.h"

#include "tests/support/fake/FakeService.h"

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
}

} // namespace cadro::test
