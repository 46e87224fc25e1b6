#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace cadro {

// One deployment of the service: where its REST API and its WebSockets live. The
// application resolves one at start and takes every address from it.
struct AppEnvironment {
    QString name;
    QUrl apiBaseURL;       // http or https, no trailing slash
    QUrl webSocketBaseURL; // ws or wss
    // Carried and compared, but nothing changes behaviour on it.
    bool socialAuth = false;

    bool operator==(const AppEnvironment &) const = default;

    // Presets; the production and staging hosts and the keyring service base are build
    // settings (cadro/BuildConfig.h).
    static const AppEnvironment &production();
    static const AppEnvironment &staging();      // "staging-ts", port 8443
    static const AppEnvironment &desktopLocal(); // the local service on 127.0.0.1:8010
    static const AppEnvironment &dev();          // 127.0.0.1:8080
    // production, staging-ts, desktop-local, dev
    static const QList<AppEnvironment> &presets();

    // The first preset with exactly this name.
    static std::optional<AppEnvironment> named(const QString &name);
    // An environment named "custom" from an http or https base address (scheme in lower
    // case, host required; port and path kept); the WebSocket base swaps in ws or wss.
    static std::optional<AppEnvironment> custom(const QString &baseAddress);
    // Production unless overrides are allowed; then the first "-CadroAPIBase <address>"
    // that makes a custom environment, else the first "-CadroEnv <name>" that names a
    // preset, else staging. `arguments` starts with the program path.
    static AppEnvironment resolve(const QStringList &arguments, bool allowOverrides);

    // The keyring service name of the tokens: the base for production, otherwise the base,
    // "." and the name, so each environment keeps its tokens apart.
    QString keyringService() const;
};

size_t qHash(const AppEnvironment &environment, size_t seed = 0) noexcept;

} // namespace cadro
