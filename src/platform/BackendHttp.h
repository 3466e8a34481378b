#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

// One request to the backend service.
struct BackendRequest {
    BackendRequest(std::string method, std::string path, nlohmann::json body = nullptr, double timeoutSeconds = 0)
        : method(std::move(method)), path(std::move(path)), body(std::move(body)), timeoutSeconds(timeoutSeconds) {}
    std::string method;  // "GET", "POST" or "DELETE"
    std::string path;
    nlohmann::json body;
    std::string sessionToken;   // sent in a header, never in the path
    double timeoutSeconds = 0;  // 0: the pool's own timeouts
};

// The service's answer: code 0 and the body, or the service's error code and message.
struct BackendReply {
    int code = 0;
    std::string message;
    nlohmann::json body;
};

// Worker threads that send requests to the service; each answer is handed to the main thread
// (MainThread::Post), so the callbacks run in the frame loop.
class BackendHttp {
public:
    BackendHttp(std::string baseUrl, int workers, double connectTimeoutSeconds, double readTimeoutSeconds);
    ~BackendHttp();
    BackendHttp(const BackendHttp&) = delete;
    BackendHttp& operator=(const BackendHttp&) = delete;

    // Queues a request; onReply runs on the main thread with its answer.
    void Send(BackendRequest request, std::function<void(const BackendReply&)> onReply);

private:
    struct Job {
        BackendRequest request{"GET", "/"};
        std::function<void(const BackendReply&)> onReply;
    };
    void Work();

    std::string baseUrl;
    double connectTimeout, readTimeout;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::vector<std::thread> threads;
};
