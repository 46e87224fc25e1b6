#pragma once

#include "CadroCore/common/CancellationToken.h"

#include <QCoroTask>
#include <QVariant>

#include <chrono>
#include <memory>
#include <optional>

namespace cadro {

class LiveClock;

// The wait of a sign-in that runs in the system browser for its answer. A browser never
// tells us that the user gave up, so a wait ends in one of four ways: the answer arrives,
// the owner cancels, a newer wait begins, or the time limit passes. Only the first gives
// an answer. One wait at a time; main thread only.
class BrowserWait {
public:
    static constexpr std::chrono::minutes limit{10};

    // What one wait shares with the coroutine awaiting it, so that the awaiting side
    // never reaches back into an owner that may be gone.
    struct Slot {
        CancellationSource end;
        std::optional<QVariant> answer;
    };

    explicit BrowserWait(LiveClock &clock);
    ~BrowserWait(); // ends a wait in progress, without an answer

    BrowserWait(const BrowserWait &) = delete;
    BrowserWait &operator=(const BrowserWait &) = delete;

    // Begins a wait, ending the one in progress (if any) without an answer.
    std::shared_ptr<Slot> begin();
    bool isWaiting() const { return m_current != nullptr; }
    // Gives the wait in progress its answer (what it is, its owner decides); false when
    // none waits.
    bool answer(QVariant value);
    // Ends the wait in progress without an answer.
    void cancel();
    // Ends `slot` and forgets it when it is still the wait in progress (its awaiting side
    // has ended, or never began). A slot that is not ended is always the one in progress.
    void release(const std::shared_ptr<Slot> &slot);

    // Completes with the answer, or with none when the wait ended any other way. Takes the
    // clock and the slot by value: the owner of the BrowserWait may be gone when it resumes.
    static QCoro::Task<std::optional<QVariant>> until(LiveClock *clock, std::shared_ptr<Slot> slot);
    LiveClock *clock() const { return &m_clock; }

private:
    LiveClock &m_clock;
    std::shared_ptr<Slot> m_current;
};

} // namespace cadro
