#pragma once

#include <QCoroTask>
#include <optional>

namespace cadro::test {

template <class T>
QCoro::Task<> storeResult(QCoro::Task<T> task, std::optional<T> *out)
{
    out->emplace(co_await std::move(task));
}

// Runs a task to its end in a nested event loop and returns its result. QCoro::waitFor
// needs a default-constructible result, which Expected is not.
template <class T>
T await(QCoro::Task<T> task)
{
    std::optional<T> result;
    QCoro::waitFor(storeResult(std::move(task), &result));
    return std::move(*result);
}

} // namespace cadro::test
