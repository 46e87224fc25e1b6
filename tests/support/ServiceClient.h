#pragma once

#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "tests/support/fake/FakeService.h"

#include <QNetworkAccessManager>
#include <gtest/gtest.h>

#include <memory>

namespace cadro::test {

// The fake service on loopback and one API client talking to it, signed in with the
// access token "access": what every test of a REST or socket client starts from. A test
// fixture derives from it and calls ASSERT_TRUE(startService()) in SetUp; what it builds
// over `client` goes in its own members, which go before these.
struct ServiceClient {
    FakeService fake;
    QNetworkAccessManager network;
    std::unique_ptr<APIClient> client;

    // Listens and builds the client.
    ::testing::AssertionResult startService()
    {
        if (!fake.start())
            return ::testing::AssertionFailure() << fake.errorString().toStdString();
        client = std::make_unique<APIClient>(QUrl(fake.baseUrl()), std::make_shared<InMemoryTokenStore>("access"),
                                             &network, ClientIdentity::fromVersion("1.0", "1"));
        return ::testing::AssertionSuccess();
    }
};

} // namespace cadro::test
