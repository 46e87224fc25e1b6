#include "Cadro/practice/PracticeOrbFrames.h"

namespace cadro::practice {

PracticeStatus PracticeOrbFrames::coreStatus(Status status)
{
    switch (status) {
    case Listening:
        return PracticeStatus::Listening;
    case Speaking:
        return PracticeStatus::Speaking;
    case Paused:
        return PracticeStatus::Paused;
    case Processing:
        break;
    }
    // A value from QML outside the enumeration draws as the neutral processing orb.
    return PracticeStatus::Processing;
}

PracticeOrbFrame PracticeOrbFrames::at(Status status, bool muted, double seconds)
{
    return PracticeOrbFrame::at(coreStatus(status), muted, seconds);
}

} // namespace cadro::practice
