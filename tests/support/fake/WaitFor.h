#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <functional>

namespace cadro::test {

// Runs a local event loop until `done` holds (checked whenever `sender` emits `signal`)
// or `timeoutMs` passes. For the waiting helpers of test objects only.
template <typename Sender, typename Signal>
bool waitForSignalUntil(const Sender *sender, Signal signal, const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(sender, signal, &loop, [&] {
        if (done())
            loop.quit();
    });
    timer.start(timeoutMs);
    loop.exec();
    return done();
}

} // namespace cadro::test
