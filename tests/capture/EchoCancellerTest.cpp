#include "Cadro/capture/Converter.h"
#include "Cadro/capture/EchoCanceller.h"
#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

namespace cadro::capture::test {
namespace {

constexpr std::size_t kRate = 16000;
constexpr std::size_t kBlock = EchoCanceller::kBlockSamples;

// Speech from espeak-ng at 16 kHz; empty with a message in `error` when it fails.
std::vector<std::int16_t> speak(const QString &voice, const QString &text, QString *error)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("speech.wav"));
    QProcess p;
    p.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), voice, QStringLiteral("-w"), file, text});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) {
        *error = QStringLiteral("espeak-ng failed (is it installed? scripts/install-deps.sh): ")
                 + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no WAV from espeak-ng");
        return {};
    }
    const QByteArray wav = f.readAll();
    // RIFF: walk the chunks for the format's rate and the samples.
    quint32 rate = 0;
    QByteArray data;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        if (id == "fmt " && at + 16 <= wav.size())
            rate = qFromLittleEndian<quint32>(wav.constData() + at + 12);
        if (id == "data")
            data = wav.mid(at + 8, qsizetype(size));
        at += 8 + qsizetype(size) + (size & 1);
    }
    if (rate == 0 || data.isEmpty()) {
        *error = QStringLiteral("unreadable WAV from espeak-ng");
        return {};
    }
    auto converter = Converter::create({CaptureFormat::Sample::S16, rate, 1}, Converter::Mix::FirstChannel);
    std::vector<std::int16_t> out;
    (*converter)->convert(data.constData(), std::uint32_t(data.size() / 2), out);
    return out;
}

double decibels(double a, double b)
{
    return 10 * std::log10(a / std::max(b, 1.0));
}

// The meeting's speech plays from the speakers and comes back into the microphone
// 60 ms later at half level with a weaker reflection; after 9 s the user talks over it.
struct Call {
    std::vector<std::int16_t> far, local, mic;
};

constexpr std::size_t kTotal = 15 * kRate;
constexpr std::size_t kLocalFrom = 9 * kRate;

const Call &call()
{
    static const Call made = [] {
        Call c;
        QString error;
        const auto farSpeech = speak(QStringLiteral("en-us"),
                                     QStringLiteral("Thanks for joining the call today. Our team reviewed the proposal "
                                                    "and we would like to discuss pricing, the rollout plan and the "
                                                    "support terms before we sign anything next quarter."),
                                     &error);
        const auto localSpeech = speak(QStringLiteral("en+f3"),
                                       QStringLiteral("That sounds good, let me walk you through the numbers and then "
                                                      "we can agree on the next steps."),
                                       &error);
        if (farSpeech.empty() || localSpeech.empty()) {
            ADD_FAILURE() << error.toStdString();
            return c;
        }
        c.far.resize(kTotal);
        c.local.assign(kTotal, 0);
        c.mic.resize(kTotal);
        for (std::size_t i = 0; i < kTotal; ++i)
            c.far[i] = farSpeech[i % farSpeech.size()];
        for (std::size_t i = kLocalFrom; i < kTotal; ++i)
            c.local[i] = localSpeech[(i - kLocalFrom) % localSpeech.size()];
        const std::size_t delay = kRate * 60 / 1000, reflection = kRate * 110 / 1000;
        for (std::size_t i = 0; i < kTotal; ++i) {
            const int echo = i < reflection ? 0 : int(0.5 * c.far[i - delay] + 0.2 * c.far[i - reflection]);
            c.mic[i] = std::int16_t(std::clamp(echo + int(c.local[i]), -32768, 32767));
        }
        return c;
    }();
    return made;
}

// How the engine's drains hand the two streams over: `batch` samples of each per drain,
// the system audio drained first and `ahead` samples further on than the microphone's.
struct Feed {
    const char *name;
    std::size_t batch;
    std::size_t ahead;
};

class EchoCancellerFeeds : public ::testing::TestWithParam<Feed> {};

TEST_P(EchoCancellerFeeds, RemovesTheEchoAndKeepsTheLocalTalker)
{
    const Call &c = call();
    ASSERT_FALSE(c.mic.empty());
    const Feed feed = GetParam();

    auto canceller = EchoCanceller::create();
    ASSERT_TRUE(canceller) << canceller.error().text().toStdString();
    std::vector<std::int16_t> out;
    std::size_t farAt = 0;
    for (std::size_t at = 0; at + feed.batch <= kTotal; at += feed.batch) {
        const std::size_t farTo = std::min(kTotal, at + feed.batch + feed.ahead);
        (*canceller)->analyzeFarEnd(std::span(c.far).subspan(farAt, farTo - farAt));
        farAt = farTo;
        (*canceller)->processNearEnd(std::span(c.mic).subspan(at, feed.batch), out);
    }
    // Whole blocks of what went in come out, in order.
    ASSERT_EQ(out.size(), kTotal / feed.batch * feed.batch / kBlock * kBlock);

    // After 4 s of convergence, with only the far end talking.
    const std::span echoOnlyIn(c.mic.data() + 4 * kRate, kLocalFrom - 4 * kRate);
    const std::span echoOnlyOut(out.data() + 4 * kRate, kLocalFrom - 4 * kRate);
    const double echoReduction = decibels(energy(echoOnlyIn), energy(echoOnlyOut));
    // Both talking: what comes out is almost all the local talker.
    const std::span localIn(c.local.data() + kLocalFrom, out.size() - kLocalFrom);
    const std::span localOut(out.data() + kLocalFrom, out.size() - kLocalFrom);
    const double localLoss = decibels(energy(localIn), energy(localOut));
    RecordProperty("echo_reduction_db", std::to_string(echoReduction));
    RecordProperty("local_talker_loss_db", std::to_string(localLoss));
    std::printf("%s: echo reduction %.1f dB, local talker loss %.1f dB\n", feed.name, echoReduction, localLoss);

    EXPECT_GE(echoReduction, 30.0);
    EXPECT_LE(localLoss, 6.0);
}

INSTANTIATE_TEST_SUITE_P(Drains, EchoCancellerFeeds,
                         ::testing::Values(Feed{"every_10_ms", kBlock, 0},
                                           // One drain per 100 ms frame, as the microphone paces them.
                                           Feed{"every_100_ms", 10 * kBlock, 0},
                                           // The system stream's last quantum (43 ms) came after
                                           // the microphone's.
                                           Feed{"every_100_ms_system_ahead", 10 * kBlock, 688},
                                           // Blocks of a graph quantum that is no whole number of
                                           // canceller blocks.
                                           Feed{"every_quantum", 688, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace cadro::capture::test
