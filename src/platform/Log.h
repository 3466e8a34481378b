#pragma once
#include <string>
#include <string_view>
#include <vector>

// Writes one line to the debug log (standard error). Never pass a secret.
void Log(std::string_view line);

// Collects the log lines written while it lives, for tests; lines still reach standard error. Captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines written so far.
    std::vector<std::string> Lines() const;
    // Whether any line written so far contains the text.
    bool Contains(std::string_view text) const;
};
