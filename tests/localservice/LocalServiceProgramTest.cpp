// The program as the scripts run it: its address first on standard output, the e-mails'
// links after it, and a clean stop on SIGTERM that keeps what it answered.
#include "tests/localservice/LocalServiceProcess.h"
#include "tests/support/Wait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cadro::test;

namespace {

// Runs the service as a separate process and talks to it over plain HTTP, without the
// application's client. The helper posts JSON and hands back the status alone; a reply that
// carries no HTTP status gives 0. The test runs two processes in turn over one data file and stops
// the first before starting the second, so what the second answers comes from the file.
int post(QNetworkAccessManager &network, const QString &url, const QByteArray &body)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *reply = network.post(request, body);
    waitUntil([reply] { return reply->isFinished(); }, 10000);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

TEST(LocalServiceProgramTest, PrintsItsAddressThenLinksAndKeepsAnAccountAcrossAStop)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Nothing here creates the folder "nested", so a successful start also shows that the program
    // makes it.
    const QString data = dir.filePath(QStringLiteral("nested/service.sqlite"));
    QNetworkAccessManager network;
    const QByteArray account = R"({"name":"Ann","email":"ann@example.com","password":"secret1"})";

    LocalServiceProcess first(QStringLiteral(CADRO_LOCAL_SERVICE_PATH));
    ASSERT_TRUE(first.start(data)) << first.address().toStdString();
    EXPECT_EQ(post(network, first.address() + "/auth/register", account), 200);
    // The link travels through the pipe, not in the HTTP answer, so it may arrive after the 200.
    ASSERT_TRUE(waitUntil([&] { return first.process().canReadLine(); }));
    EXPECT_TRUE(QString::fromUtf8(first.process().readLine()).contains(u"cadro://auth/email/confirm?token="));
    ASSERT_TRUE(first.stop());

    LocalServiceProcess second(QStringLiteral(CADRO_LOCAL_SERVICE_PATH));
    ASSERT_TRUE(second.start(data)) << second.address().toStdString();
    // The body that got 200 before now gets 409, because the account is already in the file.
    EXPECT_EQ(post(network, second.address() + "/auth/register", account), 409);
    EXPECT_EQ(post(network, second.address() + "/auth/login", R"({"email":"ann@example.com","password":"secret1"})"), 200);
    EXPECT_TRUE(second.stop());
}

} // namespace
