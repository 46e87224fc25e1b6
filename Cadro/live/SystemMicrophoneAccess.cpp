#include "Cadro/live/SystemMicrophoneAccess.h"

#include "Cadro/capture/MicrophoneProbe.h"
#include "Cadro/platform/SoundSettings.h"

#include <QCoroFuture>
#include <QPromise>
#include <QThread>

#include <memory>

namespace cadro::live {

QCoro::Task<bool> SystemMicrophoneAccess::isAvailable()
{
    // The probe waits on the daemon's answer; a thread of its own keeps the main thread
    // (and the alerts and the bar) responsive meanwhile. The answer comes back as a
    // future, not as QThread::finished: that signal's private tag reaches QCoro's signal
    // awaiter as a null reference. The frame owns the thread and the promise, not `this`.
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> answer = promise->future();
    std::unique_ptr<QThread> thread(QThread::create([promise] {
        promise->start();
        promise->addResult(capture::hasMicrophoneSource());
        promise->finish();
    }));
    thread->start();
    const bool found = co_await answer;
    thread->wait();
    co_return found;
}

bool SystemMicrophoneAccess::canOpenSoundSettings() const { return platform::findSoundSettings().has_value(); }

void SystemMicrophoneAccess::openSoundSettings() { platform::openSoundSettings(); }

} // namespace cadro::live
