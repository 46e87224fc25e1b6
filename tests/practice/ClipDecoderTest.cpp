// Clip decoding: the committed fixtures through the codec libraries, our WAV reader on
// files built here, and bytes that are no clip.

#include "Cadro/practice/ClipDecoder.h"
#include "Cadro/practice/WavClip.h"
#include "tests/capture/SignalMeasure.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

namespace cadro::practice {
namespace {

// Checks that clip decoding gives the right format and samples for good input and nothing for bad.
// Committed fixtures go through sniffClip and decodeClip, and the tone and level of each channel
// are measured. WAV files are built in memory by Wav and raw, and the floats from decodeWav are
// compared exactly. A fixture that cannot be opened is recorded as a failure and read as empty
// bytes, so the calling test runs on to its own assertions.
QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(CADRO_PRACTICE_FIXTURES "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return f.readAll();
}

// One channel of a clip as 16-bit samples, for the signal measures.
std::vector<std::int16_t> channel(const DecodedClip &clip, std::uint32_t c)
{
    std::vector<std::int16_t> out;
    // Stepping by the channel count from c picks one channel: in stereo, c = 1 reads indexes 1, 3,
    // 5. The format must have at least one channel, or the step is 0. Clamping comes before
    // scaling because a lossy decoder may overshoot: 1.2 * 32767 is 39320, too big for 16 bits.
    for (std::size_t i = c; i < clip.samples.size(); i += clip.format.channels)
        out.push_back(std::int16_t(std::lround(std::clamp(clip.samples[i], -1.0f, 1.0f) * 32767)));
    return out;
}

TEST(ClipDecoderTest, DecodesEachContainerFromItsBytes)
{
    struct Case {
        const char *file;
        ClipContainer container;
        std::uint32_t rate;
        std::uint32_t channels;
        double seconds;   // at least this long (encoders add a little)
        double hz[2];     // the tone of each channel
    };
    const Case cases[] = {
        {"tone-440-mono.wav", ClipContainer::Wav, 16000, 1, 0.3, {440}},
        // lame -t: no Xing/Info frame, so nothing tells the decoder the length up front (lame
        // chose 22.05 kHz for 32 kbit/s).
        {"tone-440-mono-noxing.mp3", ClipContainer::Mp3, 22050, 1, 0.5, {440}},
        {"tone-440-660-stereo.opus", ClipContainer::OggOpus, 48000, 2, 0.5, {440, 660}},
        {"tone-440-660-stereo.ogg", ClipContainer::OggVorbis, 22050, 2, 0.5, {440, 660}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = fixture(c.file);
        EXPECT_EQ(sniffClip(bytes), c.container);
        const auto clip = decodeClip(bytes);
        ASSERT_TRUE(clip.has_value());
        EXPECT_EQ(clip->format, (PlaybackFormat{c.rate, c.channels}));
        EXPECT_EQ(clip->samples.size() % c.channels, 0u);
        const double seconds = double(clip->frames()) / c.rate;
        EXPECT_GE(seconds, c.seconds - 0.01);
        EXPECT_LT(seconds, c.seconds + 0.2);
        for (std::uint32_t ch = 0; ch < c.channels; ++ch) {
            const auto samples = channel(*clip, ch);
            // The middle, away from encoder ramps.
            const std::span<const std::int16_t> middle(samples.data() + samples.size() / 4, samples.size() / 2);
            EXPECT_NEAR(capture::test::dominantFrequency(middle, c.rate), c.hz[ch], 4) << "channel " << ch;
            // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354, so a wrong gain
            // fails here even when the pitch is right.
            EXPECT_NEAR(capture::test::rms(middle), 0.5 / std::sqrt(2.0), 0.05) << "channel " << ch;
        }
    }
}

// A clip may hold ten minutes, and never more samples than ten minutes of 48 kHz stereo
// whatever its header claims: a small file of 64 channels would otherwise be allowed
// gigabytes.
TEST(ClipDecoderTest, TheSampleLimitIsTenMinutesWithinAnAbsoluteCap)
{
    struct Case {
        PlaybackFormat format;
        std::size_t samples;
    };
    constexpr std::size_t stereo48k = 600 * 48000 * 2;
    // The cap is 57,600,000 samples. 96 kHz mono lands exactly on it, while 48 kHz with 64
    // channels would reach 1,843,200,000 without it.
    const Case cases[] = {
        {{16000, 1}, 600 * 16000},     {{22050, 2}, 600 * 22050 * 2}, {{48000, 2}, stereo48k},
        {{96000, 1}, stereo48k},       {{48000, 64}, stereo48k},      {{768000, 64}, stereo48k},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClipCollector::sampleLimit(c.format), c.samples) << c.format.rate << " Hz x " << c.format.channels;
}

TEST(ClipDecoderTest, BytesThatAreNoClipDecodeToNothing)
{
    QByteArray pcm; // headerless PCM: a loud tone of signed 16-bit samples
    for (const auto v : capture::test::sine<std::int16_t>(440, 16000, 1600, 0.9))
        pcm.append(char(v & 0xff)).append(char(v >> 8));
    QByteArray mpegLike("\xff\xfb\x90\x64", 4); // one valid MPEG header followed by junk
    mpegLike.append(QByteArray(600, '\x11'));
    const QByteArray mp3 = fixture("tone-440-mono-noxing.mp3");
    QByteArray oggOther = fixture("tone-440-660-stereo.ogg");
    // The first Ogg page has a 27-byte header and one segment-table byte, so its packet starts at
    // offset 28, where seven bytes name the Vorbis codec. The literal is split because F is a hex
    // digit and would otherwise join the \x7f escape.
    oggOther.replace(28, 7, "\x7f" "FLAC\x01\x00"); // another codec in Ogg

    // The RIFF row gives its length of 16 because the size field contains zero bytes, which would
    // end a plain C string early.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"text", "<html>not audio</html>"},
        {"headerless PCM", pcm},
        {"silence as PCM", QByteArray(3200, '\0')},
        {"one MPEG header and junk", mpegLike},
        {"an MP3 cut inside its first frame", mp3.left(40)},
        {"another codec in Ogg", oggOther},
        {"Ogg page header only", fixture("tone-440-660-stereo.opus").left(30)},
        {"RIFF but not WAVE", QByteArray("RIFF\x10\0\0\0AVI LIST", 16)},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(decodeClip(c.bytes).has_value()) << c.name;
}

// A WAV file: a "fmt " chunk (plain or extensible), optional chunks before "data", data.
struct Wav {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    bool extensible = false;
    QByteArray before{}; // a chunk of odd length before the data, to test padding
    QByteArray data{};
    std::int64_t declaredData = -1; // the data chunk's size field, when it lies

    // Builds the chunks from the inside out, since each size field precedes the bytes it counts:
    // fmt first, then the body, then the RIFF header. declaredData changes only the data chunk's
    // size; the RIFF size stays true.
    QByteArray bytes() const
    {
        auto u16 = [](QByteArray &b, std::uint32_t v) { b.append(char(v & 0xff)).append(char(v >> 8 & 0xff)); };
        auto u32 = [&](QByteArray &b, std::uint32_t v) { u16(b, v & 0xffff); u16(b, v >> 16); };
        QByteArray fmt;
        const std::uint16_t align = std::uint16_t(channels * ((bits + 7) / 8));
        u16(fmt, extensible ? 0xFFFE : tag);
        u16(fmt, channels);
        u32(fmt, rate);
        u32(fmt, rate * align);
        u16(fmt, align);
        u16(fmt, bits);
        // The extensible form moves the real tag into the first two bytes of a 16-byte sub-format
        // id, whose other 14 bytes follow as a literal. The extension size 22 counts the 2-byte
        // valid bits, the 4-byte channel mask and that id.
        if (extensible) {
            u16(fmt, 22);
            u16(fmt, bits);
            u32(fmt, 0);
            u16(fmt, tag);
            fmt.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
        }
        QByteArray body("WAVE");
        body.append("fmt ");
        u32(body, std::uint32_t(fmt.size()));
        body.append(fmt);
        if (!before.isEmpty()) {
            body.append("LIST");
            u32(body, std::uint32_t(before.size()));
            body.append(before);
            // RIFF chunks start on even offsets, and the size field leaves the pad out: "abc"
            // declares 3 bytes and takes 4. A reader that skips only 3 misses the data chunk.
            if (before.size() % 2)
                body.append('\0');
        }
        body.append("data");
        u32(body, declaredData >= 0 ? std::uint32_t(declaredData) : std::uint32_t(data.size()));
        body.append(data);
        QByteArray file("RIFF");
        u32(file, std::uint32_t(body.size()));
        return file + body;
    }
};

QByteArray raw(std::initializer_list<unsigned> bytes)
{
    QByteArray out;
    for (unsigned b : bytes)
        out.append(char(b));
    return out;
}

TEST(ClipDecoderTest, WavSamplesOfEveryEncodingBecomeTheirFloatValues)
{
    struct Case {
        const char *name;
        Wav wav;
        std::vector<float> samples;
    };
    // Float holds 24 significant bits, so this quotient is exact and the samples can be compared
    // with EXPECT_EQ.
    const float top24 = 8388607 / 8388608.0f;
    // Integers divide by a power of two, so the lowest value gives -1 and the highest stays just
    // under 1; 8-bit samples are centred on 128 first, making 255 into 127/128. In the partial
    // frame row, 6 bytes at 4 per frame leave one whole frame, and the odd sample is dropped.
    const Case cases[] = {
        {"8-bit unsigned", {.bits = 8, .data = raw({128, 255, 0})}, {0, 127 / 128.0f, -1}},
        {"16-bit", {.data = raw({0, 0, 0xff, 0x7f, 0, 0x80})}, {0, 32767 / 32768.0f, -1}},
        {"24-bit", {.bits = 24, .data = raw({0, 0, 0, 0xff, 0xff, 0x7f, 0, 0, 0x80})}, {0, top24, -1}},
        {"24-bit extensible", {.bits = 24, .extensible = true, .data = raw({0xff, 0xff, 0x7f})}, {top24}},
        {"32-bit", {.bits = 32, .data = raw({0, 0, 0, 0x80, 0, 0, 0, 0x40})}, {-1, 0.5f}},
        {"float", {.tag = 3, .bits = 32, .data = raw({0, 0, 0, 0x3f, 0, 0, 0x80, 0xbe})}, {0.5f, -0.25f}},
        {"double", {.tag = 3, .bits = 64, .data = raw({0, 0, 0, 0, 0, 0, 0xe0, 0x3f})}, {0.5f}},
        {"stereo, interleaved as stored", {.channels = 2, .data = raw({0, 0x40, 0, 0xc0, 0, 0x20, 0, 0xe0})},
         {0.5f, -0.5f, 0.25f, -0.25f}},
        {"odd chunk before the data", {.before = "abc", .data = raw({0, 0x40})}, {0.5f}},
        {"partial frame at the end", {.channels = 2, .data = raw({0, 0x40, 0, 0xc0, 0, 0x20})}, {0.5f, -0.5f}},
        {"data longer than declared file", {.data = raw({0, 0x40, 0, 0x20}), .declaredData = 0x7fffffff},
         {0.5f, 0.25f}},
    };
    for (const auto &c : cases) {
        const auto clip = decodeWav(c.wav.bytes());
        ASSERT_TRUE(clip.has_value()) << c.name;
        EXPECT_EQ(clip->format, (PlaybackFormat{c.wav.rate, c.wav.channels})) << c.name;
        EXPECT_EQ(clip->samples, c.samples) << c.name;
    }
}

TEST(ClipDecoderTest, WavFilesWeCannotPlayDecodeToNothing)
{
    const QByteArray some = raw({0, 0x40, 0, 0x40});
    // The 65-channel row carries 130 bytes, one full 16-bit frame, so it is refused for its
    // channel count and not for lack of data.
    const struct {
        const char *name;
        Wav wav;
    } cases[] = {
        {"ADPCM", {.tag = 2, .bits = 4, .data = some}},
        {"12-bit", {.bits = 12, .data = some}},
        {"float of 16 bits", {.tag = 3, .bits = 16, .data = some}},
        {"no channels", {.channels = 0, .data = some}},
        {"65 channels", {.channels = 65, .data = QByteArray(130, '\0')}},
        {"absurd rate", {.rate = 50'000'000, .data = some}},
        {"no samples", {.data = {}}},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(decodeWav(c.wav.bytes()).has_value()) << c.name;

    QByteArray dataFirst = Wav{.data = some}.bytes();
    const qsizetype fmtAt = dataFirst.indexOf("fmt ");
    // The 8 + 16 bytes are the chunk header and the plain fmt body. Moving them behind data keeps
    // the total length, so the RIFF size stays true.
    const QByteArray fmtChunk = dataFirst.mid(fmtAt, 8 + 16);
    dataFirst.remove(fmtAt, fmtChunk.size());
    dataFirst.append(fmtChunk);
    EXPECT_FALSE(decodeWav(dataFirst).has_value()) << "data before its format";
    // The fmt body spans bytes 20 to 35, so a cut at 30 leaves 10 of its 16 bytes.
    EXPECT_FALSE(decodeWav(Wav{.data = some}.bytes().left(30)).has_value()) << "cut inside fmt";
}

} // namespace
} // namespace cadro::practice
