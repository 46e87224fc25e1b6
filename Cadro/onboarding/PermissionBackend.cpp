#include "Cadro/onboarding/PermissionBackend.h"

#include "CadroCore/api/UserDefaults.h"

namespace cadro::onboarding {

PermissionBackend::PermissionBackend(std::shared_ptr<UserDefaults> defaults, QObject *parent)
    : QObject(parent), m_defaults(std::move(defaults))
{
}

PermissionBackend::~PermissionBackend() = default;

bool PermissionBackend::systemAudioAsked() const { return m_defaults->boolean(kSystemAudioAskedKey).value_or(false); }

void PermissionBackend::setSystemAudioAsked()
{
    m_defaults->setBoolean(kSystemAudioAskedKey, true);
    // Written at once: the flag must survive a process that ends before the event loop
    // gets to write it.
    m_defaults->sync();
}

void PermissionBackend::recordProbe(bool started)
{
    m_probeStarted = started;
    setSystemAudioAsked();
}

} // namespace cadro::onboarding
