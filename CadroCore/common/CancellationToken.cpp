/*
 * Sets the flag before emitting, so a re-entrant cancel returns early.
 */
#include "CadroCore/common/CancellationToken.h"

namespace cadro {

void CancellationState::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    emit cancelled();
}

} // namespace cadro
