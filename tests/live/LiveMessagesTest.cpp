/*
 * Pins down the exact text of messages for the live socket and the exact address the socket opens.
 * Messages are compared as whole strings, so key order and escaping count as much as content.
 * Addresses come from a table run through one body, where an empty expectation means that no
 * address may be built.
 */
#include "CadroCore/live/LiveMessages.h"
#include "CadroCore/live/LiveSocketURL.h"

#include <gtest/gtest.h>

using namespace cadro;

namespace {

// Keys come out in alphabetical order without spaces, a slash is written as \/, a newline as the
// two characters \n, and characters outside ASCII stay as they are.
TEST(LiveMessages, AreWrittenByteForByte)
{
    EXPECT_EQ(LiveMessages::stop(), QStringLiteral(R"({"type":"stop"})"));
    EXPECT_EQ(LiveMessages::sessionContext(QStringLiteral("Call \"Ana\"\nre: a/b — ünï")),
              QString::fromUtf8(R"({"notes":"Call \"Ana\"\nre: a\/b — ünï","type":"session_context"})"));
    EXPECT_EQ(LiveMessages::signalRendered(QStringLiteral("c/1"), 1234, QStringLiteral("live-3"), 1),
              QStringLiteral(R"({"correlation_id":"c\/1","receive_to_render_ms":1234,"signal_id":"live-3",)"
                             R"("timing_version":1,"type":"signal_rendered"})"));
}

struct URLCase {
    const char *name;
    QString base;
    QString sessionID;
    // An absent token and an empty one have the same effect: the address carries no token
    // parameter.
    std::optional<QString> token;
    std::optional<QString> expected;
};

void PrintTo(const URLCase &c, std::ostream *os)
{
    *os << c.name;
}

class LiveSocketURLTest : public testing::TestWithParam<URLCase> {};

TEST_P(LiveSocketURLTest, Builds)
{
    const URLCase &c = GetParam();
    const auto url = LiveSocketURL::make(QUrl(c.base), c.sessionID, c.token);
    // Agreement on whether there is an address makes the dereference of expected below valid.
    ASSERT_EQ(url.has_value(), c.expected.has_value());
    if (url) {
        // FullyEncoded keeps the percent escapes, which the default form would partly decode.
        EXPECT_EQ(url->toString(QUrl::FullyEncoded), *c.expected);
    }
}

// Token characters outside the unreserved set are escaped, so "+" becomes %2B and a space %20. The
// id stays one path segment, its slashes turned into %2F, but ".." is refused, as escaping cannot
// change a dot segment. A lone surrogate has no UTF-8 form and counts as no token.
INSTANTIATE_TEST_SUITE_P(
    Cases, LiveSocketURLTest,
    testing::Values(
        URLCase{"no_token", "wss://rt.example.com", "s1", std::nullopt, "wss://rt.example.com/ws/s1?audio=dual"},
        URLCase{"empty_token", "wss://rt.example.com", "s1", QString(), "wss://rt.example.com/ws/s1?audio=dual"},
        URLCase{"unreserved_token", "wss://rt.example.com", "s1", "aZ09-._~",
                "wss://rt.example.com/ws/s1?token=aZ09-._~&audio=dual"},
        URLCase{"reserved_token", "wss://rt.example.com", "s1", "a b+c/d=e&f%",
                "wss://rt.example.com/ws/s1?token=a%20b%2Bc%2Fd%3De%26f%25&audio=dual"},
        URLCase{"non_ascii_token", "wss://rt.example.com", "s1", QString::fromUtf8("é€😀"),
                "wss://rt.example.com/ws/s1?token=%C3%A9%E2%82%AC%F0%9F%98%80&audio=dual"},
        URLCase{"lone_surrogate_token", "wss://rt.example.com", "s1", QString(QChar(0xD800)),
                "wss://rt.example.com/ws/s1?audio=dual"},
        URLCase{"base_with_path", "ws://127.0.0.1:8080/rt", "s1", "t",
                "ws://127.0.0.1:8080/rt/ws/s1?token=t&audio=dual"},
        URLCase{"base_with_trailing_slash", "ws://127.0.0.1:8080/rt/", "s1", "t",
                "ws://127.0.0.1:8080/rt/ws/s1?token=t&audio=dual"},
        URLCase{"id_is_one_segment", "wss://rt.example.com", "a/../b?x#y", std::nullopt,
                "wss://rt.example.com/ws/a%2F..%2Fb%3Fx%23y?audio=dual"},
        URLCase{"id_with_space", "wss://rt.example.com", "a b", std::nullopt,
                "wss://rt.example.com/ws/a%20b?audio=dual"},
        URLCase{"dot_dot_id", "wss://rt.example.com", "..", std::nullopt, std::nullopt},
        URLCase{"empty_id", "wss://rt.example.com", "", std::nullopt, std::nullopt},
        URLCase{"relative_base", "/ws", "s1", std::nullopt, std::nullopt},
        URLCase{"no_base", "", "s1", std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<URLCase> &info) { return std::string(info.param.name); });

} // namespace
