/*
 * Pins which texts AuthDeepLink::parse takes as account links and which it answers with nullopt,
 * then checks the splitter LinkComponents on its own. The two parse tests are tables run row by
 * row, so a new rule for links is one more row in the accepted or the refused list. The splitter
 * test covers what the parse result cannot show: parts kept as written, repeated and valueless
 * query items, and the exact length limit.
 */
#include "CadroCore/account/AuthDeepLink.h"
#include "CadroCore/account/LinkComponents.h"

#include <gtest/gtest.h>

using namespace cadro;
using Kind = AuthDeepLink::Kind;

namespace cadro {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in namespace cadro beside
// the type. A failed comparison then shows, for instance, confirmEmail(abc).
void PrintTo(const AuthDeepLink &link, std::ostream *out)
{
    *out << (link.kind == Kind::confirmEmail ? "confirmEmail(" : "resetPassword(") << link.token.toStdString() << ")";
}
} // namespace cadro

namespace {

struct LinkCase {
    QString url;
    std::optional<AuthDeepLink> expected;
};

// The literals are read as UTF-8, so the expected "é" equals the token decoded from %C3%A9.
AuthDeepLink confirm(const char *token) { return {Kind::confirmEmail, QString::fromUtf8(token)}; }
AuthDeepLink reset(const char *token) { return {Kind::resetPassword, QString::fromUtf8(token)}; }

} // namespace

TEST(AuthDeepLink, RecognisesAccountLinks)
{
    // The scheme matches in any case. Path and token are percent-decoded, so email%2Fconfirm
    // equals email/confirm and a%2Bb gives a+b, while a bare plus stays a plus instead of turning
    // into a space. The first token wins over later ones, a fragment is not part of it, and only
    // the first equals sign splits name from value.
    const LinkCase cases[] = {
        {"cadro://auth/email/confirm?token=abc", confirm("abc")},
        {"CADRO://auth/email/confirm?token=abc", confirm("abc")},
        {"Cadro://auth/email/confirm?token=abc", confirm("abc")},
        {"cadro://auth/password/reset?token=abc", reset("abc")},
        {"cadro://auth/password/reset/confirm?token=abc", reset("abc")},
        {"cadro://auth/email/confirm?utm=1&token=abc", confirm("abc")},
        {"cadro://auth/email/confirm?token=abc&token=other", confirm("abc")},
        {"cadro://auth/email/confirm?token=abc#token=frag", confirm("abc")},
        {"cadro://auth/email/confirm?token=a%2Bb", confirm("a+b")},
        {"cadro://auth/email/confirm?token=a+b", confirm("a+b")},
        {"cadro://auth/email/confirm?token=%20x%20", confirm(" x ")},
        {"cadro://auth/email%2Fconfirm?token=abc", confirm("abc")},
        {"cadro://auth/email/confirm?token=x=y", confirm("x=y")},
        {"cadro://auth/email/confirm?token=%C3%A9", confirm("é")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AuthDeepLink::parse(c.url), c.expected) << c.url.toStdString();
}

TEST(AuthDeepLink, RefusesEverythingElse)
{
    // The token alone already fills the limit, so with the link text before it the last row is too
    // long.
    const QString longToken(LinkComponents::maxLength, u'a');
    // Unlike the scheme, host, path and item names must match in case. Dot segments are refused,
    // not resolved, even where they would lead back to a valid path. An empty or valueless first
    // token is not skipped in favour of a later good one, and escapes must be complete and decode
    // to valid UTF-8.
    const QString refused[] = {
        // other schemes and hosts
        "https://auth/email/confirm?token=abc",
        "cadrox://auth/email/confirm?token=abc",
        "cadro://AUTH/email/confirm?token=abc",
        "cadro://evil.example/email/confirm?token=abc",
        "cadro://auth.evil/email/confirm?token=abc",
        "cadro://%61uth/email/confirm?token=abc",
        "cadro:auth/email/confirm?token=abc",
        "cadro:///email/confirm?token=abc",
        "cadro://auth:x/email/confirm?token=abc",
        "cadro://[auth/email/confirm?token=abc",
        // paths
        "cadro://auth/email/confirm/?token=abc",
        "cadro://auth/Email/Confirm?token=abc",
        "cadro://auth/email/../email/confirm?token=abc",
        "cadro://auth/email/%2E%2E/email/confirm?token=abc",
        "cadro://auth/password/reset/../../email/confirm?token=abc",
        "cadro://auth/apple-web?token=abc",
        "cadro://auth?token=abc",
        "cadro://auth/email/confirm%3Ftoken=abc",
        // tokens
        "cadro://auth/email/confirm",
        "cadro://auth/email/confirm?",
        "cadro://auth/email/confirm?token=",
        "cadro://auth/email/confirm?token",
        "cadro://auth/email/confirm?token=&token=abc",
        "cadro://auth/email/confirm?token&token=abc",
        "cadro://auth/email/confirm?Token=abc",
        "cadro://auth/email/confirm#token=abc",
        // not a URL as written
        "",
        "cadro",
        "://auth/email/confirm?token=abc",
        "1cadro://auth/email/confirm?token=abc",
        "cadro://auth/email/confirm?token=a b",
        "cadro://auth/email/confirm?token=a\nb",
        QString::fromUtf8("cadro://auth/email/confirm?token=é"),
        "cadro://auth/email/confirm?token=%",
        "cadro://auth/email/confirm?token=%2",
        "cadro://auth/email/confirm?token=%zz",
        "cadro://auth/email/confirm?token=%FF%FE",
        "cadro://auth/email/confirm?token=%C3",
        "cadro://auth/email/confirm?token=" + longToken,
    };
    // The text is cut to 120 characters because the last row is longer than the limit.
    for (const auto &url : refused)
        EXPECT_EQ(AuthDeepLink::parse(url), std::nullopt) << url.left(120).toStdString();
}

TEST(LinkComponents, SplitsIntoParts)
{
    const auto parts = LinkComponents::split("Cadro://user@auth:42/a%2Fb?x=1&y&=z&x=2#frag");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "Cadro");
    EXPECT_EQ(parts->host, "auth");
    EXPECT_EQ(parts->path, "/a/b");
    // An item without an equals sign has no value, which differs from an empty one, and an empty
    // name is kept. Repeated names stay in the order written.
    const QList<LinkQueryItem> items{{"x", "1"}, {"y", std::nullopt}, {"", "z"}, {"x", "2"}};
    EXPECT_EQ(parts->query, items);
    // The lookup returns a pointer that is null when nothing matches, so it is asserted before
    // use. Names compare case-sensitively.
    ASSERT_NE(parts->firstItem(u"x"), nullptr);
    EXPECT_EQ(parts->firstItem(u"x")->value, "1");
    EXPECT_EQ(parts->firstItem(u"X"), nullptr);

    const auto noQuery = LinkComponents::split("cadro://auth/p");
    ASSERT_TRUE(noQuery);
    EXPECT_FALSE(noQuery->query.has_value());

    // The limit is on the whole text: one character over is refused.
    const QString prefix = "cadro://auth/p?t=";
    // The prefix has 17 characters, so maxLength - 17 letters bring the whole text to exactly the
    // limit.
    EXPECT_TRUE(LinkComponents::split(prefix + QString(LinkComponents::maxLength - prefix.size(), u'a')));
    EXPECT_FALSE(LinkComponents::split(prefix + QString(LinkComponents::maxLength - prefix.size() + 1, u'a')));
}
