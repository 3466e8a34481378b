#include "platform/BackendHttp.h"

#include <httplib.h>

#include <chrono>

#include "platform/BackendErrorCode.h"
#include "platform/MainThread.h"

namespace {
std::chrono::microseconds Micros(double seconds) {
    return std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6));
}

// The code of an answer without the service's own: by its HTTP status.
int CodeOfStatus(int status) {
    if (status == 413) return BackendErrorCode::ObjectTooLarge;
    if (status == 404) return BackendErrorCode::ObjectNotFound;
    if (status >= 500) return BackendErrorCode::InternalServerError;
    return BackendErrorCode::OtherCause;
}

BackendReply Perform(httplib::Client& client, const BackendRequest& request, double connectTimeout,
                     double readTimeout) {
    double timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : 0;
    client.set_connection_timeout(Micros(timeout > 0 ? timeout : connectTimeout));
    client.set_read_timeout(Micros(timeout > 0 ? timeout : readTimeout));
    client.set_write_timeout(Micros(timeout > 0 ? timeout : readTimeout));
    httplib::Headers headers;
    if (!request.sessionToken.empty()) headers.emplace("X-Session-Token", request.sessionToken);
    std::string body = request.body.is_null() ? std::string() : request.body.dump();
    httplib::Result result = request.method == "GET"      ? client.Get(request.path.c_str(), headers)
                             : request.method == "DELETE" ? client.Delete(request.path.c_str(), headers)
                                                          : client.Post(request.path.c_str(), headers, body,
                                                                        "application/json");
    if (!result) return {BackendErrorCode::ConnectionFailed, "the service cannot be reached (" +
                                                                 httplib::to_string(result.error()) + ")", nullptr};
    BackendReply reply;
    nlohmann::json parsed = nlohmann::json::parse(result->body, nullptr, false);
    if (result->status == 200 && !parsed.is_discarded()) {
        reply.body = std::move(parsed);
        return reply;
    }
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

BackendHttp::BackendHttp(std::string baseUrl, int workers, double connectTimeoutSeconds, double readTimeoutSeconds)
    : baseUrl(std::move(baseUrl)), connectTimeout(connectTimeoutSeconds), readTimeout(readTimeoutSeconds) {
    for (int i = 0; i < std::max(1, workers); ++i) threads.emplace_back([this] { Work(); });
}

BackendHttp::~BackendHttp() {
    {
        std::lock_guard lock(mutex);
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
    httplib::Client client(baseUrl);
    client.set_keep_alive(true);
    client.enable_server_certificate_verification(true);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        BackendReply reply;
        if (!client.is_valid()) reply = {BackendErrorCode::ConnectionFailed, "bad service address " + baseUrl, nullptr};
        else reply = Perform(client, job.request, connectTimeout, readTimeout);
        MainThread::Post([onReply = std::move(job.onReply), reply = std::move(reply)] { onReply(reply); });
    }
}
