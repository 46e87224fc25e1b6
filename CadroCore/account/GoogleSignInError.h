#pragma once

namespace cadro {

// Why a sign-in with Google gave no ID token: our own small error domain of integer codes.
// Only the user's cancellation (-5) is silent; every other code is a failure that the
// caller reports with its generic text.
struct GoogleSignInError {
    static constexpr int noIdToken = -1;  // the provider granted, but sent no ID token
    static constexpr int failed = -2;     // no browser, a refused or unreadable answer
    static constexpr int cancelled = -5;  // the user refused at Google, or the wait ended

    int code = failed;

    bool operator==(const GoogleSignInError &) const = default;
};

// True exactly for the user's cancellation.
inline bool isGoogleSignInCancellation(const GoogleSignInError &error)
{
    return error.code == GoogleSignInError::cancelled;
}

} // namespace cadro
