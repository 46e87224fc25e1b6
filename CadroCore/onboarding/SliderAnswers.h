#pragma once

#include <QString>

// The figures of the three slider questions (confidence, calls per month, close rate):
// what a slider position stores and what the page reads under it.
namespace cadro::onboarding {

// A slider is continuous; the answer is the position rounded to the nearest whole
// number, halves away from zero (49.5 stores 50, 49.49 stores 49).
qint64 sliderStoredValue(double position);

// The copy key of the confidence band: below 25 low, then getting there, pretty
// confident from 50, high from 75.
QString confidenceBandKey(qint64 confidence);

// The calls figure: the plain number up to 99, "100+" from 100 (the slider's top means
// "100 or more").
QString callsDisplay(qint64 callsPerMonth);

// The deals a month the calls and close rate give: calls x rate / 100, rounded halves
// away from zero (15 at 10 % gives 2).
qint64 closedDealsCount(qint64 callsPerMonth, qint64 closeRate);

// The close-rate page's line: the copy closedDeals with the count and "deal" for
// exactly one, "deals" otherwise.
QString closedDealsLine(qint64 callsPerMonth, qint64 closeRate);

} // namespace cadro::onboarding
