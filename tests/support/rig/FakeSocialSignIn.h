#pragma once

#include "Cadro/onboarding/SocialSignIn.h"

#include <QList>

#include <coroutine>
#include <optional>
#include <utility>

namespace cadro::test {

// A provider sign-in that waits, as a browser would, until the test settles it, the user
// cancels it or a new attempt overtakes it. The waiting attempt resumes at once when it
// is settled, and ends as cancelled when the object goes, so no attempt is left hanging.
class FakeSocialSignIn final : public onboarding::SocialSignIn {
public:
    ~FakeSocialSignIn() override { cancelWaiting(); }

    QCoro::Task<onboarding::SocialSignInResult> signIn(SocialProvider provider) override
    {
        cancelWaiting();
        providers.append(provider);
        m_result.reset();
        co_await Gate{this};
        onboarding::SocialSignInResult result = std::move(*m_result);
        m_result.reset();
        co_return result;
    }
    void cancel() override
    {
        ++cancels;
        cancelWaiting();
    }
    void settle(onboarding::SocialSignInResult result)
    {
        m_result.emplace(std::move(result));
        if (auto waiter = std::exchange(m_waiter, {}))
            waiter.resume();
    }
    bool isWaiting() const { return bool(m_waiter); }

    QList<SocialProvider> providers;
    int cancels = 0;

private:
    struct Gate {
        FakeSocialSignIn *owner;
        bool await_ready() const noexcept { return owner->m_result.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { owner->m_waiter = waiter; }
        void await_resume() const noexcept {}
    };

    void cancelWaiting()
    {
        if (m_waiter)
            settle(Unexpected{onboarding::SocialSignInFailure::cancelled()});
    }

    std::optional<onboarding::SocialSignInResult> m_result;
    std::coroutine_handle<> m_waiter;
};

} // namespace cadro::test
