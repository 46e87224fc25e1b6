// The account step's form over the account service and the fake service, with a provider
// sign-in the test settles by hand.
#include "Cadro/onboarding/AccountForm.h"
#include "tests/account/AuthServiceFixture.h"
#include "tests/support/Wait.h"
#include "tests/support/rig/FakeSocialSignIn.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

using namespace cadro;
using namespace cadro::onboarding;
using namespace cadro::test;

namespace {

// Runs the form against the inherited auth and fake service, with social standing in for the
// provider and readyCalls counting how often the step reports itself finished. The form is
// declared last, so it is destroyed first, while the social and readyCalls it points to still
// exist.
class AccountFormTest : public AuthServiceTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because makeServices hands auth.get() to the form.
        AuthServiceTest::SetUp();
        form = std::make_unique<AccountForm>(makeServices());
    }

    // Gives the form plain pointers and a callback that captures the fixture. Both must stay valid
    // for as long as work started by the form can run, which may be longer than the form itself:
    // AnActionOutlivesItsForm counts a ready call after the form is gone.
    AccountForm::Services makeServices()
    {
        return {auth.get(), &social, [this] { ++readyCalls; }};
    }

    // Passes the values through the setters untouched, so trimming seen later in a request was
    // done by the form.
    void fill(AccountMode mode, const QString &name, const QString &email, const QString &password)
    {
        form->setMode(mode);
        form->setName(name);
        form->setEmail(email);
        form->setPassword(password);
    }

    // Waits on the form's own busy flag. A form that did not start anything is idle too, so the
    // tests go on to check requests, texts or readyCalls as well.
    bool waitIdle() { return waitUntil([this] { return !form->isBusy(); }); }

    // Parses the body of the POST at this index since the last clearRequests. An index past the
    // end gives a default request whose empty body becomes an empty object, so a request that was
    // not sent shows up as a failed comparison instead of a crash.
    QJsonObject sentBody(const QString &path, int index = 0) const
    {
        return QJsonDocument::fromJson(service.requests("POST", path).value(index).body).object();
    }

    FakeSocialSignIn social;
    int readyCalls = 0;
    std::unique_ptr<AccountForm> form;
};

