// A small pool of worker threads for background work (scene preparation, waits off the main thread).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Whether this build can start threads at all; a browser build without them runs pool work inline.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

class ThreadPool {
public:
    // A pool of no threads runs each piece of work on the calling thread as it is submitted.
    explicit ThreadPool(int threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Runs the work on a worker; an exception it throws comes out of the future.
    std::future<void> Submit(std::function<void()> work);
    // Whether work runs on the submitting thread, so it must never block waiting for another thread.
    bool Inline() const { return workers_.empty(); }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// Work posted from any thread, run on the main thread at the start of the next frame.
class MainThreadContext {
public:
    void Post(std::function<void()> work);
    // Runs what has been posted so far; work posted meanwhile waits for the next frame.
    void RunPending();
    bool HasPending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
