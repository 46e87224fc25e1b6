/*
 * Drives APIClient against a fake HTTP service and checks both directions: what a call puts on the
 * wire, and how each kind of answer becomes a value or an APIError. A test queues replies, awaits
 * the client's task and then compares the result and the recorded requests. A queued reply serves
 * one request, so the number and order of replies must match the calls. Some tests build further
 * clients on the fixture's token store, for a closed port, a local directory or a network stack
 * that is deleted early.
 */
#include "tests/api/ClientFixture.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace cadro;
using namespace cadro::test;

namespace {
// Gives these tests a suite name of their own on the shared fixture.
class APIClientCall : public ClientFixture {};
} // namespace

TEST_F(APIClientCall, EveryMalformedOrFailedAnswerEndsAsItsError)
{
    signIn();
    const QByteArray html = "<html><body><h1>502 Bad Gateway</h1></body></html>";
    // With an error status, "detail" is used when it is a string; a list, an HTML page or an empty
    // body leaves the status alone, shown as "Request failed (502)". A 200 that does not fit Probe
    // is a decoding error with one fixed message. 18446744073709551616 is 2 to the power of 64,
    // one more than an unsigned 64-bit integer holds, and 1e400 is beyond the range of a double.
    const struct {
        const char *name;
        FakeReply reply;
        APIError error;
        QString message;
    } cases[] = {
        {"detail", FakeReply::error(500, "Database down"), APIError::http(500, "Database down"), "Database down"},
        {"detail and code", FakeReply::error(409, "Taken", "email_taken"), APIError::http(409, "Taken", "email_taken"),
         "Taken"},
        {"html error page", FakeReply{502, html, {{"Content-Type", "text/html"}}}, APIError::http(502),
         "Request failed (502)"},
        {"detail is a list", FakeReply{422, R"({"detail":[{"loc":["body","email"],"msg":"bad"}]})"},
         APIError::http(422), "Request failed (422)"},
        {"empty error body", FakeReply{500, ""}, APIError::http(500), "Request failed (500)"},
        {"full account needed", FakeReply::error(403, "Create an account", "registration_required"),
         APIError::http(403, "Create an account", "registration_required"), "Create an account"},
        {"truncated json", FakeReply{200, R"({"id":1,"no)"}, APIError::decoding(""), "Unexpected response from the server."},
        {"wrong type", FakeReply{200, R"({"id":"1"})"}, APIError::decoding(""), "Unexpected response from the server."},
        {"huge number", FakeReply{200, R"({"id":1e400})"}, APIError::decoding(""), "Unexpected response from the server."},
        {"out of range", FakeReply{200, R"({"id":18446744073709551616})"}, APIError::decoding(""),
         "Unexpected response from the server."},
        {"html with 200", FakeReply{200, html, {{"Content-Type", "text/html"}}}, APIError::decoding(""),
         "Unexpected response from the server."},
        {"json but not an object", FakeReply{200, "[1,2]"}, APIError::decoding(""), "Unexpected response from the server."},
        {"empty 200 body, required field", FakeReply{200, ""}, APIError::decoding(""),
         "Unexpected response from the server."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        service.enqueue("GET", "/probe", c.reply);
        auto result = await(client->request<Probe>(HTTPMethod::Get, "/probe"));
        ASSERT_FALSE(result.hasValue());
        // The table leaves the text of decoding errors blank, so for them the kind is compared and
        // the text is just printed.
        if (c.error.kind() == APIError::Kind::Decoding)
            EXPECT_EQ(result.error().kind(), APIError::Kind::Decoding) << result.error().text().toStdString();
        else
            EXPECT_EQ(result.error(), c.error);
        EXPECT_EQ(result.error().message(), c.message);
    }
    EXPECT_EQ(refreshes(), 0); // not even the 403 was taken for an expired session
    // The stored token has survived all these errors: none of them signed the user out.
    EXPECT_EQ(store->tokens().accessToken, "A1");
}

TEST_F(APIClientCall, TransportFailuresAreNetworkErrors)
{
    // A handler answers each request to the path, so if the network stack tries again, that
    // connection is dropped as well.
    service.setHandler("GET", "/dropped", [](const RecordedRequest &) { return FakeReply::dropConnection(); });
    service.enqueue("GET", "/garbage", FakeReply::garbage());

    for (const char *path : {"/dropped", "/garbage"}) {
        auto result = get(path);
        ASSERT_FALSE(result.hasValue()) << path;
        EXPECT_EQ(result.error().kind(), APIError::Kind::Network) << path;
        EXPECT_FALSE(result.error().message().isEmpty()) << path;
    }

    // A port that nobody listens on.
    QTcpServer probe;
    // Port 0 lets the system choose a free port; once the probe is closed, its number is one where
    // a connection is refused.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    APIClient unreachable(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)), store, &network,
                          ClientIdentity::current());
    auto refused = await(unreachable.data(HTTPMethod::Get, "/home"));
    ASSERT_FALSE(refused.hasValue());
    EXPECT_EQ(refused.error(), APIError::network("Connection refused"));
}

TEST_F(APIClientCall, AnswerWithoutHTTPStatusIsInvalidResponse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("answer"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"id":1})");
    // Closing writes the buffered content out before the client reads the file.
    file.close();

    // QNetworkAccessManager reads file addresses too, and such an answer has a body but no HTTP
    // status. The base directory and "/answer" together name the file written above.
    APIClient local(QUrl::fromLocalFile(dir.path()), store, &network, ClientIdentity::current());
    auto result = await(local.data(HTTPMethod::Get, "/answer"));
    ASSERT_FALSE(result.hasValue());
    EXPECT_EQ(result.error(), APIError::network("Invalid response"));
}

