/*
 * Passes functions from any thread to the one that calls RunQueued, through a vector guarded by a
 * mutex.
 */
#include "platform/MainThread.h"

#include <mutex>
#include <vector>

namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queue;
}

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(work));
}

void MainThread::RunQueued() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        // Taking the whole queue frees the lock before any work runs, so work may itself call Post
        // without deadlock; what it posts waits for the next RunQueued.
        batch.swap(queue);
    }
    for (auto& work : batch) work();
}
