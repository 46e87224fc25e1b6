#pragma once

namespace cadro::local {

class Router;

// The live meeting's calls (create, end, discard), the history (list, page, deletion,
// votes, call feedback) and the home page's figures.
void addMeetingRoutes(Router &router);

} // namespace cadro::local
