/*
 * Builds the fake permission backend over a throwaway preferences store and spreads one hold
 * switch over the base's three separate flags.
 */
#include "tests/support/rig/ScriptedPermissionBackend.h"

#include "CadroCore/api/UserDefaults.h"

#include <QTemporaryDir>

namespace cadro::test {

namespace {

// A store in a folder of its own that goes with the store.
std::shared_ptr<UserDefaults> temporaryDefaults()
{
    auto dir = std::make_shared<QTemporaryDir>();
    auto *defaults = new UserDefaults(dir->filePath(QStringLiteral("cadro.json")));
    // The deleter's copy of `dir` keeps the folder on disk until the store is deleted; without it
    // the folder would vanish when this function returns.
    return std::shared_ptr<UserDefaults>(defaults, [dir](UserDefaults *d) { delete d; });
}

} // namespace

ScriptedPermissionBackend::ScriptedPermissionBackend(QObject *parent)
    : onboarding::test::FakePermissionBackend(temporaryDefaults())
{
    setParent(parent);
}

void ScriptedPermissionBackend::setAsked(bool asked)
{
    if (asked)
        setSystemAudioAsked();
}

void ScriptedPermissionBackend::setHoldsChecks(bool hold)
{
    holdMicrophone = hold;
    holdNotifications = hold;
    holdProbe = hold;
}

} // namespace cadro::test
