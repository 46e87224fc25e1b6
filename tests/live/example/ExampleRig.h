#pragma once

#include "CadroCore/api/APIClient.h"
#include "CadroCore/live/LiveSession.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/fake/FakeService.h"

#include <QNetworkAccessManager>
#include <memory>

namespace cadro::test {

// What the application would own for the live views, set up for the worked example: a
// live session on the fake service (a real HTTP and WebSocket server on 127.0.0.1) with
// the manual clock and no capture. The service answers every session create and end
// call and says "listening" on every socket, until a test scripts otherwise.
class ExampleRig {
public:
    ExampleRig();
    ~ExampleRig();

    LiveSession &session() { return *m_session; }
    FakeService &service() { return m_service; }
    ManualLiveClock &clock() { return *m_clock; }

private:
    FakeService m_service;
    QNetworkAccessManager m_network;
    std::unique_ptr<APIClient> m_client;
    std::shared_ptr<ManualLiveClock> m_clock = std::make_shared<ManualLiveClock>();
    std::unique_ptr<LiveSession> m_session;
};

} // namespace cadro::test
