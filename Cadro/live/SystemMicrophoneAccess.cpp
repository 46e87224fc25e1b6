#include "Cadro/live/SystemMicrophoneAccess.h"

#include "Cadro/capture/MicrophoneProbe.h"
#include "Cadro/platform/SoundSettings.h"

#include <QCoroSignal>
#include <QThread>

#include <atomic>
#include <memory>

namespace cadro::live {

QCoro::Task<bool> SystemMicrophoneAccess::isAvailable()
{
    // The probe waits on the daemon's answer; a thread of its own keeps the main thread
    // (and the alerts and the bar) responsive meanwhile. The frame owns the thread and
    // the result, not `this`.
    auto found = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<QThread> thread(QThread::create([found] { found->store(capture::hasMicrophoneSource()); }));
    thread->start();
    co_await qCoro(thread.get(), &QThread::finished);
    thread->wait();
    co_return found->load();
}

bool SystemMicrophoneAccess::canOpenSoundSettings() const { return platform::findSoundSettings().has_value(); }

void SystemMicrophoneAccess::openSoundSettings() { platform::openSoundSettings(); }

} // namespace cadro::live
