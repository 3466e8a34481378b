/*
 * Takes log lines from many threads and writes them to standard error from one thread of its own.
 * LogLine queues a line under the mutex and wakes that thread, which takes the whole queue, writes
 * it unlocked and then adds to the count that FlushLog waits on.
 */
#include "ServiceLog.h"

#include <condition_variable>
#include <ctime>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

namespace {
// The lines still to be written and the thread that writes them, a batch at a time in one write.
class LogWriter {
public:
    LogWriter() : writer([this] { Run(); }) {}
    // At a clean stop every line logged is written before the process ends.
    ~LogWriter() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        writer.join();
    }

    void Add(std::string line) {
        {
            std::lock_guard lock(mutex);
            // The time is taken under the lock, so lines are queued in the order in which they are
            // stamped.
            queued.push_back({std::time(nullptr), std::move(line)});
        }
        wake.notify_one();
    }

    void Flush() {
        std::unique_lock lock(mutex);
        // With 10 lines written, 3 being written and 2 queued, this waits for 15; lines added
        // meanwhile do not prolong it.
        uint64_t wanted = added();
        drained.wait(lock, [&] { return written >= wanted; });
    }

private:
    struct Line {
        std::time_t at;
        std::string text;
    };

    uint64_t added() const { return written + writing + queued.size(); }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || !queued.empty(); });
            // Reached with an empty queue only when stopping, so lines still queued at the stop
            // are written first.
            if (queued.empty()) return;
            std::vector<Line> batch;
            // The swap empties the queue at once, so Add can go on while the batch is written.
            batch.swap(queued);
            writing = batch.size();
            lock.unlock();
            Write(batch);
            lock.lock();
            // Both counts change under one lock; otherwise added() could count the batch twice or
            // not at all.
            written += writing;
            writing = 0;
            drained.notify_all();
        }
    }

    static void Write(const std::vector<Line>& batch) {
        std::string text;
        for (const Line& line : batch) {
            char stamp[32];
            std::tm utc{};
            std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", gmtime_r(&line.at, &utc));
            text.append(stamp).append(" ").append(line.text).append("\n");
        }
        std::cerr.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    std::mutex mutex;
    std::condition_variable wake, drained;
    std::vector<Line> queued;
    uint64_t written = 0, writing = 0;
    bool stopping = false;
    std::thread writer;  // last: it starts once the rest is made
};

LogWriter& Writer() {
    static LogWriter writer;
    return writer;
}
}  // namespace

void LogLine(std::string line) { Writer().Add(std::move(line)); }

void FlushLog() { Writer().Flush(); }
