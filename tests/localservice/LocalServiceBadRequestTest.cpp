// Requests the local service refuses: each gets the status and error body the client
// reads ({"detail": ...}), and the service goes on answering.
#include "tests/localservice/LocalServiceFixture.h"

using namespace cadro;
using namespace cadro::test;

namespace {

// Which token a request carries; bearerFor() turns it into the string to send.
enum class Bearer { None, Own, Wrong, Expired };

// One row of the table: the request to send and the status it must get. `name` only labels a
// failure. The path is a QString because some rows build it from an id known only at run time.
struct BadRequest {
    const char *name;
    const char *method;
    QString path;
    QByteArray body;
    Bearer bearer;
    int status;
};

// Prepares three accounts in turn: one whose token has expired, Bo with a meeting, and Ann, who
// sends the requests. accessToken() gives the token of the account registered last, so each is
// used or copied before the next registration replaces it.
class LocalServiceBadRequestTest : public LocalServiceTest {
protected:
    void SetUp() override
    {
        LocalServiceTest::SetUp();
        // A token signed in two hours ago has expired by now.
        const QDateTime start = now;
        // Only the first registration happens at the earlier time, 7200 seconds back. The clock is
        // restored before Bo and Ann register, or their tokens would be out of date too.
        now = start.addSecs(-2 * 3600);
        ASSERT_TRUE(await(auth->registerAccount("Old", "old@example.com", "secret1")));
        expired = accessToken();
        now = start;
        // Another user's meeting.
        ASSERT_TRUE(await(auth->registerAccount("Bo", "bo@example.com", "secret1")));
        othersMeeting = raw("POST", "/sessions", R"({"mode":"sales"})", accessToken()).json()["id"].toString();
        // An empty id would turn the rows about another user's meeting into requests for a
        // different path, so the set-up stops here.
        ASSERT_FALSE(othersMeeting.isEmpty());
        ASSERT_TRUE(await(auth->registerAccount("Ann", "ann@example.com", "secret1")));
        own = accessToken();
    }

    QString bearerFor(Bearer bearer) const
    {
        switch (bearer) {
        case Bearer::None: return {};
        case Bearer::Own: return own;
        case Bearer::Wrong: return QStringLiteral("not-a-token");
        case Bearer::Expired: return expired;
        }
        // Satisfies the compiler for a value outside the enumerators; the switch covers each named
        // one.
        return {};
    }

    QString own, expired, othersMeeting;
};

TEST_F(LocalServiceBadRequestTest, EachIsRefusedWithTheExpectedStatusAndDetail)
{
    const QList<BadRequest> cases = {
        {"malformed JSON", "POST", "/saved-setups", "{\"name\": ", Bearer::Own, 422},
        {"body not an object", "POST", "/saved-setups", "[1, 2]", Bearer::Own, 422},
        {"bytes that are not text", "PATCH", "/profile", "\xff\xfe\x00", Bearer::Own, 422},
        {"missing field", "POST", "/saved-setups", R"({"mode":"sales"})", Bearer::Own, 422},
        {"text field of another type", "POST", "/saved-setups", R"({"name":5,"mode":"sales"})", Bearer::Own, 422},
        {"boolean field of another type", "PATCH", "/profile", R"({"learn":"yes"})", Bearer::Own, 422},
        {"list of another type", "POST", "/saved-setups", R"({"name":"x","mode":"sales","goals":"one"})", Bearer::Own,
         422},
        {"empty title", "POST", "/practice/scenarios", R"({"title":" "})", Bearer::Own, 422},
        {"unknown mode", "POST", "/sessions", R"({"mode":"golf"})", Bearer::Own, 422},
        {"unknown meeting", "GET", "/sessions/no-such-meeting", {}, Bearer::Own, 404},
        {"unknown template", "PATCH", "/saved-setups/no-such-setup", R"({"name":"x"})", Bearer::Own, 404},
        {"unknown voice preset", "DELETE", "/practice/voice-presets/nope", {}, Bearer::Own, 404},
        {"unknown scenario to practise", "POST", "/practice/sessions", R"({"scenario_id":"nope"})", Bearer::Own, 404},
        {"unknown voice", "POST", "/practice/voices/preview", R"({"provider":"local","voice_id":"x"})", Bearer::Own,
         404},
        {"another user's meeting", "GET", "/sessions/" + othersMeeting, {}, Bearer::Own, 404},
        {"deleting another user's meeting", "DELETE", "/sessions/" + othersMeeting, {}, Bearer::Own, 404},
        {"ending another user's meeting", "POST", "/sessions/" + othersMeeting + "/end", "{}", Bearer::Own, 404},
        {"no token", "GET", "/home", {}, Bearer::None, 401},
        {"wrong token", "GET", "/home", {}, Bearer::Wrong, 401},
        {"expired token", "GET", "/profile", {}, Bearer::Expired, 401},
        {"unknown route", "GET", "/nowhere", {}, Bearer::Own, 404},
        {"method the route does not take", "PUT", "/home", "{}", Bearer::Own, 405},
        {"address taken", "POST", "/auth/register", R"({"name":"","email":"ANN@example.com","password":"secret1"})",
         Bearer::None, 409},
        {"short password", "POST", "/auth/register", R"({"name":"","email":"x@example.com","password":"abc"})",
         Bearer::None, 422},
        {"wrong password", "POST", "/auth/login", R"({"email":"ann@example.com","password":"nope12"})", Bearer::None,
         401},
        {"unknown refresh token", "POST", "/auth/refresh", R"({"refresh_token":"nope"})", Bearer::None, 401},
        {"unknown reset token", "POST", "/auth/password/reset/confirm", R"({"token":"nope","password":"secret2"})",
         Bearer::None, 400},
        {"unknown confirmation token", "POST", "/auth/email/confirm", R"({"token":"nope"})", Bearer::Own, 400},
    };
    // The rows run in order against one service, so each also checks that the refusals before it
    // left the service answering. The checks are EXPECT, not ASSERT: one wrong row does not hide
    // the rest, and the trace names the row that failed.
    for (const BadRequest &bad : cases) {
        SCOPED_TRACE(bad.name);
        const RawAnswer answer = raw(bad.method, bad.path, bad.body, bearerFor(bad.bearer));
        EXPECT_EQ(answer.status, bad.status);
        // The status alone is not enough, since the client reads the reason from the body; the raw
        // body is printed when it holds none.
        EXPECT_FALSE(answer.detail().isEmpty()) << answer.body.toStdString();
    }

    // Nothing of the above changed the other user's meeting, and the service still answers.
    const RawAnswer signIn = raw("POST", "/auth/login", R"({"email":"bo@example.com","password":"secret1"})");
    // Stops here on failure, because the token for the last check comes out of this answer.
    ASSERT_EQ(signIn.status, 200);
    const QString bo = signIn.json()["auth"]["access_token"].toString();
    // Read as its owner: Ann's rows asked to delete and to end this meeting, and a 404 here would
    // mean that the deletion went through despite its refusal.
    EXPECT_EQ(raw("GET", "/sessions/" + othersMeeting, {}, bo).status, 200);
}

TEST_F(LocalServiceBadRequestTest, SocketsRefuseAWrongToken)
{
    // The meeting exists, so it is the token that stands in the way: wrong in this call, absent in
    // the next. The practice call combines a wrong token with an unknown id.
    EXPECT_EQ(firstSocketText("/ws/" + othersMeeting + "?token=wrong"), "");
    EXPECT_EQ(firstSocketText("/ws/" + othersMeeting), "");
    EXPECT_EQ(firstSocketText("/ws/practice/no-such-practice?token=wrong"), "");
}

} // namespace
