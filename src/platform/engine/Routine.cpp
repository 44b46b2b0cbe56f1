/*
 * Runs coroutines one step at a time. Each wait's await_suspend stores a condition in the
 * routine's promise, and Step resumes the body only once that condition holds. Pool work is
 * registered with the engine, and its condition looks it up by id.
 */
#include "platform/engine/Routine.h"

#include <chrono>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ThreadPool.h"
#include "platform/engine/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The routine held so far is destroyed with its locals, even if unfinished. Without the
        // self-check above, a self-move would destroy its own frame.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::Step() {
    if (Done()) return false;
    auto& promise = handle_.promise();
    // Still waiting counts as unfinished, so the caller must step it again.
    if (promise.ready && !promise.ready()) return true;
    // Cleared before resuming, because the body may reach its next co_await and store a new
    // condition, which clearing afterwards would erase.
    promise.ready = nullptr;
    handle_.resume();
    if (promise.error) {
        // Taken out of the promise so it is thrown once; the routine is done by then, and another
        // Step returns false.
        auto error = std::exchange(promise.error, nullptr);
        std::rethrow_exception(error);
    }
    return !handle_.done();
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    const double until = Time::time() + seconds;
    // The small tolerance absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999 in
    // double, which still ends a one-second wait.
    handle.promise().ready = [until] { return Time::time() >= until - 1e-9; };
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const {
    const double until = Time::unscaledTime() + seconds;
    handle.promise().ready = [until] { return Time::unscaledTime() >= until - 1e-9; };
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    const int64_t frame = Time::frameCount();
    // Compares against the frame of suspension, so a second Step within that frame does not resume
    // it.
    handle.promise().ready = [frame] { return Time::frameCount() > frame; };
}

// A null or finished operation skips suspension, so the condition stored below has an operation to
// ask.
bool WaitForOperation::await_ready() const { return !operation || operation->isDone(); }

void WaitForOperation::await_suspend(Routine::Handle handle) const {
    AsyncOperation* op = operation;
    handle.promise().ready = [op] { return op->isDone(); };
}

PoolJob RunOnThreadPool(std::function<void()> work, double notBefore) {
    Engine& engine = Engine::Get();
    return {engine.AddPoolJob(engine.Pool().Submit(std::move(work)).share()), notBefore};
}

void PoolJob::await_suspend(Routine::Handle handle) const {
    Engine& engine = Engine::Get();
    // The ticket lives in the promise, so a routine stopped before the job ends still forgets it once.
    auto ticket = std::shared_ptr<void>(nullptr, [id = id](void*) {
        // A shared_ptr runs its deleter even for a null pointer, once the last copy of the
        // condition is gone.
        if (Engine::Exists()) Engine::Get().ForgetPoolJob(id);
    });
    handle.promise().ready = [ticket, id = id, readyAt = notBefore, &engine] {
        const std::shared_future<void>* work = engine.FindPoolJob(id);
        // A job the engine no longer knows counts as finished, so the routine cannot wait on it
        // forever.
        return !work || engine.WallClock().IsFinished(*work, readyAt);
    };
}

void PoolJob::await_resume() const {
    Engine& engine = Engine::Get();
    const std::shared_future<void>* work = engine.FindPoolJob(id);
    if (!work) return;
    const std::shared_future<void> done = *work;
    engine.ForgetPoolJob(id);
    done.get();
}

PoolJob SleepOnThreadPool(int milliseconds) {
    Clock& clock = Engine::Get().WallClock();
    // Fixed before the work is queued, so time spent waiting for a free thread counts towards the
    // sleep; 250 milliseconds adds 0.25.
    const double wakeAt = clock.NowSeconds() + milliseconds / 1000.0;
    // Inline work runs on the main thread, which must never sleep: the wait is then kept by time alone.
    if (Engine::Get().Pool().Inline()) return RunOnThreadPool([] {}, wakeAt);
    return RunOnThreadPool([&clock, wakeAt] { clock.SleepUntil(wakeAt); }, wakeAt);
}

}  // namespace engine
