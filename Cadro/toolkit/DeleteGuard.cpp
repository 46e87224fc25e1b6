/*
 * Reduces each edit to one exact comparison and signals only when its result flips.
 */
#include "Cadro/toolkit/DeleteGuard.h"

namespace cadro::toolkit {

void DeleteGuard::textDidChange(const QString &text)
{
    const bool enabled = matches(text);
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

} // namespace cadro::toolkit
