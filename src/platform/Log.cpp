#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex logMutex;
std::vector<std::string>* captured = nullptr;
}

void Log(std::string_view line) {
    std::lock_guard lock(logMutex);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (captured) captured->emplace_back(line);
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex);
    captured = new std::vector<std::string>();
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex);
    delete captured;
    captured = nullptr;
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(logMutex);
    return captured ? *captured : std::vector<std::string>{};
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : Lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}
