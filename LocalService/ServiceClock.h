#pragma once

#include <QDateTime>
#include <functional>

namespace cadro::local {

// The service's wall clock, in UTC: the system's in the program, a set time in tests.
using ServiceClock = std::function<QDateTime()>;

} // namespace cadro::local
