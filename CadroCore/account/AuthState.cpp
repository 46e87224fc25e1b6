/*
 * Turns optional profile fields into variants for QML and compares states by value.
 */
#include "CadroCore/account/AuthState.h"

namespace cadro {

QVariant AuthState::learn() const
{
    // Tests presence, not value: a stored false comes back as a valid QVariant.
    if (!isSignedIn() || !m_profile.learn)
        return {};
    return *m_profile.learn;
}

QVariant AuthState::frequency() const
{
    if (!isSignedIn() || !m_profile.frequency)
        return {};
    return *m_profile.frequency;
}

bool AuthState::operator==(const AuthState &other) const
{
    if (m_kind != other.m_kind)
        return false;
    return m_kind != Kind::SignedIn || (m_user == other.m_user && m_profile == other.m_profile);
}

} // namespace cadro
