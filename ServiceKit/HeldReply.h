#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

namespace cadro::service {

// A gate in front of one or more scripted replies. A reply that carries a hold is not
// sent when its request arrives; it waits until the test calls release(). Requests that
// arrive after the release are answered at once. Tests use it to create races without
// sleeping: wait for the request to arrive, do something else, then release.
//
//     auto hold = service.enqueueHeld("POST", "/auth/refresh", WireReply{200, body});
//     ASSERT_TRUE(hold->waitForArrivals(1));
//     ... start other calls ...
//     hold->release();
class HeldReply : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<HeldReply> create();

    // Sends every reply waiting here, and lets later arrivals through at once.
    void release();
    bool isReleased() const { return m_released; }

    // Requests that reached this hold so far, released or not.
    int arrivals() const { return m_arrivals; }
    // Replies waiting for release() right now.
    int waiting() const { return int(m_waiting.size()); }
    // Runs the event loop until `count` requests have reached the hold, or the timeout.
    bool waitForArrivals(int count = 1, int timeoutMs = 5000);

    // Called by the service when a request whose reply carries this hold arrives.
    // `send` runs at once when the hold is already released, else on release().
    void admit(std::function<void()> send);

signals:
    void arrived();

private:
    HeldReply() = default;

    bool m_released = false;
    int m_arrivals = 0;
    QList<std::function<void()>> m_waiting;
};

} // namespace cadro::service
