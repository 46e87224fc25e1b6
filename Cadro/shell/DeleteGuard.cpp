/*
 * Rechecks the text at each edit and signals only when the match result flips.
 */
#include "Cadro/shell/DeleteGuard.h"

namespace cadro::shell {

void DeleteGuard::textDidChange(const QString &text)
{
    const bool enabled = matches(text);
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

} // namespace cadro::shell
