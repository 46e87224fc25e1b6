#pragma once

#include "CadroCore/common/Expected.h"
#include "CadroCore/live/LiveSocketFailure.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

namespace cadro {

// A real-time socket of the live and practice engines: one stream of received text
// messages, and an outgoing queue of text messages and audio frames sent one at a time.
// Shared ownership (std::shared_ptr).
//
// Expected use: make (LiveSocketFactory), resume, any number of send/sendAudio while one
// task consumes nextMessage(), then close, then release. The socket belongs to the thread
// that made it: resume, send, close and nextMessage are called there. sendAudio may be
// called from any thread.
class LiveSocket {
public:
    // The next received text; none once the stream has ended normally; the failure once it
    // ended with one. After the end every call gives the same end.
    using Next = Expected<std::optional<QString>, LiveSocketFailure>;

    virtual ~LiveSocket() = default;

    // Awaits the next message. Messages that arrived before the consumer started are
    // buffered. Meant for one consumer at a time, on the socket's thread.
    virtual QCoro::Task<Next> nextMessage() = 0;
    // Starts connecting and receiving.
    virtual void resume() = 0;
    // Queues one text message; dropped once close() has been called.
    virtual void send(const QString &text) = 0;
    // Queues one audio frame as a binary message; thread-safe. Only a bounded number of
    // frames wait: the oldest waiting frame gives way to a new one.
    virtual void sendAudio(QByteArray frame) = 0;
    // Closes normally once the queued text has gone out, within a grace period. Waiting
    // audio frames are dropped. A second close has no effect.
    virtual void close() = 0;
};

} // namespace cadro
