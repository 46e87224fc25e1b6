// Transcript events applied per second on one core: a live session on the fake service
// takes text messages as its socket hands them over, and each one is parsed and applied to
// the session's state. One iteration grows a new session to 2,000 final lines, each after
// three updates of its speaker's unfinished words.
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "CadroCore/live/LiveSession.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/fake/FakeService.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <benchmark/benchmark.h>

using namespace cadro;
using namespace cadro::test;

namespace {

// Measures the transcript path from a socket message to settled session state. The messages are
// built once, and each iteration replays them into a newly started session. Starting the session,
// bringing it to the live phase and cancelling it happen with the timer paused, so the measured
// span is the sending loop plus the event processing that follows. The service, network manager,
// client and session object are shared by all iterations, which is why each one has to clean up
// before the next starts.
constexpr int finalLines = 2000;
constexpr int interimPerLine = 3;

QString transcript(const QString &text, bool isFinal, qint64 speaker)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"type", "transcript"},
                                                       {"text", text},
                                                       {"is_final", isFinal},
                                                       {"speaker", speaker}})
                                 .toJson(QJsonDocument::Compact));
}

// What the server says over one session, made before the clock runs.
QStringList meetingMessages()
{
    QStringList messages;
    // Speakers rotate 0, 1, 2, so consecutive lines come from different speakers. With 2000 lines
    // and four messages per line, the list holds 8000 messages.
    for (int i = 0; i < finalLines; ++i) {
        const qint64 speaker = i % 3;
        const QString line = QStringLiteral("so the pricing for the second year would be line %1").arg(i);
        for (int k = 1; k <= interimPerLine; ++k)
            messages.append(transcript(line.left(line.size() * k / (interimPerLine + 1)), false, speaker));
        messages.append(transcript(line, true, speaker));
    }
    return messages;
}

void BM_TranscriptEventsApplied(benchmark::State &state)
{
    FakeService fake;
    if (!fake.start()) {
        state.SkipWithError("the fake service did not start");
        return;
    }
    QNetworkAccessManager network;
    APIClient client(QUrl(fake.baseUrl()), std::make_shared<InMemoryTokenStore>("access"), &network,
                     ClientIdentity::fromVersion("1.0", "1"));
    auto sockets = std::make_shared<TestLiveSocketFactory>();
    LiveSession session(&client, AppEnvironment{"bench", QUrl(fake.baseUrl()), QUrl(fake.webSocketBaseUrl()), false},
                        std::make_shared<TestAudioFrameSource>(), sockets, std::make_shared<ManualLiveClock>());
    const QStringList messages = meetingMessages();
    const QString listening = QStringLiteral(R"({"type":"status","status":"listening"})");

    int id = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The reply has to be queued before the start below asks for it; the rising id gives every
        // iteration its own session.
        fake.enqueue("POST", "/sessions", FakeReply::json(200, QJsonObject{{"id", QString("s%1").arg(++id)}}));
        Running starting(session.start(
            SessionStartRequest("sales", std::nullopt, "en-US", "explicit", std::nullopt, std::nullopt, "balanced")));
        if (!starting.wait() || sockets->made.empty()) {
            state.SkipWithError("the session did not start");
            return;
        }
        TestLiveSocket &socket = *sockets->made.back();
        socket.serverSends(listening);
        waitUntil([&] { return session.phase().kind() == LivePhase::Kind::Live; });
        state.ResumeTiming();

        for (const QString &text : messages)
            socket.serverSends(text);
        // Lines may still be pending when the sending loop ends, so events are processed inside
        // the timed span until the count is reached.
        while (session.transcript().size() < finalLines)
            QCoreApplication::processEvents();

        state.PauseTiming();
        // The loop above guarantees at least 2000 lines, so this catches extra lines or interim
        // text left behind by a final one.
        if (session.transcript().size() != finalLines || !session.interim().isEmpty())
            state.SkipWithError("the session did not settle every line");
        Running cancelling(session.cancel());
        cancelling.wait();
        waitForNetworkIdle(network);
        sockets->made.clear();
        state.ResumeTiming();
    }
    // An item is one message, interim or final, not one finished line.
    state.SetItemsProcessed(state.iterations() * messages.size());
    state.counters["lines"] = finalLines;
}
BENCHMARK(BM_TranscriptEventsApplied)->Unit(benchmark::kMillisecond);

} // namespace
