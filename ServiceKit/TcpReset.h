#pragma once

class QTcpSocket;

namespace cadro::service {

// Ends a connection the way a failing network does: with a TCP reset rather than an
// orderly close, and without a byte more. The socket is closed afterwards.
void resetConnection(QTcpSocket &socket);

} // namespace cadro::service
