// Timed routines: C++20 coroutines that wait in game time, for a frame, for a load, or for pool work.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/Coroutine.h"

namespace engine {

class AsyncOperation;

// What a suspended routine waits for; asked once a frame, after Update.
using WaitCondition = std::function<bool()>;

class Routine {
public:
    struct promise_type {
        WaitCondition ready;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void unhandled_exception() { error = std::current_exception(); }
        void return_void() {}
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool Done() const { return !handle_ || handle_.done(); }
    // Resumes the routine if what it waits for has come; returns false once it has finished.
    // An exception escaping the routine's body is rethrown here.
    bool Step();

private:
    Handle handle_;
};

// The waits below own nothing: GCC 12 may destroy a temporary of a co_await expression twice, so every
// awaiter is trivially destructible and hands what it must keep to the routine's promise. To wait for a
// condition, loop: `while (!ready()) co_await NextFrame{};`.

// Waits in game time: it does not advance while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

// Waits in unscaled time, so it runs out while the game is paused.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

// Waits until a background scene load has finished. The caller keeps the operation's handle alive.
struct WaitForOperation {
    WaitForOperation(const std::shared_ptr<AsyncOperation>& operation) : operation(operation.get()) {}
    AsyncOperation* operation;
    bool await_ready() const;
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

// Work handed to a thread-pool thread; the routine resumes on the main thread once it is done. The
// back end's clock decides when that is seen, so a headless run resumes on a repeatable frame.
struct PoolJob {
    uint64_t id;
    // The earliest wall-clock time (Clock::NowSeconds) at which the work can be done, for a wait.
    double notBefore;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    // Rethrows what the work threw.
    void await_resume() const;
};

// Starts the work at once. Name the job before awaiting it (`auto job = RunOnThreadPool(work);
// co_await job;`) so no owning temporary sits in the co_await expression.
PoolJob RunOnThreadPool(std::function<void()> work, double notBefore = 0);
// A wall-clock wait on a pool thread: the thread sleeps, the main thread resumes the routine after it.
PoolJob SleepOnThreadPool(int milliseconds);

static_assert(std::is_trivially_destructible_v<WaitForSeconds> && std::is_trivially_destructible_v<NextFrame> &&
              std::is_trivially_destructible_v<WaitForOperation> && std::is_trivially_destructible_v<PoolJob>);

}  // namespace engine
