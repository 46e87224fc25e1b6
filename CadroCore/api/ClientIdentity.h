#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

class QNetworkRequest;

namespace cadro {

// Which client sent a request: sent as headers on every REST call and on the opening
// handshake of every WebSocket.
struct ClientIdentity {
    QString platform;
    QString client;
    QString appVersion; // normalised; empty leaves its header out
    QString build;      // trimmed; empty leaves its header out

    static constexpr const char *platformHeader = "X-Cadro-Platform";
    static constexpr const char *clientHeader = "X-Cadro-Client";
    static constexpr const char *appVersionHeader = "X-Cadro-App-Version";
    static constexpr const char *buildHeader = "X-Cadro-Build";

    // The running application's identity, from the build settings; built once.
    static const ClientIdentity &current();
    // An identity of this client for the given raw version and build texts.
    static ClientIdentity fromVersion(const QString &version, const QString &build);

    // Header name and value pairs, in a fixed order; empty version or build are left out.
    QList<std::pair<QByteArray, QByteArray>> headers() const;
    // Sets every header on the request, replacing any value of the same name.
    void apply(QNetworkRequest &request) const;

    // Spaces and tabs trimmed, then everything from the first "+" dropped
    // (" 1.4.2+45 " -> "1.4.2", "+7" -> "").
    static QString normalizeVersion(const QString &version);

    bool operator==(const ClientIdentity &) const = default;
};

} // namespace cadro