TEST_F(APIClientCall, EmptySuccessBodies)
{
    // One reply for each of the four calls below, which differ in what they want back.
    for (int i = 0; i < 4; ++i)
        service.enqueue("DELETE", "/saved-setups/5", FakeReply{204, ""});
    // Without a required field, an empty body decodes to an object with nothing set.
    auto optionals = await(client->request<Optionals>(HTTPMethod::Delete, "/saved-setups/5"));
    ASSERT_TRUE(optionals.hasValue());
    EXPECT_FALSE(optionals->note);
    // Probe requires an id, so the same empty answer is a decoding error here.
    auto required = await(client->request<Probe>(HTTPMethod::Delete, "/saved-setups/5"));
    ASSERT_FALSE(required.hasValue());
    EXPECT_EQ(required.error().message(), "Unexpected response from the server.");
    EXPECT_TRUE(await(client->send(HTTPMethod::Delete, "/saved-setups/5")).hasValue());
    auto raw = await(client->data(HTTPMethod::Delete, "/saved-setups/5"));
    ASSERT_TRUE(raw.hasValue());
    EXPECT_TRUE(raw->isEmpty());
}

TEST_F(APIClientCall, RequestsCarryIdentityTokenAndBodyOnTheWire)
{
    signIn("access-1", "refresh-1");
    service.enqueue("PATCH", "/profile", FakeReply{200, R"({"id":3,"note":"ok"})"});
    service.enqueue("GET", "/home", FakeReply{200, "{}"});
    service.enqueue("POST", "/auth/login", FakeReply{200, "{}"});

    auto patched = await(client->request<Probe>(HTTPMethod::Patch, "/profile", {{"tz", "Europe/Paris"}},
                                                         JsonBody::of(Optionals{"a/b"})));
    ASSERT_TRUE(patched.hasValue());
    EXPECT_EQ(*patched, (Probe{3, "ok"}));
    ASSERT_TRUE(get("/home").hasValue());
    ASSERT_TRUE(await(client->send(HTTPMethod::Post, "/auth/login", {}, {}, {.authenticated = false})));

    const QList<RecordedRequest> &sent = service.requests();
    // Stops here if a request is missing, because the checks below index the list.
    ASSERT_EQ(sent.size(), 3);
    // The identity headers go with each request, the unauthenticated login included.
    for (const RecordedRequest &r : sent) {
        EXPECT_EQ(r.header("X-Cadro-Platform"), "linux");
        EXPECT_EQ(r.header("X-Cadro-Client"), "native");
        EXPECT_EQ(r.header("X-Cadro-App-Version"), "3.4.5");
        EXPECT_EQ(r.header("X-Cadro-Build"), "812");
        EXPECT_EQ(r.header("Accept"), "application/json");
    }
    EXPECT_EQ(sent[0].method, "PATCH");
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer access-1");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    // The slash of "a/b" is sent escaped, and the body must match byte for byte.
    EXPECT_EQ(sent[0].body, R"({"note":"a\/b"})");
    EXPECT_EQ(sent[0].queryItem("tz"), "Europe/Paris");
    EXPECT_EQ(sent[1].header("Authorization"), "Bearer access-1");
    // A request without a body does not announce a content type.
    EXPECT_FALSE(sent[1].hasHeader("Content-Type"));
    EXPECT_TRUE(sent[1].body.isEmpty());
    EXPECT_FALSE(sent[2].hasHeader("Authorization")); // unauthenticated, though a token is stored
}

TEST_F(APIClientCall, WithoutAStoredTokenNoAuthorizationIsSent)
{
    service.enqueue("GET", "/app-config", FakeReply{200, "{}"});
    ASSERT_TRUE(get("/app-config").hasValue());
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_FALSE(service.requests().first().hasHeader("Authorization"));
}

