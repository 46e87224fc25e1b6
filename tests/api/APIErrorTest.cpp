/*
 * Pins down the text a user sees for an API failure, the reading of a server's JSON error body,
 * and the mapping between HTTP methods and their wire names. ErrorBody yields an optional detail
 * and an optional code, the same pair that APIError::http takes after the status. The table tests
 * use EXPECT and print the row's text, so one bad row does not hide the others.
 */
#include "CadroCore/api/APIError.h"
#include "CadroCore/api/ErrorBody.h"
#include "CadroCore/api/HTTPMethod.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace cadro;

// An http error shows its detail when one is set and otherwise falls back to the status, so 502
// alone gives "Request failed (502)". The code never reaches the message: 422 with "invalid" but
// no detail still names the status. Decoding errors hide their text behind one fixed sentence,
// while network errors show theirs.
TEST(APIError, MessagesFollowTheUserTable)
{
    const struct {
        APIError error;
        QString message;
    } cases[] = {
        {APIError::http(500, "Database is down", std::nullopt), "Database is down"},
        {APIError::http(502), "Request failed (502)"},
        {APIError::http(403, "Finish signing up", "registration_required"), "Finish signing up"},
        {APIError::http(422, std::nullopt, "invalid"), "Request failed (422)"},
        {APIError::http(400, QString(), std::nullopt), ""}, // an empty detail is still the server's text
        {APIError::network("Invalid URL for /x"), "Invalid URL for /x"},
        {APIError::network("Invalid response"), "Invalid response"},
        {APIError::network("Connection refused"), "Connection refused"},
        {APIError::decoding("user: missing"), "Unexpected response from the server."},
        {APIError::decoding("Encoding failed: value cannot be written as JSON"), "Unexpected response from the server."},
        {APIError::unauthorized("Token revoked"), "Token revoked"},
        {APIError::unauthorized(), "Your session has expired. Please sign in again."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.error.message(), c.message) << c.message.toStdString();
}

TEST(APIError, EqualityComparesCaseAndPayload)
{
    EXPECT_EQ(APIError::http(401, "x", std::nullopt), APIError::http(401, "x", std::nullopt));
    EXPECT_NE(APIError::http(401, "x", std::nullopt), APIError::http(401, std::nullopt, std::nullopt));
    EXPECT_NE(APIError::http(401), APIError::http(403));
    EXPECT_NE(APIError::http(401, std::nullopt, "a"), APIError::http(401, std::nullopt, "b"));
    EXPECT_EQ(APIError::unauthorized(), APIError::unauthorized(std::nullopt));
    // Both sides carry "x", so the kind of error has to take part in the comparison.
    EXPECT_NE(APIError::unauthorized("x"), APIError::http(0, "x"));
    EXPECT_NE(APIError::network("m"), APIError::decoding("m"));

    EXPECT_EQ(APIError::http(403, std::nullopt, "registration_required").errorCode(), "registration_required");
    EXPECT_FALSE(APIError::http(500).errorCode());
    // Here "code" is the message of an unauthorized error, not a server code, so errorCode() must
    // stay empty.
    EXPECT_FALSE(APIError::unauthorized("code").errorCode());
    EXPECT_FALSE(APIError::network("x").errorCode());
}

// A null or missing field counts as absent and leaves the other one readable, but a field of the
// wrong type discards both: a list as detail loses the valid "c" beside it.
TEST(ErrorBody, UnreadableBodiesLeaveBothFieldsEmpty)
{
    const struct {
        const char *body;
        std::optional<QString> detail;
        std::optional<QString> code;
    } cases[] = {
        {R"({"detail":"Bad","code":"bad_thing"})", "Bad", "bad_thing"},
        {R"({"detail":"Only detail","other":1})", "Only detail", std::nullopt},
        {R"({"detail":null,"code":"c"})", std::nullopt, "c"},
        {R"({"detail":[{"loc":["body"],"msg":"x"}],"code":"c"})", std::nullopt, std::nullopt},
        {R"({"detail":"d","code":7})", std::nullopt, std::nullopt},
        {R"({"Detail":"case matters"})", std::nullopt, std::nullopt},
        {"<html><body>502 Bad Gateway</body></html>", std::nullopt, std::nullopt},
        {R"(["detail"])", std::nullopt, std::nullopt},
        {R"("detail")", std::nullopt, std::nullopt},
        {R"({"detail":"trunc)", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        const ErrorBody body = ErrorBody::read(c.body);
        EXPECT_EQ(body.detail, c.detail) << c.body;
        EXPECT_EQ(body.code, c.code) << c.body;
    }
}

TEST(HTTPMethod, WireNamesRoundTrip)
{
    for (HTTPMethod m : {HTTPMethod::Get, HTTPMethod::Post, HTTPMethod::Patch, HTTPMethod::Put, HTTPMethod::Delete})
        EXPECT_EQ(httpMethodFromWireName(QString::fromLatin1(wireName(m))), m);
    EXPECT_EQ(wireName(HTTPMethod::Delete), "DELETE");
    // Lookup is exact, so "get" finds nothing although "GET" is the name that round-trips above.
    EXPECT_FALSE(httpMethodFromWireName(u"get"));
    EXPECT_FALSE(httpMethodFromWireName(u"HEAD"));
    EXPECT_FALSE(httpMethodFromWireName(u""));
}
