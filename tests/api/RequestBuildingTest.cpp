/*
 * Builds requests without sending them and inspects the URL, headers, timeout and body that
 * makeRequest produces. The fixture supplies a client with a fixed base URL and identity, and
 * tests needing another base create their own client on the same network manager. Bad paths and
 * unencodable bodies come back as errors in the result, so each test checks hasValue before
 * reading the request.
 */
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"

#include <QNetworkAccessManager>
#include <cmath>
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace cadro;

namespace {

// Serves as a request body: value can be set to NaN to force an encoding failure, and updateURL
// shows an acronym becoming update_url.
struct Measurement {
    double value = 0;
    std::optional<QString> updateURL;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(Measurement, value), CADRO_JSON_FIELD(Measurement, updateURL)};
    }
};

class RequestBuilding : public ::testing::Test {
protected:
    // Declared before the client, which is given its address, so it is constructed first and
    // destroyed last.
    QNetworkAccessManager network;
    APIClient client{QUrl("https://api.example.test"), std::make_shared<InMemoryTokenStore>(), &network,
                     ClientIdentity::fromVersion("1.2.3", "9")};

    QString urlOf(const QString &path, const QueryItems &query = {})
    {
        auto built = client.makeRequest(HTTPMethod::Get, path, query);
        EXPECT_TRUE(built.hasValue()) << path.toStdString();
        // The fully encoded form keeps percent escapes visible; a failed build is reported above
        // and yields an empty string.
        return built ? built->request.url().toString(QUrl::FullyEncoded) : QString();
    }
};

} // namespace

TEST_F(RequestBuilding, PathsAndQueriesAreEncoded)
{
    EXPECT_EQ(urlOf("/auth/login"), "https://api.example.test/auth/login");
    EXPECT_EQ(urlOf("/sessions", {}), "https://api.example.test/sessions"); // no "?" without items
    // pathSegment escapes the characters that would end or split a segment, so the slash in the id
    // becomes %2F and the percent sign becomes %25.
    EXPECT_EQ(urlOf("/saved-setups/" + APIClient::pathSegment("a/b?c#d%e f")),
              "https://api.example.test/saved-setups/a%2Fb%3Fc%23d%25e%20f");
    EXPECT_EQ(urlOf("/literal path"), "https://api.example.test/literal%20path");
    // Separators inside names and values are escaped, including the plus sign, which many servers
    // read as a space. An empty value keeps its equals sign.
    EXPECT_EQ(urlOf("/home", {{"tz", "Europe/Paris"}, {"a&b", "c=d+e f"}, {"empty", ""}}),
              "https://api.example.test/home?tz=Europe%2FParis&a%26b=c%3Dd%2Be%20f&empty=");

    // A base URL with a path of its own keeps it: /api and /app-config join to /api/app-config.
    APIClient based(QUrl("http://127.0.0.1:8010/api"), std::make_shared<InMemoryTokenStore>(), &network,
                    ClientIdentity::current());
    auto built = based.makeRequest(HTTPMethod::Get, "/app-config");
    ASSERT_TRUE(built.hasValue());
    EXPECT_EQ(built->request.url().toString(), "http://127.0.0.1:8010/api/app-config");
}

TEST_F(RequestBuilding, PathsThatWouldLeaveTheirSegmentFail)
{
    // Dot segments are resolved away in URLs: "/sessions/../end" would become "/end" and reach a
    // different route. An empty id would leave an empty segment, so these paths are refused too.
    const QStringList paths{"/sessions/" + APIClient::pathSegment("") + "/end",
                            "/sessions/" + APIClient::pathSegment(".") + "/end",
                            "/sessions/" + APIClient::pathSegment("..") + "/end",
                            "/sessions/%2e%2E/end", // escaped dots resolve like plain ones
                            "/sessions/%2E", "/", "//home"};
    for (const QString &path : paths) {
        auto built = client.makeRequest(HTTPMethod::Post, path);
        ASSERT_FALSE(built.hasValue()) << path.toStdString();
        // The error quotes the path as it was passed in, before any resolving.
        EXPECT_EQ(built.error(), APIError::network("Invalid URL for " + path));
    }
    // A percent sign in an id is data, not an escape.
    EXPECT_EQ(urlOf("/sessions/" + APIClient::pathSegment("%2e%2e")), "https://api.example.test/sessions/%252e%252e");

    // An empty base URL is accepted at construction and shows up only when a request is built.
    APIClient broken(QUrl(), std::make_shared<InMemoryTokenStore>(), &network, ClientIdentity::current());
    auto built = broken.makeRequest(HTTPMethod::Get, "/home");
    ASSERT_FALSE(built.hasValue());
    EXPECT_EQ(built.error().message(), "Invalid URL for /home");
}

TEST_F(RequestBuilding, HeadersTimeoutAndBody)
{
    auto plain = client.makeRequest(HTTPMethod::Get, "/home");
    ASSERT_TRUE(plain.hasValue());
    const QNetworkRequest &r = plain->request;
    EXPECT_EQ(r.rawHeader("Accept"), "application/json");
    // With no body there is no content type, and with an empty token store no Authorization header
    // appears.
    EXPECT_FALSE(r.hasRawHeader("Content-Type"));
    EXPECT_FALSE(r.hasRawHeader("Authorization"));
    EXPECT_EQ(r.rawHeader("X-Cadro-Platform"), "linux");
    EXPECT_EQ(r.rawHeader("X-Cadro-App-Version"), "1.2.3");
    // Qt counts this timeout in milliseconds, so it is one minute.
    EXPECT_EQ(r.transferTimeout(), 60000);
    EXPECT_FALSE(plain->body);

    auto withBody = client.makeRequest(HTTPMethod::Patch, "/profile", {},
                                       JsonBody::of(Measurement{1.5, "https://x.test/u"}));
    ASSERT_TRUE(withBody.hasValue());
    EXPECT_EQ(withBody->method, HTTPMethod::Patch);
    EXPECT_EQ(withBody->request.rawHeader("Content-Type"), "application/json");
    EXPECT_EQ(withBody->body, QByteArray(R"({"value":1.5,"update_url":"https:\/\/x.test\/u"})"));

    // JSON has no NaN, so the failure surfaces while building the request.
    auto unencodable = client.makeRequest(HTTPMethod::Post, "/x", {}, JsonBody::of(Measurement{std::nan(""), {}}));
    ASSERT_FALSE(unencodable.hasValue());
    EXPECT_EQ(unencodable.error().kind(), APIError::Kind::Decoding);
    // text carries the encoding detail, while message gives the general wording.
    EXPECT_TRUE(unencodable.error().text().startsWith("Encoding failed: "));
    EXPECT_EQ(unencodable.error().message(), "Unexpected response from the server.");
}
