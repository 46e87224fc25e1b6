#pragma once

#include "tests/support/AwaitTask.h"
#include "tests/support/Wait.h"

#include <QCoroTask>

#include <optional>

namespace cadro::test {

// A task started now and left to run while the test goes on; `finish` waits for its end
// with a bound.
template <class T>
struct RunningTask {
    std::optional<T> result;
    QCoro::Task<> task;

    explicit RunningTask(QCoro::Task<T> t) : task(storeResult(std::move(t), &result)) {}
    bool finish() { return waitUntil([this] { return result.has_value(); }); }
};

} // namespace cadro::test
