/*
 * Keeps the times of allowed attempts per key in memory, oldest first, and now and then sweeps out
 * idle keys.
 */
#include "RateLimiter.h"

bool RateLimiter::Allow(const std::string& key) {
    auto now = Clock::now();
    std::lock_guard lock(mutex);
    if (now - lastSweep > window) {
        for (auto it = attempts.begin(); it != attempts.end();) {
            if (it->second.empty() || now - it->second.back() > window) it = attempts.erase(it);
            else ++it;
        }
        lastSweep = now;
    }
    auto& times = attempts[key];
    while (!times.empty() && now - times.front() > window) times.pop_front();
    // Refused attempts are not recorded, so they do not prolong the refusal.
    if (static_cast<int>(times.size()) >= limit) return false;
    times.push_back(now);
    return true;
}
