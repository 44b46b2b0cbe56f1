// Timed routines: C++20 coroutines that wait in game time, for a frame, for a load, or for pool work.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>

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

// Suspends until a condition holds; the building block of every other wait.
struct WaitUntil {
    WaitCondition condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle) const { handle.promise().ready = condition; }
    void await_resume() const {}
};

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

// Waits until a background scene load has finished.
struct WaitForOperation {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const;
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

// Runs work on a thread-pool thread and resumes the routine on the main thread once it is done.
// The back end's clock decides when that is seen, so a headless run resumes on a repeatable frame.
struct OnThreadPool {
    std::function<void()> work;
    // The earliest wall-clock time (Clock::NowSeconds) at which the work can be done, for a wait.
    double notBefore = 0;
    std::shared_ptr<std::shared_future<void>> done = std::make_shared<std::shared_future<void>>();

    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const;
};

// A wall-clock wait on a pool thread: the thread sleeps, the main thread resumes the routine after it.
OnThreadPool SleepOnThreadPool(int milliseconds);

}  // namespace engine
