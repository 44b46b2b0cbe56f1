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
    if (promise.ready && !promise.ready()) return true;
    promise.ready = nullptr;
    handle_.resume();
    if (promise.error) {
        auto error = std::exchange(promise.error, nullptr);
        std::rethrow_exception(error);
    }
    return !handle_.done();
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    const double until = Time::time() + seconds;
    handle.promise().ready = [until] { return Time::time() >= until - 1e-9; };
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const {
    const double until = Time::unscaledTime() + seconds;
    handle.promise().ready = [until] { return Time::unscaledTime() >= until - 1e-9; };
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    const int64_t frame = Time::frameCount();
    handle.promise().ready = [frame] { return Time::frameCount() > frame; };
}

bool WaitForOperation::await_ready() const { return !operation || operation->isDone(); }

void WaitForOperation::await_suspend(Routine::Handle handle) const {
    auto op = operation;
    handle.promise().ready = [op] { return op->isDone(); };
}

void OnThreadPool::await_suspend(Routine::Handle handle) {
    Engine& engine = Engine::Get();
    *done = engine.Pool().Submit(std::move(work)).share();
    auto future = done;
    const double readyAt = notBefore;
    Clock& clock = engine.WallClock();
    handle.promise().ready = [future, readyAt, &clock] { return clock.IsFinished(*future, readyAt); };
}

void OnThreadPool::await_resume() const {
    if (done->valid()) done->get();
}

OnThreadPool SleepOnThreadPool(int milliseconds) {
    Clock& clock = Engine::Get().WallClock();
    const double seconds = milliseconds / 1000.0;
    const double wakeAt = clock.NowSeconds() + seconds;
    return OnThreadPool{[&clock, wakeAt] { clock.SleepUntil(wakeAt); }, wakeAt};
}

}  // namespace engine
