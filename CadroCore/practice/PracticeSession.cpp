#include "CadroCore/practice/PracticeSession.h"

namespace cadro {

void PracticeSession::stop()
{
    if (m_phase.isInterruptible())
        setPhase(PracticePhase::idle());
}

void PracticeSession::setPhase(PracticePhase phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}

} // namespace cadro
