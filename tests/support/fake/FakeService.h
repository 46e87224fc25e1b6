#pragma once

// The fake service of the tests is the service kit's server, scripted per test. Tests
// know its types by these names, in cadro::test.
#include "ServiceKit/HeldReply.h"
#include "ServiceKit/SocketPeer.h"
#include "ServiceKit/SocketRoute.h"
#include "ServiceKit/WireReply.h"
#include "ServiceKit/WireRequest.h"
#include "ServiceKit/WireServer.h"

namespace cadro::test {

using namespace cadro::service;
using FakeService = service::WireServer;
using FakeReply = service::WireReply;
using FakeHeaders = service::WireHeaders;
using RecordedRequest = service::WireRequest;
using FakeSocketPeer = service::SocketPeer;
using FakeSocketRoute = service::SocketRoute;

} // namespace cadro::test
