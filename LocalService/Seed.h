#pragma once

namespace cadro::local {

struct ServiceState;

// The demo account (demo@cadro.local, password cadro-demo) with a few weeks of content:
// past meetings of both modes with their suggestions, votes and one call's feedback,
// templates of both modes, a practice scenario, a personality and a saved voice. Made
// once, on the first start of an empty file; a demo account that exists is left alone.
void seedDemoAccount(ServiceState &state);

inline constexpr const char *kDemoEmail = "demo@cadro.local";
inline constexpr const char *kDemoPassword = "cadro-demo";

} // namespace cadro::local
