// The local service's practice script, played to a plain WebSocket client on the manual
// clock: the buyer's turns, the microphone frames counted by turn, and the stop.
#include "ServiceKit/DemoPractice.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/FakeService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace cadro::test;
using namespace std::chrono_literals;

namespace {

QString typeOf(const QString &text)
{
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString type = object.value("type").toString();
    return type == "status" ? "status:" + object.value("status").toString() : type;
}

class DemoPracticeTest : public ::testing::Test {
public:
    void SetUp() override
    {
        log = DemoPractice::install(service, clock, turnBytes);
        ASSERT_TRUE(service.start());
        QObject::connect(&client, &QWebSocket::textMessageReceived, [this](const QString &t) { heard.append(t); });
        client.open(QUrl(service.webSocketBaseUrl() + "/ws/practice/local-practice?token=local"));
        ASSERT_TRUE(waitUntil([&] { return heard.contains(R"({"type":"audio_end"})"); }));
    }
    // The types of what came since the last look.
    QStringList news()
    {
        QStringList types;
        for (qsizetype i = seen; i < heard.size(); ++i) {
            if (const QString type = typeOf(heard[i]); type != "audio_chunk" || types.isEmpty() || types.last() != type)
                types.append(type);
        }
        seen = heard.size();
        return types;
    }
    // Frames of silence from the microphone, each after the one before has arrived.
    void sendFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            const int before = log->frames;
            client.sendBinaryMessage(QByteArray(frameBytes, '\0'));
            ASSERT_TRUE(waitUntil([&] { return log->frames > before; }));
        }
    }

    static constexpr int frameBytes = 640;
    static constexpr int turnBytes = 4 * frameBytes;
    FakeService service;
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<DemoPractice::Log> log;
    QWebSocket client;
    QStringList heard;
    qsizetype seen = 0;
};

TEST_F(DemoPracticeTest, TheBuyerSpeaksListensForATurnAndAnswers)
{
    // The opener: spoken without a transcript (the client shows the scenario's opener).
    EXPECT_EQ(news(), (QStringList{"status:speaking", "audio_start", "audio_chunk", "audio_end"}));
    const auto opener = DemoPractice::speakingTime(DemoPractice::buyerLines().first());
    clock->advance(opener);
    ASSERT_TRUE(waitUntil([&] { return typeOf(heard.last()) == "status:listening"; }));
    EXPECT_EQ(news(), QStringList{"status:listening"});

    sendFrames(4);
    EXPECT_EQ(log->framesWhileListening, 4);
    ASSERT_TRUE(waitUntil([&] { return heard.size() > seen + 1; }));
    EXPECT_EQ(news(), (QStringList{"status:processing", "transcript"}));
    EXPECT_EQ(QJsonDocument::fromJson(heard.last().toUtf8())["text"].toString(), DemoPractice::userLines().first());

    // A frame already on its way when the turn changed is not held against the client.
    sendFrames(1);
    EXPECT_EQ(log->framesOutOfTurn, 0);

    clock->advance(700ms);
    ASSERT_TRUE(waitUntil([&] {
        return typeOf(heard.last()) == "transcript" && QJsonDocument::fromJson(heard.last().toUtf8())["speaker"] == 2;
    }));
    EXPECT_EQ(news(), (QStringList{"status:speaking", "audio_start", "audio_chunk", "audio_end", "transcript"}));
    EXPECT_EQ(QJsonDocument::fromJson(heard.last().toUtf8())["speaker"].toInt(), 2);

    // Frames while the buyer speaks count against the client.
    sendFrames(2);
    EXPECT_EQ(log->framesOutOfTurn, 2);
    EXPECT_EQ(log->framesWhileListening, 4);

    client.sendTextMessage(R"({"type":"stop"})");
    ASSERT_TRUE(waitUntil([&] { return log->stopReceived && heard.last() == R"({"type":"status","status":"stopped"})"; }));
    // Nothing follows the stop: the script waits for nothing more.
    EXPECT_TRUE(waitUntil([&] { return clock->pendingSleeps() == 0; }));
    const qsizetype after = heard.size();
    clock->advance(60s);
    EXPECT_EQ(heard.size(), after);
}

TEST(DemoPracticeVoice, IsSoundOfTheLengthAsked)
{
    const QByteArray pcm = DemoPractice::voice(500);
    ASSERT_EQ(pcm.size(), DemoPractice::sampleRate / 2 * 2);
    qint16 loudest = 0;
    for (qsizetype i = 0; i < pcm.size(); i += 2)
        loudest = std::max<qint16>(loudest, qAbs(qFromLittleEndian<qint16>(pcm.constData() + i)));
    EXPECT_GT(loudest, 3000);
    EXPECT_LT(loudest, 32767);
}

} // namespace