TEST_F(APIClientCall, IdsTravelAsOneSegmentAndBadIdsNeverLeave)
{
    // Unescaped, the slash would split the segment, "?" would start the query and "#" the
    // fragment. Escaped they travel as %2F, %3F and %23, and the space as %20.
    const QString id = "a/b c?d#e";
    const QString path = "/sessions/" + APIClient::pathSegment(id) + "/end";
    service.enqueue("POST", "/sessions/a%2Fb%20c%3Fd%23e/end", FakeReply{200, "{}"});
    ASSERT_TRUE(await(client->send(HTTPMethod::Post, path)).hasValue());

    // These would change the path itself: an empty id leaves "/sessions//end", and ".." would
    // resolve to "/end". The client turns them down as an error that names the path.
    for (const QString &bad : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        const QString badPath = "/sessions/" + APIClient::pathSegment(bad) + "/end";
        auto result = await(client->send(HTTPMethod::Post, badPath));
        ASSERT_FALSE(result.hasValue());
        EXPECT_EQ(result.error(), APIError::network("Invalid URL for " + badPath));
    }
    // The one request is that of the valid id.
    EXPECT_EQ(service.requests().size(), 1);
}

TEST_F(APIClientCall, FailedAnswerIsShownToTheErrorBodyObserver)
{
    const QByteArray body = R"({"detail":"Still finalising","retry_after_ms":1500})";
    service.enqueue("POST", "/sessions/s1/end", FakeReply{409, body});
    service.enqueue("POST", "/sessions/s1/end", FakeReply{200, "{}"});
    QList<QByteArray> observed;
    auto observer = [&observed](const QByteArray &b) { observed.append(b); };

    // The error keeps the status and the detail but not retry_after_ms; a caller who needs that
    // field reads it from the raw body given to the observer.
    auto failed = await(client->data(HTTPMethod::Post, "/sessions/s1/end", {}, {}, {.errorBodyObserver = observer}));
    ASSERT_FALSE(failed.hasValue());
    EXPECT_EQ(failed.error(), APIError::http(409, "Still finalising"));
    ASSERT_TRUE(await(client->data(HTTPMethod::Post, "/sessions/s1/end", {}, {}, {.errorBodyObserver = observer})));
    // Two calls but one entry: the body of the successful answer is not shown.
    EXPECT_EQ(observed, QList<QByteArray>{body});
}

TEST_F(APIClientCall, CancellingAbortsTheTransfer)
{
    // The reply is held back until release(), which keeps the transfer open for as long as the
    // test needs.
    auto hold = service.enqueueHeld("GET", "/home", FakeReply{200, "{}"});
    CancellationSource cancel;
    auto task = client->data(HTTPMethod::Get, "/home", {}, {}, {.cancellation = cancel.token()});
    // Without this wait the cancellation could come before the request has left, which is the
    // other case, tested below.
    ASSERT_TRUE(hold->waitForArrivals(1));
    cancel.cancel();
    auto result = await(std::move(task));
    ASSERT_FALSE(result.hasValue());
    EXPECT_EQ(result.error(), APIError::network("Operation canceled"));

    // Already cancelled: nothing is sent.
    auto early = get("/home", {.cancellation = cancel.token()});
    ASSERT_FALSE(early.hasValue());
    EXPECT_EQ(early.error().kind(), APIError::Kind::Network);
    // Still the first request alone: a token that is already cancelled stops the call before it is
    // sent.
    EXPECT_EQ(service.requestCount("GET", "/home"), 1);
    hold->release();
}

// The network stack deleted with a transfer out deletes its reply without finishing it: the
// call still ends, as cancelled, whether the client outlives the stack or goes with it.
TEST_F(APIClientCall, ACallEndsWhenItsNetworkStackIsDeletedUnderIt)
{
    for (const bool clientGoesToo : {false, true}) {
        SCOPED_TRACE(clientGoesToo ? "client deleted too" : "client kept");
        auto hold = service.enqueueHeld("GET", "/home", FakeReply{200, "{}"});
        // The stack belongs to this round, so deleting it leaves the fixture's own network manager
        // intact.
        auto stack = std::make_unique<QNetworkAccessManager>();
        auto doomed = std::make_unique<APIClient>(QUrl(service.baseUrl()), store, stack.get(),
                                                  ClientIdentity::fromVersion("3.4.5+77", "812"));
        auto task = doomed->data(HTTPMethod::Get, "/home", {}, {}, {});
        // The request must be under way, or there would be no reply for the stack to delete.
        ASSERT_TRUE(hold->waitForArrivals(1));
        // The client goes first, while its call is still waiting, so the end of the call cannot
        // depend on the client being there.
        if (clientGoesToo)
            doomed.reset();
        stack.reset();
        // If the deletion of the reply went unnoticed, the call would have nothing left to end it.
        auto result = await(std::move(task));
        ASSERT_FALSE(result.hasValue());
        EXPECT_EQ(result.error(), APIError::network("Operation canceled"));
        // Frees the held reply before the next round queues another for the same path.
        hold->release();
    }
}
