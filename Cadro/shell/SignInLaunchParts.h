#pragma once

#include "Cadro/shell/DesktopParts.h"

namespace cadro::shell {

// Gives `parts` the sign-in stand-ins that its launch arguments name (the browser program
// and Google's addresses of SignInLaunchOptions), where the caller gave none of its own.
// Start-up calls it with the build's permission for overrides.
void useSignInLaunchOptions(DesktopParts &parts, bool allowOverrides);

} // namespace cadro::shell