// canSubmit is static and takes the fields as arguments, so these cases need neither a form nor a
// service.
TEST(AccountFormRules, CanSubmit)
{
    // These emoji take two UTF-16 units apiece, so fiveEmoji has a QString size of 10 and must
    // still be refused. A plain size() check against six would let it through.
    const QString sixEmoji = QString::fromUtf8("😀😀😀😀😀😀");
    const QString fiveEmoji = QString::fromUtf8("😀😀😀😀😀");
    // A thumb with a skin tone is one character of two code points.
    const QString sixToned = QString::fromUtf8("👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽");
    // Both modes want an at sign and six password characters; Create also wants a name that is not
    // blank. Blank covers tabs, the no-break space and the em space but not a line break, so "\n"
    // counts as a one-character name and passes.
    const struct {
        const char *label;
        AccountMode mode;
        QString name;
        QString email;
        QString password;
        bool expected;
    } cases[] = {
        {"sign-in: the at sign alone", AccountMode::SignIn, "", "@", "123456", true},
        {"sign-in: no at sign", AccountMode::SignIn, "", "ann.example.test", "123456", false},
        {"sign-in: five characters", AccountMode::SignIn, "", "a@b", "12345", false},
        {"sign-in: the name is not looked at", AccountMode::SignIn, "   ", "a@b", "123456", true},
        {"create: a name of spaces", AccountMode::Create, "   ", "a@b", "123456", false},
        {"create: spaces and tabs", AccountMode::Create, " \t\u00a0\u2003", "a@b", "123456", false},
        {"create: a line break is not padding", AccountMode::Create, "\n", "a@b", "123456", true},
        {"create: a padded name", AccountMode::Create, " Ann ", "a@b", "123456", true},
        {"create: no name", AccountMode::Create, "", "a@b", "123456", false},
        {"six emoji", AccountMode::SignIn, "", "a@b", sixEmoji, true},
        {"five emoji", AccountMode::SignIn, "", "a@b", fiveEmoji, false},
        {"six emoji with skin tones", AccountMode::SignIn, "", "a@b", sixToned, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AccountForm::canSubmit(c.mode, c.name, c.email, c.password), c.expected) << c.label;
}

// A nullopt means that nothing is to be shown, which is different from an empty text. It is kept
// for the user's own cancellation, while a failure without text gets the generic line.
TEST(AccountFormRules, MessageForEachFailure)
{
    // API errors come both bare and wrapped in AuthError, and both must be unwrapped to a text.
    // With a detail the detail is shown; without one the status stands in, so 502 gives "Request
    // failed (502)".
    const struct {
        const char *label;
        AccountForm::Failure failure;
        std::optional<QString> expected;
    } cases[] = {
        {"provider cancelled", SocialSignInFailure::cancelled(), std::nullopt},
        {"provider failed without text", SocialSignInFailure::failed(), "Couldn't sign in. Please try again."},
        {"provider failed with text", SocialSignInFailure::failed("No browser could be opened."),
         "No browser could be opened."},
        {"API error with detail", APIError::http(401, "Invalid email or password.", std::nullopt),
         "Invalid email or password."},
        {"API error in a sign-in", AuthError(APIError::http(502, std::nullopt, std::nullopt)), "Request failed (502)"},
        {"input error", AuthError(AuthInputError::passwordTooShort), "Password must be at least 6 characters."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AccountForm::messageFor(c.failure), c.expected) << c.label;
}

TEST_F(AccountFormTest, TwoQuickSubmitsSendOneSignInThenReady)
{
    // Holding the reply keeps the sign-in in flight, so the second submit and the busy checks
    // below meet a request that cannot have finished yet.
    auto hold = service.enqueueHeld("POST", "/auth/login", authReply(userJson(7), "A1", "R1"));
    fill(AccountMode::SignIn, "", " ann@example.test", "secret ");
    form->submit();
    form->submit();
    EXPECT_TRUE(form->isBusy());
    EXPECT_FALSE(form->primaryEnabled());
    // The request must have reached the service before its reply is released.
    ASSERT_TRUE(hold->waitForArrivals(1));
    hold->release();
    ASSERT_TRUE(waitIdle());

    // Counted after the form is idle again, so a second sign-in queued behind the first would show
    // here as 2.
    EXPECT_EQ(requestCount("POST", "/auth/login"), 1);
    // The e-mail and password go exactly as typed.
    EXPECT_EQ(sentBody("/auth/login"), (QJsonObject{{"email", " ann@example.test"}, {"password", "secret "}}));
    EXPECT_EQ(readyCalls, 1);
    EXPECT_TRUE(form->error().isEmpty());
}

TEST_F(AccountFormTest, AnUnconfirmedAccountShowsTheNoticeUntilContinue)
{
    QJsonObject user = userJson(7, false, false);
    user.insert("email", "ann@example.test");
    service.enqueue("POST", "/auth/register", authReply(user, "A1", "R1"));
    fill(AccountMode::Create, "\tAnn ", "Ann@Example.test", "123456");
    form->submit();
    ASSERT_TRUE(waitIdle());

    // The name loses its tab and space on the way out, whereas the address keeps its capitals.
    EXPECT_EQ(sentBody("/auth/register").value("name"), "Ann");
    EXPECT_EQ(sentBody("/auth/register").value("email"), "Ann@Example.test");
    // The address as the service keeps it.
    EXPECT_EQ(form->notice(), "We sent a confirmation link to ann@example.test. You can confirm it later.");
    // The account exists by now, but ready is held back: the primary button has turned into
    // Continue and a second submit has to finish the step.
    EXPECT_TRUE(form->awaitingConfirmation());
    EXPECT_EQ(form->primaryTitle(), "Continue");
    EXPECT_EQ(readyCalls, 0);

    // Continue goes on without a request, whatever the fields hold.
    service.clearRequests();
    // An empty password would fail canSubmit, so an enabled button here shows that the waiting
    // state bypasses the field checks.
    form->setPassword("");
    EXPECT_TRUE(form->primaryEnabled());
    form->submit();
    EXPECT_EQ(readyCalls, 1);
    EXPECT_TRUE(service.requests().isEmpty());

    // A provider sign-in afterwards clears the notice and still leaves the step to Continue.
    form->continueWithGoogle();
    // The attempt must be waiting in the fake before settle can answer it.
    ASSERT_TRUE(waitUntil([this] { return social.isWaiting(); }));
    EXPECT_TRUE(form->notice().isEmpty());
    // Queued before settle, because the credential sets off the exchange.
    service.enqueue("POST", "/auth/social/exchange", authReply(userJson(7), "A2", "R2"));
    social.settle(SocialCredential{"google-token", std::nullopt, std::nullopt});
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(requestCount("POST", "/auth/social/exchange"), 1);
    // Still the one call made by Continue above; the exchange adds none while the step awaits
    // confirmation.
    EXPECT_EQ(readyCalls, 1);
    EXPECT_TRUE(form->awaitingConfirmation());
}

// The counterpart of the unconfirmed case: only the last argument of userJson differs, and ready
// follows straight from the reply with no notice in between.
TEST_F(AccountFormTest, AConfirmedAccountIsReadyAtOnce)
{
    service.enqueue("POST", "/auth/register", authReply(userJson(7, false, true), "A1", "R1"));
    fill(AccountMode::Create, "Ann", "ann@example.test", "123456");
    form->submit();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(readyCalls, 1);
    EXPECT_TRUE(form->notice().isEmpty());
    EXPECT_FALSE(form->awaitingConfirmation());
}

TEST_F(AccountFormTest, FailuresShowTheirTextAndKeepTheForm)
{
    // The three messages differ, so a text left over from the row before cannot satisfy the next
    // one. The 502 body is HTML and offers no detail to show, which leaves the status.
    const struct {
        const char *label;
        FakeReply reply;
        QString message;
    } cases[] = {
        {"refused", FakeReply::error(401, "Invalid email or password."), "Invalid email or password."},
        {"server error", FakeReply(502, "<html>bad gateway</html>"), "Request failed (502)"},
        // Answered, but without a session: the service has no user to go on with.
        {"no session", authReply(userJson(7), std::nullopt, std::nullopt), "Couldn't sign in. Please try again."},
    };
    fill(AccountMode::SignIn, "", "ann@example.test", "123456");
    for (const auto &c : cases) {
        service.enqueue("POST", "/auth/login", c.reply);
        // The fields are filled once, before the loop. Later rows can be submitted only because
        // the failure before them left the e-mail and password in place.
        form->submit();
        ASSERT_TRUE(waitIdle()) << c.label;
        EXPECT_EQ(form->error(), c.message) << c.label;
        EXPECT_EQ(form->email(), "ann@example.test") << c.label;
        EXPECT_EQ(form->mode(), AccountMode::SignIn) << c.label;
        EXPECT_FALSE(auth->currentUser()) << c.label;
    }
    EXPECT_EQ(readyCalls, 0);
}

// A reset needs an at sign in the e-mail and no password, so fill is not used here.
TEST_F(AccountFormTest, ForgotPassword)
{
    // Without an at sign: the error at once, nothing sent, nothing busy.
    form->setMode(AccountMode::SignIn);
    form->setEmail("ann");
    form->forgotPassword();
    EXPECT_EQ(form->error(), "Enter your email above, then choose Forgot password.");
    EXPECT_FALSE(form->isBusy());
    EXPECT_TRUE(service.requests().isEmpty());

    service.enqueue("POST", "/auth/password/reset", FakeReply::json(200, QJsonObject{}));
    // "ann@" is no complete address but has its at sign, which is enough to send the request.
    form->setEmail("ann@");
    form->forgotPassword();
    // Checked before waiting: the old error goes when the new attempt starts, not when its reply
    // arrives.
    EXPECT_TRUE(form->error().isEmpty());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(sentBody("/auth/password/reset"), (QJsonObject{{"email", "ann@"}}));
    EXPECT_EQ(form->notice(), "If an account exists for ann@, we've sent a reset link.");
    EXPECT_EQ(readyCalls, 0);
}

TEST_F(AccountFormTest, ProviderSignInsSendTheirTokens)
{
    // Bodies are compared whole, so a missing name or nonce has to be left out of the JSON.
    // Sending it as null would fail the google row.
    const struct {
        const char *label;
        bool apple;
        SocialCredential credential;
        QJsonObject body;
    } cases[] = {
        {"apple", true, {"apple-token", "Ann", "raw-nonce"},
         {{"provider", "apple"}, {"identity_token", "apple-token"}, {"display_name", "Ann"}, {"nonce", "raw-nonce"}}},
        {"google", false, {"google-token", std::nullopt, std::nullopt},
         {{"provider", "google"}, {"identity_token", "google-token"}}},
    };
    for (const auto &c : cases) {
        // Clearing the requests and the counter makes sentBody's index 0 and the expected single
        // ready call belong to this row.
        service.clearRequests();
        readyCalls = 0;
        service.enqueue("POST", "/auth/social/exchange", authReply(userJson(7), "A1", "R1"));
        c.apple ? form->continueWithApple() : form->continueWithGoogle();
        ASSERT_TRUE(waitUntil([this] { return social.isWaiting(); })) << c.label;
        EXPECT_TRUE(form->waitsForProvider()) << c.label;
        social.settle(c.credential);
        ASSERT_TRUE(waitIdle()) << c.label;
        EXPECT_FALSE(form->waitsForProvider()) << c.label;
        EXPECT_EQ(sentBody("/auth/social/exchange"), c.body) << c.label;
        EXPECT_EQ(readyCalls, 1) << c.label;
    }
    // The fake's list is not reset between rows, so it shows both attempts in order.
    EXPECT_EQ(social.providers, (QList<SocialProvider>{SocialProvider::apple, SocialProvider::google}));
}

TEST_F(AccountFormTest, ProviderFailuresAndCancellations)
{
    // Cancel while the browser waits: nothing shown, nothing exchanged, the form back.
    form->continueWithApple();
    ASSERT_TRUE(waitUntil([this] { return social.isWaiting(); }));
    // The cancel has to travel through the form to the provider, which the fake counts, and then
    // bring the form back to idle.
    form->cancelProviderSignIn();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(social.cancels, 1);
    EXPECT_TRUE(form->error().isEmpty());

    // A failure without a text of its own shows the generic line; one with a text, that.
    form->continueWithGoogle();
    ASSERT_TRUE(waitUntil([this] { return social.isWaiting(); }));
    social.settle(Unexpected{SocialSignInFailure::failed()});
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(form->error(), "Couldn't sign in. Please try again.");

    // The next attempt clears the line; a cancellation from the provider leaves it clear.
    form->continueWithGoogle();
    ASSERT_TRUE(waitUntil([this] { return social.isWaiting(); }));
    EXPECT_TRUE(form->error().isEmpty());
    social.settle(Unexpected{SocialSignInFailure::cancelled()});
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(form->error().isEmpty());

    // Covers the three attempts above together: without a credential there is nothing to exchange.
    EXPECT_EQ(requestCount("POST", "/auth/social/exchange"), 0);
    EXPECT_EQ(readyCalls, 0);

    // Without a provider sign-in at all the buttons fail plainly.
    AccountForm bare({auth.get(), nullptr, [this] { ++readyCalls; }});
    bare.continueWithApple();
    // waitIdle watches the fixture's form, so this second form needs its own wait.
    ASSERT_TRUE(waitUntil([&] { return !bare.isBusy(); }));
    EXPECT_EQ(bare.error(), "Couldn't sign in. Please try again.");
}

TEST_F(AccountFormTest, AnActionOutlivesItsForm)
{
    auto hold = service.enqueueHeld("POST", "/auth/login", authReply(userJson(7), "A1", "R1"));
    fill(AccountMode::SignIn, "", "ann@example.test", "123456");
    form->submit();
    // Makes sure the request is really under way before the form is destroyed.
    ASSERT_TRUE(hold->waitForArrivals(1));
    // The page goes while the request runs.
    form.reset();
    hold->release();
    // With the form gone there is no busy flag to ask, and waitIdle would dereference a null
    // pointer. The ready callback is the sign that the action ran to its end.
    ASSERT_TRUE(waitUntil([this] { return readyCalls == 1; }));
    EXPECT_TRUE(auth->currentUser());
}

} // namespace
