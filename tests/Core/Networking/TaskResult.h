#pragma once

#include <QCoroTask>
#include <QTest>

#include <memory>
#include <optional>

// Runs the event loop until `task` finishes (at most `timeoutMs`) and gives its value; none on timeout.
template <typename T> std::optional<T> taskResult(QCoro::Task<T> task, int timeoutMs = 20'000)
{
    // Shared, so that a task finishing after a timeout still writes into live memory.
    const auto result = std::make_shared<std::optional<T>>();
    auto continuation = std::move(task).then([result](T value) { *result = std::move(value); });
    if (!QTest::qWaitFor([&] { return result->has_value(); }, timeoutMs))
        return std::nullopt;
    return *result;
}
