/*
 * Checks how raw version and build strings become a client identity and then request headers. Each
 * test starts from fromVersion or current, and either compares the resulting fields or follows
 * them through headers and apply onto a QNetworkRequest. The tests share no state, so their order
 * does not matter.
 */
#include "CadroCore/api/ClientIdentity.h"

#include "cadro/BuildConfig.h"

#include <QNetworkRequest>
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace cadro;

TEST(ClientIdentity, NormalisesVersionAndTrimsBuild)
{
    // The version is trimmed and cut at its first plus sign, so "1.0+a+b" gives "1.0" and "+7"
    // leaves nothing.
    const struct {
        const char *raw;
        const char *normalised;
    } versions[] = {
        {" 1.4.2+45 ", "1.4.2"}, {"2.0", "2.0"}, {"+7", ""}, {"\t3.1\t", "3.1"}, {"", ""}, {"1.0+a+b", "1.0"},
    };
    for (const auto &v : versions)
        EXPECT_EQ(ClientIdentity::normalizeVersion(v.raw), v.normalised) << v.raw;

    EXPECT_EQ(ClientIdentity::fromVersion("1.0", "123 ").build, "123");
    EXPECT_EQ(ClientIdentity::fromVersion("1.0", " \t").build, "");
}

TEST(ClientIdentity, HeadersLeaveOutEmptyVersionAndBuild)
{
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    EXPECT_EQ(ClientIdentity::fromVersion(" 1.4.2+45 ", "77").headers(),
              (Headers{{"X-Cadro-Platform", "linux"},
                       {"X-Cadro-Client", "native"},
                       {"X-Cadro-App-Version", "1.4.2"},
                       {"X-Cadro-Build", "77"}}));
    // "+7" normalises to an empty version, so only the two fixed headers remain.
    EXPECT_EQ(ClientIdentity::fromVersion("+7", "").headers(),
              (Headers{{"X-Cadro-Platform", "linux"}, {"X-Cadro-Client", "native"}}));
}

TEST(ClientIdentity, ApplyReplacesEarlierValues)
{
    QNetworkRequest request;
    request.setRawHeader("X-Cadro-Platform", "other");
    const ClientIdentity identity = ClientIdentity::fromVersion("2.0", "5");
    identity.apply(request);
    // Applying twice must replace, not append: the four headers stay four.
    identity.apply(request);
    EXPECT_EQ(request.rawHeader("X-Cadro-Platform"), "linux");
    EXPECT_EQ(request.rawHeaderList().count("X-Cadro-Platform"), 1);
    EXPECT_EQ(request.rawHeaderList().size(), 4);
}

TEST(ClientIdentity, CurrentComesFromTheBuildSettings)
{
    const ClientIdentity &current = ClientIdentity::current();
    // Equal addresses show that both calls return the same object, not a fresh copy.
    EXPECT_EQ(&current, &ClientIdentity::current());
    EXPECT_EQ(current, ClientIdentity::fromVersion(build::appVersion, build::buildNumber));
    EXPECT_EQ(current.platform, "linux");
    EXPECT_FALSE(current.appVersion.isEmpty());
}
