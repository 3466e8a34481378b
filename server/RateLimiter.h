#pragma once
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>

// Counts attempts per key in a sliding window and refuses those beyond the limit.
class RateLimiter {
public:
    RateLimiter(int limit, std::chrono::seconds window) : limit(limit), window(window) {}

    // Records an attempt for the key; false when the key has used up its attempts in the window.
    bool Allow(const std::string& key);

private:
    using Clock = std::chrono::steady_clock;
    int limit;
    std::chrono::seconds window;
    std::mutex mutex;
    std::map<std::string, std::deque<Clock::time_point>> attempts;
    Clock::time_point lastSweep = Clock::now();
};
