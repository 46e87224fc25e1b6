// A practice call as a user makes one: started from the setup page, the buyer's voice
// played into a null sink while the page shows it speaking, the user's turn heard from a
// virtual microphone that hears a tone, then End, its confirmation, "Preparing feedback…"
// and the feedback page. The service plays its scripted buyer on the manual clock.
#include "Cadro/practice/PracticeAudioPlayer.h"
#include "ServiceKit/DemoPractice.h"
#include "tests/e2e/DesktopE2eFixture.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/FakeService.h"

#include <QJsonArray>
#include <QJsonObject>

#include <atomic>

#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;

namespace {

// A turn of the user: half a second of microphone audio (16 kHz, 16-bit mono).
constexpr int turnBytes = 16000;

// The application's player, with a count of the buyer's PCM it was handed.
class CountingPlayer final : public PracticeAudioSink {
public:
    void openStream(qint64 sampleRate, qint64 channels) override { player.openStream(sampleRate, channels); }
    Enqueued enqueue(const QByteArray &pcm) override
    {
        bytes += pcm.size();
        return player.enqueue(pcm);
    }
    void endStream() override { player.endStream(); }
    void playEncoded(const QByteArray &clip, const QString &mimeType) override { player.playEncoded(clip, mimeType); }
    void stop() override { player.stop(); }
    bool isPlaying() const override { return player.isPlaying(); }

    practice::PracticeAudioPlayer player;
    std::atomic<qint64> bytes = 0;
};

// The PCM of one of the buyer's lines.
qint64 pcmBytes(int line)
{
    return DemoPractice::voice(int(DemoPractice::speakingTime(DemoPractice::buyerLines().at(line)).count())).size();
}

class PracticeE2eTest : public DesktopE2eFixture {
protected:
    // The buyer's voice goes to a null sink made the default output; the practice's own
    // capture hears a virtual microphone, made the default input, that hears a tone.
    void setUpAudio()
    {
        const QString sink = pipewire.addSink(QStringLiteral("cadro_e2e_buyer"));
        ASSERT_FALSE(sink.isEmpty()) << pipewire.lastError().toStdString();
        pipewire.setDefaultSink(sink);
        const QString mic = pipewire.addMicrophone(QStringLiteral("cadro_e2e_practice_mic"));
        ASSERT_FALSE(mic.isEmpty()) << pipewire.lastError().toStdString();
        pipewire.setDefaultSource(mic);
        pipewire.play(pipewire.tone(440, 16000, 1, 20), mic + QStringLiteral("_feed"));

        player = std::make_shared<CountingPlayer>();
        practiceSink = player;
    }

    // Every microphone frame the service receives, checked against the player as it
    // arrives: the client sends none while the buyer's voice still sounds.
    void watchFrames()
    {
        QObject::connect(&service, &FakeService::socketPeerConnected, &service, [this](FakeSocketPeer *peer) {
            QObject::connect(peer, &FakeSocketPeer::binaryReceived, peer, [this](const QByteArray &) {
                if (player->isPlaying())
                    ++framesWhilePlaying;
            });
        });
    }

    std::shared_ptr<CountingPlayer> player;
    std::shared_ptr<DemoPractice::Log> log;
    int framesWhilePlaying = 0;
};

} // namespace

TEST_F(PracticeE2eTest, FromTheSetupPageThroughATurnToTheFeedback)
{
    ASSERT_NO_FATAL_FAILURE(setUpAudio());
    log = DemoPractice::install(service, clock, turnBytes);
    watchFrames();
    const auto feedback = QJsonObject{{"feedback", QJsonObject{{"went_well", QJsonArray{"You asked open questions."}},
                                                               {"try_next", QJsonArray{"Confirm the next step."}},
                                                               {"suggested_phrase", "Shall we book thirty minutes?"}}}};
    const auto finish = service.enqueueHeld("POST", "/practice/sessions/local-practice/finish",
                                            FakeReply::json(200, feedback));
    ASSERT_NO_FATAL_FAILURE(startApplication());

    // The setup page starts the practice; the buyer speaks its opener first.
    ASSERT_TRUE(does(QStringLiteral("click Practice")));
    ASSERT_TRUE(does(QStringLiteral("click Start practice")));
    ASSERT_TRUE(does(QStringLiteral("wait Speaking…")));
    ASSERT_TRUE(waitUntil([&] { return player->bytes == pcmBytes(0); })) << "the opener never reached the player";
    snapshot(QStringLiteral("practice-speaking"));
    EXPECT_EQ(log->frames, 0);

    // Once the opener has had its time, the buyer listens; the user's turn is heard and
    // the buyer thinks, then answers.
    clock->advance(DemoPractice::speakingTime(DemoPractice::buyerLines().at(0)));
    ASSERT_TRUE(does(QStringLiteral("wait Thinking…")));
    EXPECT_GT(log->framesWhileListening, 0);
    clock->advance(1s);
    ASSERT_TRUE(waitUntil([&] { return player->bytes >= pcmBytes(0) + pcmBytes(1); }, 15000))
        << "the answer never reached the player";
    // The service says "listening" while the answer may still play: the microphone stays
    // closed until the player is silent.
    clock->advance(DemoPractice::speakingTime(DemoPractice::buyerLines().at(1)));
    ASSERT_TRUE(waitUntil([&] { return !player->isPlaying(); }, 15000)) << "the buyer's answer never ended";
    ASSERT_TRUE(does(QStringLiteral("wait Buyer: ") + DemoPractice::buyerLines().at(1)));
    // Then the microphone opens again, and the next turn is heard.
    ASSERT_TRUE(does(QStringLiteral("wait You: ") + DemoPractice::userLines().at(1)));

    // End asks first; confirmed, the call ends into feedback.
    ASSERT_TRUE(does(QStringLiteral("click End")));
    ASSERT_TRUE(does(QStringLiteral("wait End practice?")));
    ASSERT_TRUE(does(QStringLiteral("wait Keep going")));
    snapshot(QStringLiteral("practice-confirm-end"));
    ASSERT_TRUE(does(QStringLiteral("click End")));
    ASSERT_TRUE(does(QStringLiteral("wait Preparing feedback…")));
    ASSERT_TRUE(finish->waitForArrivals(1));
    finish->release();
    ASSERT_TRUE(does(QStringLiteral("wait Practice feedback")));
    ASSERT_TRUE(does(QStringLiteral("wait Confirm the next step.")));
    snapshot(QStringLiteral("practice-feedback"));

    // The service saw the create, the user's frames only in the user's turn, the stop
    // message and the finish.
    EXPECT_EQ(service.requestCount("POST", "/practice/sessions"), 1);
    EXPECT_GT(log->framesWhileListening, 0);
    EXPECT_EQ(log->framesOutOfTurn, 0);
    EXPECT_EQ(framesWhilePlaying, 0);
    EXPECT_TRUE(log->stopReceived);
    EXPECT_EQ(service.requestCount("POST", "/practice/sessions/local-practice/finish"), 1);
}
