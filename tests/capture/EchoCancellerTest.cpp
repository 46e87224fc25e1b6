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
TEST(EchoCanceller, RemovesTheEchoAndKeepsTheLocalTalker)
{
    QString error;
    const auto farSpeech = speak(QStringLiteral("en-us"),
                                 QStringLiteral("Thanks for joining the call today. Our team reviewed the proposal "
                                                "and we would like to discuss pricing, the rollout plan and the "
                                                "support terms before we sign anything next quarter."),
                                 &error);
    ASSERT_FALSE(farSpeech.empty()) << error.toStdString();
    const auto localSpeech = speak(QStringLiteral("en+f3"),
                                   QStringLiteral("That sounds good, let me walk you through the numbers and then "
                                                  "we can agree on the next steps."),
                                   &error);
    ASSERT_FALSE(localSpeech.empty()) << error.toStdString();

    const std::size_t total = 15 * kRate;
    const std::size_t localFrom = 9 * kRate;
    std::vector<std::int16_t> far(total), local(total, 0), mic(total);
    for (std::size_t i = 0; i < total; ++i)
        far[i] = farSpeech[i % farSpeech.size()];
    for (std::size_t i = localFrom; i < total; ++i)
        local[i] = localSpeech[(i - localFrom) % localSpeech.size()];
    const std::size_t delay = kRate * 60 / 1000, reflection = kRate * 110 / 1000;
    std::vector<std::int16_t> echo(total, 0);
    for (std::size_t i = reflection; i < total; ++i)
        echo[i] = std::int16_t(0.5 * far[i - delay] + 0.2 * far[i - reflection]);
    for (std::size_t i = 0; i < total; ++i)
        mic[i] = std::int16_t(std::clamp(int(echo[i]) + int(local[i]), -32768, 32767));

    auto canceller = EchoCanceller::create();
    ASSERT_TRUE(canceller) << canceller.error().text().toStdString();
    std::vector<std::int16_t> out;
    // As the engine feeds it: each 10 ms of system audio before the microphone's.
    for (std::size_t at = 0; at + kBlock <= total; at += kBlock) {
        (*canceller)->analyzeFarEnd(std::span(far).subspan(at, kBlock));
        (*canceller)->processNearEnd(std::span(mic).subspan(at, kBlock), out);
    }
    ASSERT_EQ(out.size(), total);

    // After 4 s of convergence, with only the far end talking.
    const std::span echoOnlyIn(mic.data() + 4 * kRate, localFrom - 4 * kRate);
    const std::span echoOnlyOut(out.data() + 4 * kRate, localFrom - 4 * kRate);
    const double echoReduction = decibels(energy(echoOnlyIn), energy(echoOnlyOut));
    // Both talking: what comes out is almost all the local talker.
    const std::span localIn(local.data() + localFrom, total - localFrom);
    const std::span localOut(out.data() + localFrom, total - localFrom);
    const double localLoss = decibels(energy(localIn), energy(localOut));
    RecordProperty("echo_reduction_db", std::to_string(echoReduction));
    RecordProperty("local_talker_loss_db", std::to_string(localLoss));
    std::printf("echo reduction %.1f dB, local talker loss %.1f dB\n", echoReduction, localLoss);

    EXPECT_GE(echoReduction, 30.0);
    EXPECT_LE(localLoss, 6.0);
}

} // namespace
} // namespace cadro::capture::test
