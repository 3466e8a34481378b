#pragma once
#include <functional>

// Work handed from other threads to the main thread; the frame loop runs it at the start of each frame.
class MainThread {
public:
    // Queues work for the main thread; safe from any thread.
    static void Post(std::function<void()> work);
    // Runs what has been queued, in order; the frame loop calls this.
    static void RunQueued();
};
