/*
 * Writes each line to standard error and copies it into every live LogCapture. One mutex guards
 * both the output and the map of captures, so lines from different threads do not mix and captures
 * may begin or end while others log.
 */
#include "platform/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace {
std::mutex logMutex;
// Every capture alive now, each with the lines written since it began.
std::map<const LogCapture*, std::vector<std::string>> captures;
}  // namespace

void Log(std::string_view line) {
    std::lock_guard lock(logMutex);
    // The length is passed along because a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    for (auto& [capture, lines] : captures) lines.emplace_back(line);
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex);
    // Indexing creates the empty entry that Log fills. The key is this object's address, which is
    // why captures cannot be copied.
    captures[this];
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex);
    captures.erase(this);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(logMutex);
    return captures.at(this);
}

bool LogCapture::Contains(std::string_view text) const {
    // Searches a copy, so the lock is not held during the search.
    for (const auto& line : Lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}
