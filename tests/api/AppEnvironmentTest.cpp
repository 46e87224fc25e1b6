/*
 * Fixes the list of server environments and the rules for choosing one at launch. A preset is
 * found by its exact name, a custom one is built from a URL text, and resolve() combines both with
 * the launch arguments. The name also decides which keyring service an environment uses, so
 * renaming a preset changes where its entries are looked up.
 */
#include "CadroCore/api/AppEnvironment.h"

#include "cadro/BuildConfig.h"

#include <QSet>
#include <gtest/gtest.h>

using cadro::AppEnvironment;

TEST(AppEnvironment, PresetsInOrder)
{
    const QString staging = QString::fromUtf8(cadro::build::stagingHost);
    const struct {
        QString name, api, webSocket;
        bool socialAuth;
    } expected[] = {
        {"production", cadro::build::productionApiBase, cadro::build::productionWebSocketBase, true},
        {"staging-ts", "https://" + staging + ":8443", "wss://" + staging + ":8443", true},
        {"desktop-local", "http://127.0.0.1:8010", "ws://127.0.0.1:8010", false},
        {"dev", "http://127.0.0.1:8080", "ws://127.0.0.1:8080", true},
    };
    const auto &presets = AppEnvironment::presets();
    // Stops the test on a wrong size, because the loop below indexes four entries.
    ASSERT_EQ(presets.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(presets[i].name, expected[i].name);
        EXPECT_EQ(presets[i].apiBaseURL, QUrl(expected[i].api)) << qPrintable(expected[i].name);
        EXPECT_EQ(presets[i].webSocketBaseURL, QUrl(expected[i].webSocket)) << qPrintable(expected[i].name);
        EXPECT_EQ(presets[i].socialAuth, expected[i].socialAuth);
        // named() returns an optional; a missing preset compares unequal here instead of being
        // dereferenced.
        EXPECT_EQ(AppEnvironment::named(expected[i].name), presets[i]);
    }
    EXPECT_EQ(presets[0], AppEnvironment::production());
    EXPECT_EQ(presets[1], AppEnvironment::staging());
    // Names match by exact case, so "Production" is unknown although "production" exists.
    EXPECT_FALSE(AppEnvironment::named("Production").has_value());
    EXPECT_FALSE(AppEnvironment::named("").has_value());
}

TEST(AppEnvironment, ResolvesLaunchArguments)
{
    const AppEnvironment custom9443 = *AppEnvironment::custom("https://127.0.0.1:9443/api");
    // Without overrides the arguments are ignored and production is used. With them, a usable
    // -CadroAPIBase comes first, then a known -CadroEnv, then staging. An unusable base such as
    // the ftp one does not end the search: that row goes on to "dev". A switch at the end of the
    // list with no value after it counts as not given.
    const struct {
        QStringList args;
        bool allowOverrides;
        AppEnvironment expected;
    } rows[] = {
        {{"cadro", "-CadroEnv", "dev"}, false, AppEnvironment::production()},
        {{"cadro", "-CadroAPIBase", "http://127.0.0.1:1"}, false, AppEnvironment::production()},
        {{"cadro", "-CadroAPIBase", "https://127.0.0.1:9443/api"}, true, custom9443},
        // A valid base wins over -CadroEnv, whatever the order.
        {{"cadro", "-CadroEnv", "dev", "-CadroAPIBase", "https://127.0.0.1:9443/api"}, true, custom9443},
        {{"cadro", "-CadroAPIBase", "ftp://127.0.0.1/x", "-CadroEnv", "dev"}, true, AppEnvironment::dev()},
        {{"cadro", "-CadroEnv", "desktop-local"}, true, AppEnvironment::desktopLocal()},
        {{"cadro", "-CadroEnv", "nowhere"}, true, AppEnvironment::staging()},
        // Only the first occurrence counts.
        {{"cadro", "-CadroEnv", "nowhere", "-CadroEnv", "dev"}, true, AppEnvironment::staging()},
        {{"cadro", "-CadroEnv"}, true, AppEnvironment::staging()},
        {{"cadro", "-CadroAPIBase"}, true, AppEnvironment::staging()},
        {{"cadro"}, true, AppEnvironment::staging()},
        {{}, true, AppEnvironment::staging()},
    };
    for (const auto &row : rows)
        EXPECT_EQ(AppEnvironment::resolve(row.args, row.allowOverrides), row.expected) << qPrintable(row.args.join(' '));
}

TEST(AppEnvironment, CustomNeedsLowerCaseHttpAndAHost)
{
    const auto env = AppEnvironment::custom("https://127.0.0.1:9443/api");
    ASSERT_TRUE(env.has_value());
    EXPECT_EQ(env->name, "custom");
    EXPECT_EQ(env->apiBaseURL, QUrl("https://127.0.0.1:9443/api"));
    // Derived from the API address by changing the scheme, https to wss and http to ws; host, port
    // and path are kept.
    EXPECT_EQ(env->webSocketBaseURL, QUrl("wss://127.0.0.1:9443/api"));
    EXPECT_FALSE(env->socialAuth);
    EXPECT_EQ(AppEnvironment::custom("http://localhost")->webSocketBaseURL, QUrl("ws://localhost"));

    for (const char *text : {"HTTPS://127.0.0.1:9443", "Http://host", "https:", "https://", "ftp://host", "ws://host",
                             "host:80", "", "   ", "http://exa mple.com", "//host/path"})
        EXPECT_FALSE(AppEnvironment::custom(QString::fromLatin1(text)).has_value()) << text;
}

TEST(AppEnvironment, KeyringServiceAndIdentity)
{
    const QString base = QString::fromUtf8(cadro::build::keyringServiceBase);
    // Production uses the bare base name, while the others append a dot and their own name, which
    // keeps their entries apart. For staging the suffix is "staging-ts", the preset's name, not
    // the method's.
    EXPECT_EQ(AppEnvironment::production().keyringService(), base);
    EXPECT_EQ(AppEnvironment::dev().keyringService(), base + ".dev");
    EXPECT_EQ(AppEnvironment::staging().keyringService(), base + ".staging-ts");
    EXPECT_EQ(AppEnvironment::custom("http://h")->keyringService(), base + ".custom");

    AppEnvironment other = AppEnvironment::dev();
    // The name and both URLs stay the same, so this shows that equality looks at socialAuth too.
    other.socialAuth = !other.socialAuth;
    EXPECT_NE(other, AppEnvironment::dev());
    EXPECT_EQ(*AppEnvironment::custom("http://h:1"), *AppEnvironment::custom("http://h:1"));
    EXPECT_EQ(qHash(*AppEnvironment::custom("http://h:1")), qHash(*AppEnvironment::custom("http://h:1")));
    // Three values go in and the repeated dev() collapses, leaving dev and the changed copy. That
    // relies on equal environments having equal hashes, as checked just above.
    EXPECT_EQ((QSet<AppEnvironment>{AppEnvironment::dev(), AppEnvironment::dev(), other}).size(), 2);
}
