#include "Cadro/practice/PracticeOrbFrame.h"

#include <cmath>
#include <numbers>

namespace cadro::practice {

namespace {

double fraction(double value) { return value - std::floor(value); }

} // namespace

PracticeOrbFrame PracticeOrbFrame::at(PracticeStatus status, bool muted, double seconds)
{
    const bool speaking = status == PracticeStatus::Speaking;
    const double period = speaking ? 0.9 : 2.8;
    // 0..1, one breath per period.
    const double wave = (std::sin(2 * std::numbers::pi * seconds / period) + 1) / 2;
    double amplitude = 0.02;
    if (speaking)
        amplitude = 0.13;
    else if (status == PracticeStatus::Listening)
        amplitude = 0.045;

    PracticeOrbFrame frame;
    frame.coreScale = 1 + amplitude * wave;
    frame.coreOpacity = status == PracticeStatus::Paused || muted ? 0.45 : 1;
    frame.glowOpacity = speaking ? 0.55 : 0.28;
    frame.glowRadius = speaking ? 34 : 20;

    if (speaking) {
        // Two rings half a cycle apart, each growing to 1.55 times the core and fading out
        // over 1.3 s.
        const double first = fraction(seconds / 1.3);
        const double second = fraction(0.5 + seconds / 1.3);
        frame.ripplesVisible = true;
        frame.firstRippleScale = 1 + first * 0.55;
        frame.firstRippleOpacity = (1 - first) * 0.55;
        frame.secondRippleScale = 1 + second * 0.55;
        frame.secondRippleOpacity = (1 - second) * 0.55;
    }
    if (status == PracticeStatus::Listening) {
        frame.ringVisible = true;
        frame.ringScale = 1.18 + 0.1 * wave;
        frame.ringOpacity = 0.1 + 0.1 * wave;
    }
    if (status == PracticeStatus::Processing) {
        frame.arcVisible = true;
        // 330 degrees a second; kept within one turn so that long calls keep precision.
        frame.arcRotation = std::fmod(seconds * 330, 360);
        if (frame.arcRotation < 0)
            frame.arcRotation += 360;
    }
    return frame;
}

} // namespace cadro::practice
