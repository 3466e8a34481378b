#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Routine.h"

// The outcome of an asynchronous operation, completed on the main thread. A routine waits for it with
// `co_await task`; a handler given to ContinueWith runs on the main thread when it completes.
template <class T = std::monostate>
class AsyncTask {
public:
    AsyncTask() : state(std::make_shared<State>()) {}

    bool IsCompleted() const { return state->completed; }
    bool IsFaulted() const { return state->completed && state->faulted; }
    // The service's error code of a failed task (0 when it did not fail).
    int ErrorCode() const { return state->errorCode; }
    const std::string& ErrorMessage() const { return state->errorMessage; }
    // The result of a task that completed without fault.
    const T& Result() const { return *state->result; }

    // Completes the task (main thread only) and runs its continuations.
    void Complete(T value) {
        if (state->completed) return;
        state->result = std::move(value);
        Finish();
    }
    void Fail(int code, std::string message) {
        if (state->completed) return;
        state->faulted = true;
        state->errorCode = code;
        state->errorMessage = std::move(message);
        Finish();
    }
    // Runs a handler when the task completes (at once when it has).
    void ContinueWith(std::function<void(const AsyncTask&)> handler) const {
        if (state->completed) handler(*this);
        else state->continuations.push_back(std::move(handler));
    }

    auto operator co_await() const {
        const auto completed = [s = state] { return s->completed; };
        return Wait::Until(completed);
    }

private:
    struct State {
        bool completed = false;
        bool faulted = false;
        int errorCode = 0;
        std::string errorMessage;
        std::optional<T> result;
        std::vector<std::function<void(const AsyncTask&)>> continuations;
    };
    void Finish() {
        state->completed = true;
        auto continuations = std::move(state->continuations);
        for (auto& c : continuations) c(*this);
    }
    std::shared_ptr<State> state;
};
