#pragma once

#include <QtGlobal>

// The personalizing interstitial's run: a percentage from 0 to 100 over 3.2 s with a
// cubic ease-out, its items ticked in turn, and the move on 0.45 s after the run.
namespace cadro::onboarding {

inline constexpr double personalizingDuration = 3.2;   // seconds
inline constexpr double personalizingFinishDelay = 0.45; // seconds after the run

// The progress p at `seconds` into a run of `duration`: 1 - (1 - f)^3 with f the share
// of the run gone by, 1 from the run's end on (and 0 before its start).
double personalizingProgress(double seconds, double duration = personalizingDuration);

// How many of `itemCount` items are ticked at progress p: item i (from 0) once
// p >= (i + 1) / n - 0.01; none without items.
int personalizingTicked(double progress, int itemCount);

// The whole percentage shown at progress p, rounded halves away from zero.
int personalizingPercent(double progress);

} // namespace cadro::onboarding
