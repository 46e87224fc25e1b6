// The account form's side of the sign-ins with Apple and Google: what each provider's
// failure becomes, and one attempt at a time across both providers.
#include "Cadro/onboarding/BrowserSocialSignIn.h"
#include "tests/support/FakeBrowser.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/RunningTask.h"

#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;
using onboarding::BrowserSocialSignIn;
using onboarding::SocialSignInFailure;

namespace {

// failureOf has an overload for each provider's error type. Both must keep the user's own
// cancellation apart from real failures, because the form shows nothing for the first and a text
// for the second.
TEST(BrowserSocialSignIn, FailuresBecomeSilentCancellationOrTheGenericFailure)
{
    using AppleKind = AppleWebAuthorization::Failure::Kind;
    EXPECT_EQ(BrowserSocialSignIn::failureOf(AppleWebAuthorization::Failure{AppleKind::cancelled, {}}),
              SocialSignInFailure::cancelled());
    // The detail "invalid_client" is dropped on purpose: the expected failure carries no text, so
    // the form shows its generic line.
    for (const auto &apple : {AppleWebAuthorization::Failure{AppleKind::apple, "invalid_client"},
                              AppleWebAuthorization::Failure{AppleKind::invalidResponse, {}}})
        EXPECT_EQ(BrowserSocialSignIn::failureOf(apple), SocialSignInFailure::failed()) << int(apple.kind);

    EXPECT_EQ(BrowserSocialSignIn::failureOf(GoogleSignInError{GoogleSignInError::cancelled}),
              SocialSignInFailure::cancelled());
    // The bare numbers stand for codes without a case of their own here; they must end as a
    // failure and not as a silent cancellation.
    for (int code : {GoogleSignInError::noIdToken, GoogleSignInError::failed, 0, -4, -6})
        EXPECT_EQ(BrowserSocialSignIn::failureOf(GoogleSignInError{code}), SocialSignInFailure::failed()) << code;
}

TEST(BrowserSocialSignIn, AnAttemptWithTheOtherProviderEndsTheWaitingOne)
{
    ManualLiveClock clock;
    auto browser = std::make_shared<FakeBrowser>();
    // Google's addresses on a port where nobody listens: the browser only records them.
    BrowserSocialSignIn social(QUrl("http://127.0.0.1:9"),
                               {QUrl("http://127.0.0.1:9/authorize"), QUrl("http://127.0.0.1:9/token"), "id", ""},
                               browser, clock);
    // Both attempts run on the same object. Starting the Google one is what ends the Apple one, so
    // apple finishes below before cancel is called.
    RunningTask<onboarding::SocialSignInResult> apple(social.signIn(SocialProvider::apple));
    RunningTask<onboarding::SocialSignInResult> google(social.signIn(SocialProvider::google));
    ASSERT_TRUE(apple.finish());
    EXPECT_EQ(apple.result->error(), SocialSignInFailure::cancelled());
    // The waiting attempt is now Google's, which is why an Apple callback is turned away.
    EXPECT_TRUE(social.isWaiting());
    EXPECT_FALSE(social.takeCallback("cadro://auth/apple-web?state=x&id_token=t")) << "no Apple attempt waits";

    social.cancel();
    ASSERT_TRUE(google.finish());
    EXPECT_EQ(google.result->error(), SocialSignInFailure::cancelled());
    EXPECT_FALSE(social.isWaiting());
    // Both attempts got as far as opening the browser, including the one that was replaced.
    EXPECT_EQ(browser->opened.size(), 2);
}

TEST(BrowserSocialSignIn, ADesktopWithoutABrowserIsToldSo)
{
    ManualLiveClock clock;
    auto browser = std::make_shared<FakeBrowser>();
    // The test keeps its share of the browser, so it can switch this after the sign-in object has
    // been built.
    browser->works = false;
    BrowserSocialSignIn social(QUrl("http://127.0.0.1:9"),
                               {QUrl("http://127.0.0.1:9/authorize"), QUrl("http://127.0.0.1:9/token"), "id", ""},
                               browser, clock);
    for (const SocialProvider provider : {SocialProvider::apple, SocialProvider::google}) {
        RunningTask<onboarding::SocialSignInResult> attempt(social.signIn(provider));
        // The attempt must end by itself. Nobody cancels it, and without a browser no callback
        // could come.
        ASSERT_TRUE(attempt.finish());
        EXPECT_EQ(attempt.result->error(), SocialSignInFailure::failed(BrowserSocialSignIn::kNoBrowser))
            << int(provider);
    }
    // A browser found again: the next attempt waits in it as usual.
    browser->works = true;
    // Reuses the same object to show that the two failed attempts left nothing behind that would
    // block a new one.
    RunningTask<onboarding::SocialSignInResult> attempt(social.signIn(SocialProvider::apple));
    EXPECT_TRUE(social.isWaiting());
    social.cancel();
    ASSERT_TRUE(attempt.finish());
    EXPECT_EQ(attempt.result->error(), SocialSignInFailure::cancelled());
}

} // namespace
