// Wall-clock time for waits that are not game time: real in a player's game, virtual in a headless run.
#pragma once

#include <condition_variable>
#include <future>
#include <mutex>

namespace engine {

class Clock {
public:
    // A virtual clock moves only when the engine advances it, one frame at a time, so runs repeat.
    explicit Clock(bool isVirtual);
    ~Clock();

    bool IsVirtual() const { return virtual_; }
    double NowSeconds() const;
    void Advance(double seconds);

    // Blocks the calling thread (never the main one) until the clock reaches the time.
    void SleepUntil(double seconds);
    // Whether pool work is seen as finished on this frame: never before its time. On a virtual clock the
    // main thread waits for work whose time has come, so it is seen on the same frame whatever the
    // threads did.
    bool IsFinished(const std::shared_future<void>& work, double notBefore) const;
    // Wakes every sleeper for good; the engine calls it before it stops its pool.
    void Release();

private:
    const bool virtual_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    double virtualNow_ = 0;
    bool released_ = false;
    double realStart_;
};

}  // namespace engine
