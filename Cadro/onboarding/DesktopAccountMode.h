#pragma once

namespace cadro::onboarding {

// Which form the onboarding account step shows.
enum class DesktopAccountMode { Create, SignIn };

} // namespace cadro::onboarding
