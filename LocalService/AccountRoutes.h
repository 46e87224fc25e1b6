#pragma once

namespace cadro::local {

class Router;

// Sign-up, sign-in (password, provider, guest), tokens, e-mail confirmation, password
// reset, the profile and settings, personalization, the developer unlock and deletion.
void addAccountRoutes(Router &router);

} // namespace cadro::local
