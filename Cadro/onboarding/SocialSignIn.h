#pragma once

#include "CadroCore/account/SocialProvider.h"
#include "CadroCore/common/Expected.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace cadro::onboarding {

// What a provider's sign-in hands to the token exchange.
struct SocialCredential {
    QString identityToken;
    // The user's name as the provider gave it; none when it gave none.
    std::optional<QString> displayName;
    // The raw nonce whose digest went into the provider's request (Apple); none for Google.
    std::optional<QString> nonce;

    bool operator==(const SocialCredential &) const = default;
};

// Why an attempt gave no credential.
struct SocialSignInFailure {
    enum class Kind {
        cancelled, // the user gave up, or the attempt was cancelled or overtaken: shown as nothing
        failed,    // anything else
    };
    Kind kind = Kind::failed;
    // The user's text when the failure carries one of its own; empty for failures that
    // have none (the provider's error, an unreadable answer, no browser), which the form
    // shows as its generic line.
    QString message;

    static SocialSignInFailure cancelled() { return {Kind::cancelled, {}}; }
    static SocialSignInFailure failed(QString message = {}) { return {Kind::failed, std::move(message)}; }

    bool operator==(const SocialSignInFailure &) const = default;
};

using SocialSignInResult = Expected<SocialCredential, SocialSignInFailure>;

// The device side of "Continue with Apple" and "Continue with Google": obtains an identity
// token from the provider (in the system browser on Linux) for the account service's
// token exchange. The account form drives it; the shell owns the one instance.
//
// Main thread only. One attempt at a time: starting a new attempt ends a waiting one as
// cancelled. A browser never says that the user gave up, so the form offers Cancel while
// an attempt waits, and an implementation also ends a forgotten attempt after a time-out,
// as cancelled.
class SocialSignIn {
public:
    virtual ~SocialSignIn() = default;

    // Completes once, with the credential or the failure. The object must outlive the
    // awaiting coroutine.
    virtual QCoro::Task<SocialSignInResult> signIn(SocialProvider provider) = 0;

    // Ends the waiting attempt, if any, as cancelled. Does nothing when none waits.
    virtual void cancel() = 0;
};

} // namespace cadro::onboarding
