#pragma once

namespace cadro::toolkit {

// A damped spring pulled from 0 to 1, starting at rest, described by its response (the
// period of the undamped oscillation, in seconds) and its damping fraction (1 is
// critical; below 1 it overshoots). Qt animations need a duration and an easing curve,
// so the spring runs for its settle time and the curve is its displacement over that time.
struct SpringCurve {
    double response = 0.5;
    double damping = 1.0;

    // How far from the target a settled spring may still be.
    static constexpr double settleTolerance = 0.001;

    // Displacement after `seconds`; 0 at the start, tending to 1.
    double displacement(double seconds) const;

    // Seconds after which the displacement stays within settleTolerance of 1.
    double settleTime() const;

    // The easing value at `progress` (0 to 1) of an animation lasting `settleSeconds`
    // (settleTime(), computed once by the caller: it is a scan, not a formula): exactly 0
    // at the start and exactly 1 at the end, so the animated value lands on its target.
    double easedProgress(double progress, double settleSeconds) const;
};

} // namespace cadro::toolkit
