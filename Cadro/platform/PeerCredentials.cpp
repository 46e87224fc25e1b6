/*
 * Compares the peer's effective user id, read with SO_PEERCRED, with this process's own; a failure
 * to read it counts as another user.
 */
#include "Cadro/platform/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace cadro::platform {

bool isPeerThisUser(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return false;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof credentials)
        return false;
    return credentials.uid == geteuid();
}

} // namespace cadro::platform
