#pragma once

#include <QTest>
#include <exception>
#include <memory>
#include <optional>
#include <qcorotask.h>

namespace nivaro::test {

// The outcome of a task run to its end inside a test: its value or its failure.
template <typename T> struct TaskResult {
    std::optional<T> value;
    std::exception_ptr failure;
    bool finished = false;
};

namespace detail {
template <typename T> QCoro::Task<> collect(QCoro::Task<T> task, std::shared_ptr<TaskResult<T>> out) {
    try {
        out->value = co_await std::move(task);
    } catch (...) {
        out->failure = std::current_exception();
    }
    out->finished = true;
}
inline QCoro::Task<> collectVoid(QCoro::Task<> task, std::shared_ptr<TaskResult<bool>> out) {
    try {
        co_await std::move(task);
        out->value = true;
    } catch (...) {
        out->failure = std::current_exception();
    }
    out->finished = true;
}
} // namespace detail

// Runs the event loop until the task ends (or timeoutMs passes; then finished stays false).
template <typename T> TaskResult<T> runTask(QCoro::Task<T> task, int timeoutMs = 10000) {
    // Shared, so that a task still running after a time-out writes into live memory.
    auto result = std::make_shared<TaskResult<T>>();
    auto collector = detail::collect(std::move(task), result);
    const bool finished = QTest::qWaitFor([&] { return result->finished; }, timeoutMs);
    Q_UNUSED(finished); // the result says it
    return *result;
}

// A task without a value: `value` is true when it ended without failure.
inline TaskResult<bool> runTask(QCoro::Task<> task, int timeoutMs = 10000) {
    auto result = std::make_shared<TaskResult<bool>>();
    auto collector = detail::collectVoid(std::move(task), result);
    const bool finished = QTest::qWaitFor([&] { return result->finished; }, timeoutMs);
    Q_UNUSED(finished);
    return *result;
}

// The failure of a task without a value run to its end; empty when it succeeded (or did not end).
inline std::exception_ptr runVoid(QCoro::Task<> task, int timeoutMs = 10000) {
    return runTask(std::move(task), timeoutMs).failure;
}

// The failure of a finished task as the given type; empty when it ended otherwise.
template <typename E, typename T> std::optional<E> failureAs(const TaskResult<T>& result) {
    if (!result.failure)
        return std::nullopt;
    try {
        std::rethrow_exception(result.failure);
    } catch (const E& e) {
        return e;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace nivaro::test
