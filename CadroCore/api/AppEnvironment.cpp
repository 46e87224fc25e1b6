/*
 * Chooses the set of addresses the application talks to, from fixed presets, build settings or the
 * command line. Resolution tries the sources in order, and a source that yields nothing usable
 * passes control to the next, so it always ends with an environment. The name is more than a
 * label: it selects a preset and forms the keyring service name, so renaming an environment
 * changes where its tokens are looked up.
 */
#include "CadroCore/api/AppEnvironment.h"

#include "cadro/BuildConfig.h"

#include <QHashFunctions>

namespace cadro {

namespace {

AppEnvironment make(const QString &name, const QString &api, const QString &webSocket, bool socialAuth)
{
    return AppEnvironment{name, QUrl(api), QUrl(webSocket), socialAuth};
}

// The argument after the first occurrence of `flag`, if any.
std::optional<QString> valueAfter(const QStringList &arguments, QLatin1StringView flag)
{
    // Only the first occurrence counts. A flag in last place has no value, and the argument that
    // follows is taken as it stands, even if it looks like another flag.
    const qsizetype at = arguments.indexOf(flag);
    if (at < 0 || at + 1 >= arguments.size())
        return std::nullopt;
    return arguments.at(at + 1);
}

} // namespace

const AppEnvironment &AppEnvironment::production()
{
    // Built on the first call and kept for the life of the process, which is what lets a reference
    // be returned.
    static const AppEnvironment env = make(QStringLiteral("production"), QString::fromUtf8(build::productionApiBase),
                                           QString::fromUtf8(build::productionWebSocketBase), true);
    return env;
}

const AppEnvironment &AppEnvironment::staging()
{
    static const AppEnvironment env = [] {
        const QString host = QString::fromUtf8(build::stagingHost);
        return make(QStringLiteral("staging-ts"), QStringLiteral("https://%1:8443").arg(host),
                    QStringLiteral("wss://%1:8443").arg(host), true);
    }();
    return env;
}

const AppEnvironment &AppEnvironment::desktopLocal()
{
    static const AppEnvironment env = make(QStringLiteral("desktop-local"), QStringLiteral("http://127.0.0.1:8010"),
                                           QStringLiteral("ws://127.0.0.1:8010"), false);
    return env;
}

const AppEnvironment &AppEnvironment::dev()
{
    static const AppEnvironment env =
        make(QStringLiteral("dev"), QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("ws://127.0.0.1:8080"), true);
    return env;
}

const QList<AppEnvironment> &AppEnvironment::presets()
{
    static const QList<AppEnvironment> list{production(), staging(), desktopLocal(), dev()};
    return list;
}

std::optional<AppEnvironment> AppEnvironment::named(const QString &name)
{
    for (const AppEnvironment &env : presets())
        if (env.name == name)
            return env;
    return std::nullopt;
}

std::optional<AppEnvironment> AppEnvironment::custom(const QString &baseAddress)
{
    // Strict mode refuses a malformed address, where the default tolerant mode would try to repair
    // it.
    const QUrl api(baseAddress, QUrl::StrictMode);
    if (!api.isValid())
        return std::nullopt;
    // QUrl folds the scheme to lower case; the address must already be written that way.
    const QString writtenScheme = baseAddress.left(baseAddress.indexOf(u':'));
    // Stays empty until the written scheme matches. "HTTPS" matches neither branch, and an address
    // without a colon is compared whole.
    QString webSocketScheme;
    if (writtenScheme == u"https")
        webSocketScheme = QStringLiteral("wss");
    else if (writtenScheme == u"http")
        webSocketScheme = QStringLiteral("ws");
    else
        return std::nullopt;
    // A URL can be valid without a host, for example one with only a scheme and a path.
    if (api.host().isEmpty())
        return std::nullopt;

    // Starting from a copy carries the host, port and path over, so port 9000 and path /v1 appear
    // in both addresses and only the scheme differs.
    QUrl webSocket = api;
    webSocket.setScheme(webSocketScheme);
    if (!webSocket.isValid())
        return std::nullopt;
    return AppEnvironment{QStringLiteral("custom"), api, webSocket, false};
}

AppEnvironment AppEnvironment::resolve(const QStringList &arguments, bool allowOverrides)
{
    if (!allowOverrides)
        return production();
    // An address that custom() refuses does not end the search: with a bad base followed by
    // "-CadroEnv dev", the result is dev.
    if (const auto base = valueAfter(arguments, QLatin1StringView("-CadroAPIBase")))
        if (auto env = custom(*base))
            return *env;
    if (const auto name = valueAfter(arguments, QLatin1StringView("-CadroEnv")))
        if (auto env = named(*name))
            return *env;
    return staging();
}

QString AppEnvironment::keyringService() const
{
    const QString base = QString::fromUtf8(build::keyringServiceBase);
    // Production uses the bare base; staging adds its name, giving the base followed by
    // ".staging-ts".
    if (name == production().name)
        return base;
    return base + u'.' + name;
}

size_t qHash(const AppEnvironment &environment, size_t seed) noexcept
{
    // Covers the same four members as the equality operator, since equal environments must hash
    // alike. A member added to the struct can join here too, but one left out of the comparison
    // must not.
    return qHashMulti(seed, environment.name, environment.apiBaseURL, environment.webSocketBaseURL,
                      environment.socialAuth);
}

} // namespace cadro
