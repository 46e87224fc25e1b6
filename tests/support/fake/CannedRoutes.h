#pragma once

namespace cadro::test {

class FakeService;

// The answers the fake service gives when it runs as a program for local runs of the
// application. Tests script their own and do not use these.
void installCannedRoutes(FakeService &service);

} // namespace cadro::test
