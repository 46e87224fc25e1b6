/*
 * Keeps the set of keys now down and each key's last release time, and judges a press against
 * both.
 */
#include "Cadro/platform/HeldKeys.h"

namespace cadro::platform {

bool HeldKeys::pressed(quint32 keycode, quint32 time)
{
    const auto release = m_releasedAt.constFind(keycode);
    const bool repeat = m_down.contains(keycode) || (release != m_releasedAt.constEnd() && *release == time);
    // A repeat is inserted too: the release paired with it had just taken the key out.
    m_down.insert(keycode);
    return !repeat;
}

void HeldKeys::released(quint32 keycode, quint32 time)
{
    m_down.remove(keycode);
    m_releasedAt.insert(keycode, time);
}

void HeldKeys::forget(quint32 keycode)
{
    m_down.remove(keycode);
    m_releasedAt.remove(keycode);
}

void HeldKeys::forgetAll()
{
    m_down.clear();
    m_releasedAt.clear();
}

} // namespace cadro::platform
