#include "ServiceKit/TcpReset.h"

#include <QTcpSocket>
#include <sys/socket.h>

namespace cadro::service {

void resetConnection(QTcpSocket &socket)
{
    // A zero linger time makes close() send RST instead of FIN.
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor >= 0) {
        const linger option{1, 0};
        ::setsockopt(int(descriptor), SOL_SOCKET, SO_LINGER, &option, sizeof option);
    }
    socket.abort();
}

} // namespace cadro::service
