#pragma once

#include <QtGlobal>

namespace cadro::platform {

// Whether the process at the other end of a connected local socket runs as this user
// (its effective user id, as the kernel recorded it when the connection was made). False
// when the descriptor is not a connected local socket.
bool isPeerThisUser(qintptr socketDescriptor);

} // namespace cadro::platform
