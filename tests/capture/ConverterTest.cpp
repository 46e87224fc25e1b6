/*
 * Checks that captured audio of different rates, channel counts and sample types comes out as
 * 16-bit mono at 16 kHz. A converter is created for one input format and creation can fail, so the
 * result is tested before use. Each convert call appends to the caller's vector, which lets a
 * stream be fed block by block into one output. The channel mix is also tested on its own through
 * a static function.
 */
#include "Cadro/capture/Converter.h"
#include "SignalMeasure.h"

#include <gtest/gtest.h>

namespace cadro::capture::test {
namespace {

using Sample = CaptureFormat::Sample;

TEST(Converter, WireFormatPassesThroughUnchanged)
{
    auto c = Converter::create(CaptureFormat::wire(), Converter::Mix::FirstChannel);
    ASSERT_TRUE(c);
    const std::vector<std::int16_t> in{1, -2, 32767, -32768, 0};
    // The 9 already in the vector must survive, which shows that convert appends instead of
    // overwriting.
    std::vector<std::int16_t> out{9};
    (*c)->convert(in.data(), std::uint32_t(in.size()), out);
    EXPECT_EQ(out, (std::vector<std::int16_t>{9, 1, -2, 32767, -32768, 0}));
}

struct ResampleCase {
    const char *name;
    CaptureFormat format;
};

class ConverterResample : public ::testing::TestWithParam<ResampleCase> {};

// A tone converted in small blocks keeps its pitch and level: the resampler's state
// carries over from block to block.
TEST_P(ConverterResample, ToneKeepsFrequencyAndLevelAcrossBlocks)
{
    const auto &f = GetParam().format;
    auto c = Converter::create(f, Converter::Mix::Mean);
    ASSERT_TRUE(c);
    const std::size_t frames = f.rate; // one second
    std::vector<std::int16_t> out;
    // Every rate in the list divides evenly by 100, for instance 44100 into blocks of 441, so the
    // last block ends exactly where the input does.
    const std::size_t block = f.rate / 100; // 10 ms blocks, as the graph hands them
    if (f.sample == Sample::F32) {
        // Samples are interleaved, so a position counted in frames is multiplied by the channel
        // count to find the block, while convert is given the number of frames.
        const auto in = sine<float>(1000, f.rate, frames, 0.5, f.channels);
        for (std::size_t at = 0; at < frames; at += block)
            (*c)->convert(in.data() + at * f.channels, std::uint32_t(block), out);
    } else {
        const auto in = sine<std::int16_t>(1000, f.rate, frames, 0.5, f.channels);
        for (std::size_t at = 0; at < frames; at += block)
            (*c)->convert(in.data() + at * f.channels, std::uint32_t(block), out);
    }
    // The margin of 40 samples, 2.5 ms, leaves room for what the resampler may still hold back
    // when the input ends.
    EXPECT_NEAR(double(out.size()), 16000.0, 40.0);
    // Drops 800 samples, 50 ms, at each end, where the filter's start and the cut-off input would
    // disturb the measurement.
    const std::span<const std::int16_t> steady(out.data() + 800, out.size() - 1600);
    EXPECT_NEAR(dominantFrequency(steady, 16000), 1000, 3);
    // A sine of amplitude 0.5 has an RMS of about 0.354, and the mean of equal channels keeps that
    // level.
    EXPECT_NEAR(rms(steady), 0.5 / std::sqrt(2.0), 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ConverterResample,
    ::testing::Values(ResampleCase{"F32Stereo48k", {Sample::F32, 48000, 2}},
                      ResampleCase{"S16Mono44k1", {Sample::S16, 44100, 1}},
                      ResampleCase{"F32Mono16k", {Sample::F32, 16000, 1}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Converter, MixdownTakesTheMeanOrTheFirstChannel)
{
    const CaptureFormat stereo{Sample::F32, 16000, 2};
    // Four stereo frames: (1, 3), (2, 4), (3, 5) and (4, 6). The first has the mean 2 and the
    // first channel 1.
    const std::vector<float> interleaved{1, 3, 2, 4, 3, 5, 4, 6};
    std::vector<float> mono;
    Converter::toMono(stereo, Converter::Mix::Mean, interleaved.data(), 4, mono);
    EXPECT_EQ(mono, (std::vector<float>{2, 3, 4, 5}));
    Converter::toMono(stereo, Converter::Mix::FirstChannel, interleaved.data(), 4, mono);
    EXPECT_EQ(mono, (std::vector<float>{1, 2, 3, 4}));
}

TEST(Converter, OutOfRangeFloatSamplesClip)
{
    auto c = Converter::create({Sample::F32, 16000, 1}, Converter::Mix::Mean);
    ASSERT_TRUE(c);
    const std::vector<float> in{2.0f, -2.0f, 0.5f};
    std::vector<std::int16_t> out;
    (*c)->convert(in.data(), 3, out);
    // Full scale is 32768, so 0.5 becomes 16384. The value 2.0 stops at 32767, one lower than the
    // negative limit, instead of wrapping round.
    EXPECT_EQ(out, (std::vector<std::int16_t>{32767, -32768, 16384}));
}

TEST(Converter, RejectsFormatsItCannotConvert)
{
    // A zero rate, no channels and a rate of five million are each refused at creation, with the
    // same text and no code.
    for (const CaptureFormat f : {CaptureFormat{Sample::S16, 0, 1}, CaptureFormat{Sample::S16, 16000, 0},
                                  CaptureFormat{Sample::F32, 5000000, 2}}) {
        const auto c = Converter::create(f, Converter::Mix::Mean);
        ASSERT_FALSE(c);
        EXPECT_EQ(c.error().text(), "cannot create audio converter");
    }
}

} // namespace
} // namespace cadro::capture::test
