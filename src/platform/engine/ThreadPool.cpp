/*
 * Runs submitted work on threads that share one mutex-guarded queue, and passes work to the main
 * thread through a separate list. Submit queues a packaged task and wakes a worker; Work takes
 * tasks in order and runs them outside the lock. The destructor lets the workers empty the queue
 * before it joins them.
 */
#include "platform/engine/ThreadPool.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

ThreadPool::ThreadPool(int threads) {
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

std::future<void> ThreadPool::Submit(std::function<void()> work) {
    std::packaged_task<void()> task(std::move(work));
    auto future = task.get_future();
    if (Inline()) {
        task();
        return future;
    }
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return future;
}

void ThreadPool::Work() {
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // An empty queue gets past the wait only when stopping, so tasks queued before the
            // destructor still run and complete their futures.
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
    }
}

void MainThreadContext::Post(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadContext::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(mutex_);
        // Swapping under the lock and running outside it lets work call Post without deadlock; the
        // new entry stays in pending_.
        batch.swap(pending_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Line(std::string("Exception in posted work: ") + error.what());
        }
    }
}

bool MainThreadContext::HasPending() const {
    const std::lock_guard lock(mutex_);
    return !pending_.empty();
}

}  // namespace engine
