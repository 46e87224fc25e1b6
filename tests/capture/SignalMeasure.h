/*
 * Makes sine tones and measures samples, so that a test can compare the level and pitch of
 * captured audio with what was played.
 */
#pragma once

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace cadro::capture::test {

// Level as a fraction of full scale: samples all at 16384 give 0.5.
inline double rms(std::span<const std::int16_t> s)
{
    if (s.empty())
        return 0;
    double sum = 0;
    for (auto v : s)
        sum += double(v) * v;
    return std::sqrt(sum / double(s.size())) / 32768.0;
}

// Not divided by length, so only stretches of equal length compare directly: {3, 4} gives 25.
inline double energy(std::span<const std::int16_t> s)
{
    double sum = 0;
    for (auto v : s)
        sum += double(v) * v;
    return sum;
}

// The strongest frequency between lo and hi Hz of a Hann-windowed stretch of at most
// half a second, found on a 4 Hz grid (inside the window's main lobe) and refined to
// 0.25 Hz. Plenty for one tone.
inline double dominantFrequency(std::span<const std::int16_t> s, double rate, double lo = 50, double hi = 4000)
{
    const std::size_t n = std::min<std::size_t>(s.size(), std::size_t(rate / 2));
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = s[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n - 1)));
    // Goertzel's recurrence: the power at one frequency in a single pass, without a full
    // transform.
    const auto power = [&](double hz) {
        const double coeff = 2 * std::cos(2 * std::numbers::pi * hz / rate);
        double s1 = 0, s2 = 0;
        for (double v : x) {
            const double s0 = v + coeff * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return s1 * s1 + s2 * s2 - coeff * s1 * s2;
    };
    const auto peak = [&](double from, double to, double step) {
        // Starting below any power lets the first step win, and ties keep the lowest frequency.
        // Silence therefore yields lo - 4 after both passes, 46 by default, so check the level as
        // well.
        double best = -1, bestHz = from;
        for (double hz = from; hz <= to; hz += step) {
            if (const double p = power(hz); p > best) {
                best = p;
                bestHz = hz;
            }
        }
        return bestHz;
    };
    // For a 441 Hz tone the grid 50, 54, ... peaks at 442, and the second pass over 438 to 446
    // lands on 441.
    const double coarse = peak(lo, hi, 4);
    return peak(coarse - 4, coarse + 4, 0.25);
}

template <class T>
std::vector<T> sine(double hz, double rate, std::size_t frames, double amplitude, std::size_t channels = 1)
{
    std::vector<T> out(frames * channels);
    // Channels are interleaved and carry the same signal. Integer samples are scaled for 16 bits:
    // amplitude 1 at a quarter of the rate gives 0, 32767, 0, -32767.
    for (std::size_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate);
        for (std::size_t c = 0; c < channels; ++c)
            out[i * channels + c] = std::is_floating_point_v<T> ? T(v) : T(std::lround(v * 32767));
    }
    return out;
}

} // namespace cadro::capture::test
