/*
 * Gives waits one time scale with two sources: the steady clock counted from construction, or a
 * number that moves only through Advance. Sleepers on the virtual clock block on a condition
 * variable that Advance and Release signal.
 */
#include "platform/engine/Clock.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Clock::Clock(bool isVirtual) : virtual_(isVirtual), realStart_(SteadySeconds()) {}

Clock::~Clock() { Release(); }

double Clock::NowSeconds() const {
    if (!virtual_) return SteadySeconds() - realStart_;
    const std::lock_guard lock(mutex_);
    return virtualNow_;
}

void Clock::Advance(double seconds) {
    if (!virtual_) return;
    {
        const std::lock_guard lock(mutex_);
        virtualNow_ += seconds;
    }
    changed_.notify_all();
}

void Clock::SleepUntil(double seconds) {
    if (!virtual_) {
        const double wait = seconds - NowSeconds();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        return;
    }
    std::unique_lock lock(mutex_);
    // Summed frame steps can land a hair short of the target, so a time within a nanosecond counts
    // as reached.
    changed_.wait(lock, [&] { return released_ || virtualNow_ >= seconds - 1e-9; });
}

bool Clock::IsFinished(const std::shared_future<void>& work, double notBefore) const {
    if (!work.valid()) return true;
    // Work that finished early still stays unseen until its time.
    if (NowSeconds() < notBefore - 1e-9) return false;
    if (!virtual_) return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    work.wait();
    return true;
}

void Clock::Release() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so a sleeper between its check and its wait cannot miss the wake-up.
        released_ = true;
    }
    changed_.notify_all();
}

}  // namespace engine
