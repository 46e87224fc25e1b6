#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace cadro::capture::test {

inline double rms(std::span<const std::int16_t> s)
{
    if (s.empty())
        return 0;
    double sum = 0;
    for (auto v : s)
        sum += double(v) * v;
    return std::sqrt(sum / double(s.size())) / 32768.0;
}

inline double energy(std::span<const std::int16_t> s)
{
    double sum = 0;
    for (auto v : s)
        sum += double(v) * v;
    return sum;
}

// The strongest frequency between lo and hi Hz, to 1 Hz, by direct evaluation of the
// spectrum (Goertzel); plenty for one tone in a few seconds of audio.
inline double dominantFrequency(std::span<const std::int16_t> s, double rate, int lo = 50, int hi = 4000)
{
    double best = 0;
    int bestHz = 0;
    for (int hz = lo; hz <= hi; ++hz) {
        const double w = 2 * std::numbers::pi * hz / rate;
        const double coeff = 2 * std::cos(w);
        double s1 = 0, s2 = 0;
        for (auto v : s) {
            const double s0 = v + coeff * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
        if (power > best) {
            best = power;
            bestHz = hz;
        }
    }
    return bestHz;
}

template <class T>
std::vector<T> sine(double hz, double rate, std::size_t frames, double amplitude, std::size_t channels = 1)
{
    std::vector<T> out(frames * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate);
        for (std::size_t c = 0; c < channels; ++c)
            out[i * channels + c] = std::is_floating_point_v<T> ? T(v) : T(std::lround(v * 32767));
    }
    return out;
}

} // namespace cadro::capture::test
