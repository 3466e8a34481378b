#pragma once
// What a process launched by the start-up benchmark tells it, through the descriptor `reportFd`: when its frame
// was presented and how much memory it held.
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace launch {

constexpr int reportFd = 3;

// Seconds of the clock every process of the machine shares.
inline double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// This process's resident memory now and at its highest so far, in MB.
struct Memory {
    double steady = 0.0, peak = 0.0;
};
inline Memory MemoryNow() {
    Memory memory;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        const auto megabytes = [&] { return std::strtod(line.c_str() + line.find(':') + 1, nullptr) / 1024.0; };
        if (line.starts_with("VmRSS:")) memory.steady = megabytes();
        if (line.starts_with("VmHWM:")) memory.peak = megabytes();
    }
    return memory;
}

// Sends the report; whether all of it went.
inline bool Report(const std::string& text) {
    return write(reportFd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace launch
