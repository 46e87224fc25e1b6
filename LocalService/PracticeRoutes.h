#pragma once

namespace cadro::local {

class Router;

// Practice scenarios and personalities (the user's own may be created, edited and
// deleted), the voice catalogue with previews and saved voices, and practice sessions
// with their feedback.
void addPracticeRoutes(Router &router);

} // namespace cadro::local
