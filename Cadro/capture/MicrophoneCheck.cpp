#include "Cadro/capture/MicrophoneCheck.h"

#include "Cadro/capture/MicrophoneProbe.h"

#include <QCoroFuture>
#include <QPromise>
#include <QThread>

#include <memory>

namespace cadro::capture {

QCoro::Task<bool> checkMicrophoneSource()
{
    // The probe waits on the daemon's answer; a thread of its own keeps the caller's thread
    // (the alerts, the bar, the onboarding page) responsive meanwhile. The answer comes back
    // as a future, not as QThread::finished: that signal's private tag reaches QCoro's
    // signal awaiter as a null reference.
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> answer = promise->future();
    std::unique_ptr<QThread> thread(QThread::create([promise] {
        promise->start();
        promise->addResult(hasMicrophoneSource());
        promise->finish();
    }));
    thread->start();
    const bool found = co_await answer;
    thread->wait();
    co_return found;
}

} // namespace cadro::capture
