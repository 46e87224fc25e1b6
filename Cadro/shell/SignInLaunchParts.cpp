/*
 * Fills the browser launcher and Google sign-in from launch arguments, each on its own and only
 * where the caller left it empty.
 */
#include "Cadro/shell/SignInLaunchParts.h"

#include "Cadro/platform/CommandBrowserLauncher.h"
#include "CadroCore/account/SignInLaunchOptions.h"

namespace cadro::shell {

void useSignInLaunchOptions(DesktopParts &parts, bool allowOverrides)
{
    const SignInLaunchOptions options = SignInLaunchOptions::resolve(parts.arguments, allowOverrides);
    // An empty program name leaves `browser` unset.
    if (!parts.browser && !options.browserProgram.isEmpty())
        parts.browser = std::make_shared<platform::CommandBrowserLauncher>(options.browserProgram);
    if (!parts.googleSignIn && options.google)
        parts.googleSignIn = options.google;
}

} // namespace cadro::shell
