#pragma once

#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "LocalService/LocalService.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebSocket>
#include <gtest/gtest.h>

#include <memory>

namespace cadro::test {

// One raw answer of the service: its status and its body read as JSON.
struct RawAnswer {
    int status = 0;
    QByteArray body;
    QJsonValue json() const
    {
        const QJsonDocument document = QJsonDocument::fromJson(body);
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    }
    QString detail() const { return json()[QLatin1String("detail")].toString(); }
};

// The local service on loopback over a data file in a temporary folder, on a clock the
// test sets, with its e-mails' links collected; and the application's own client and
// authentication service talking to it.
class LocalServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startService()); }

    local::ServiceOptions options()
    {
        local::ServiceOptions o;
        o.dataFile = dir.filePath(QStringLiteral("service.sqlite"));
        o.clock = [this] { return now; };
        o.developerPassword = QStringLiteral("open-sesame");
        o.analysisDelaySeconds = 6;
        o.mail = [this](const QString &, const QString &link) { links.append(link); };
        return o;
    }

    // Starts the service on the data file and a client over the kept token store.
    void startService()
    {
        ASSERT_TRUE(dir.isValid());
        service = std::make_unique<local::LocalService>(options());
        const QString error = service->start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        auto client = std::make_unique<APIClient>(QUrl(service->baseUrl()), store, &network,
                                                  ClientIdentity::fromVersion("1.0", "1"));
        api = client.get();
        auth = std::make_unique<AuthService>(std::move(client), [] { return std::nullopt; }, [] {});
    }

    // Stops the service (its database closes) and starts it again on the same file.
    void restartService()
    {
        auth.reset();
        service.reset();
        startService();
    }

    // The token of the last link the service mailed.
    QString lastLinkToken() const
    {
        if (links.isEmpty())
            return {};
        return QUrlQuery(QUrl(links.last()).query()).queryItemValue(QStringLiteral("token"));
    }

    // Sends one request as it stands; `bearer` empty sends no Authorization header.
    RawAnswer raw(const QByteArray &method, const QString &path, const QByteArray &body = {},
                  const QString &bearer = {})
    {
        QNetworkRequest request(QUrl(service->baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        if (!bearer.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
        QNetworkReply *reply = network.sendCustomRequest(request, method, body);
        waitUntil([reply] { return reply->isFinished(); }, 10000);
        RawAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        reply->deleteLater();
        return answer;
    }

    // The first text message of a WebSocket opened on `path`, or "" when the upgrade was
    // refused.
    QString firstSocketText(const QString &path)
    {
        QWebSocket socket;
        QString first;
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [&first](const QString &text) {
            if (first.isEmpty())
                first = text;
        });
        socket.open(QUrl(QString(service->baseUrl()).replace(QStringLiteral("http:"), QStringLiteral("ws:")) + path));
        waitUntil([&] { return !first.isEmpty() || socket.error() != QAbstractSocket::UnknownSocketError; }, 10000);
        socket.close();
        return first;
    }

    QString accessToken() { return store->tokens().accessToken.value_or(QString()); }

    QTemporaryDir dir;
    QDateTime now{QDate(2026, 3, 10), QTime(12, 0), Qt::UTC};
    QStringList links;
    QNetworkAccessManager network;
    std::shared_ptr<InMemoryTokenStore> store = std::make_shared<InMemoryTokenStore>();
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::unique_ptr<local::LocalService> service;
    APIClient *api = nullptr;
    std::unique_ptr<AuthService> auth;
};

} // namespace cadro::test
