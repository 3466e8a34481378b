/*
 * Carries requests to the service over HTTP and reduces each outcome to a reply whose code is 0 on
 * success. Send queues a job, a worker thread takes it and performs it, and the reply callback is
 * posted to the main thread. The queue and the stopping flag are shared between threads and
 * guarded by the mutex, while each worker owns its HTTP client. PerformNow skips the queue and
 * blocks the calling thread.
 */
#include "platform/BackendHttp.h"

#include <httplib.h>

#include <chrono>
#include <memory>

#include "platform/BackendErrorCode.h"
#include "platform/MainThread.h"

namespace {
// Fractions of a second survive the conversion: 0.3 becomes 300000 microseconds.
std::chrono::microseconds Micros(double seconds) {
    return std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6));
}

// The code of an answer without the service's own: by its HTTP status.
int CodeOfStatus(int status) {
    // The two specific statuses come first; then, for example, 503 gives InternalServerError and
    // 403 falls through to OtherCause.
    if (status == 413) return BackendErrorCode::ObjectTooLarge;
    if (status == 404) return BackendErrorCode::ObjectNotFound;
    if (status >= 500) return BackendErrorCode::InternalServerError;
    return BackendErrorCode::OtherCause;
}

// A client of the address with kept-alive connections, no waiting for delayed acknowledgements and
// certificates checked over TLS; none when the address is not one.
std::unique_ptr<httplib::Client> Connect(const std::string& url) {
    std::unique_ptr<httplib::Client> client;
    try {
        // A malformed address can show up either as an exception here or as an invalid client
        // below; both end as null.
        client = std::make_unique<httplib::Client>(url);
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!client->is_valid()) return nullptr;
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->enable_server_certificate_verification(true);
    return client;
}

BackendReply InvalidAddress(const std::string& url) {
    return {BackendErrorCode::ConnectionFailed, "bad service address " + url, nullptr};
}

BackendReply Perform(httplib::Client& client, const BackendRequest& request, double connectTimeout,
                     double readTimeout) {
    // A request's own positive timeout replaces all three limits. They apply separately to
    // connecting, reading and writing, so a request with 0.5 can take longer than half a second in
    // total. They are set anew for each request because a worker reuses its client.
    double timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : 0;
    client.set_connection_timeout(Micros(timeout > 0 ? timeout : connectTimeout));
    client.set_read_timeout(Micros(timeout > 0 ? timeout : readTimeout));
    client.set_write_timeout(Micros(timeout > 0 ? timeout : readTimeout));
    httplib::Headers headers;
    if (!request.sessionToken.empty()) headers.emplace("X-Session-Token", request.sessionToken);
    std::string body;
    try {
        if (!request.body.is_null()) body = request.body.dump();
    } catch (const nlohmann::json::type_error&) {
        // JSON carries only UTF-8: a text of other bytes fails its request, never the program.
        return {BackendErrorCode::ValidationError, "a text to send is not valid UTF-8", nullptr};
    }
    // GET and DELETE send no body, and any method other than these two goes out as a POST.
    httplib::Result result = request.method == "GET"      ? client.Get(request.path.c_str(), headers)
                             : request.method == "DELETE" ? client.Delete(request.path.c_str(), headers)
                                                          : client.Post(request.path.c_str(), headers, body,
                                                                        "application/json");
    if (!result) return {BackendErrorCode::ConnectionFailed, "the service cannot be reached (" +
                                                                 httplib::to_string(result.error()) + ")", nullptr};
    BackendReply reply;
    // Parsing with exceptions off yields a discarded value for text that is not JSON, which the
    // branches below test for.
    nlohmann::json parsed = nlohmann::json::parse(result->body, nullptr, false);
    if (result->status == 200 && !parsed.is_discarded()) {
        reply.body = std::move(parsed);
        return reply;
    }
    // The service's own integer code takes precedence over the HTTP status. Without one, a 200
    // whose body is not JSON gives InvalidJson, and other statuses are mapped by CodeOfStatus.
    if (!parsed.is_discarded() && parsed.is_object() && parsed.contains("code") && parsed["code"].is_number_integer()) {
        reply.code = parsed["code"].get<int>();
        reply.message = parsed.value("error", std::string());
    } else {
        reply.code = result->status == 200 ? BackendErrorCode::InvalidJson : CodeOfStatus(result->status);
        reply.message = "the service answered HTTP " + std::to_string(result->status);
    }
    return reply;
}
}  // namespace

BackendReply PerformNow(const std::string& baseUrl, const BackendRequest& request) {
    auto client = Connect(baseUrl);
    if (!client) return InvalidAddress(baseUrl);
    return Perform(*client, request, 3.0, 15.0);
}

BackendHttp::BackendHttp(std::string baseUrl, int workers, double connectTimeoutSeconds, double readTimeoutSeconds)
    : baseUrl(std::move(baseUrl)), connectTimeout(connectTimeoutSeconds), readTimeout(readTimeoutSeconds) {
    // At least one worker runs even when workers is 0 or negative; otherwise queued requests would
    // never be taken.
    for (int i = 0; i < std::max(1, workers); ++i) threads.emplace_back([this] { Work(); });
}

BackendHttp::~BackendHttp() {
    {
        std::lock_guard lock(mutex);
        // Set under the lock so that a worker between testing the condition and going to sleep
        // cannot miss the wake-up, which would leave join waiting forever.
        stopping = true;
    }
    wake.notify_all();
    for (auto& t : threads) t.join();
}

void BackendHttp::Send(BackendRequest request, std::function<void(const BackendReply&)> onReply) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back({std::move(request), std::move(onReply)});
    }
    wake.notify_one();
}

void BackendHttp::Work() {
    // One client per worker lets its connection be reused from job to job without sharing it
    // between threads. With a bad address the worker still runs and answers each job with
    // ConnectionFailed.
    auto client = Connect(baseUrl);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            // Stopping is tested before the queue, so jobs still waiting are dropped without a
            // callback; the destructor waits only for requests already under way.
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        BackendReply reply;
        if (!client) reply = InvalidAddress(baseUrl);
        else reply = Perform(*client, job.request, connectTimeout, readTimeout);
        // The callback is moved along with the reply and called on the main thread, so game state
        // is not touched from a worker.
        MainThread::Post([onReply = std::move(job.onReply), reply = std::move(reply)] { onReply(reply); });
    }
}
