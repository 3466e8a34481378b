#pragma once
#include <string>

// Writes one stamped line to the service's log (standard error). The line is stamped now but formatted and
// written by the log's own thread, so that a request never waits for the log.
void LogLine(std::string line);
// Returns once every line logged before has been written.
void FlushLog();
