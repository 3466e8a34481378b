#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/AsyncTask.h"
#include "platform/BackendErrorCode.h"
#include "platform/BackendHttp.h"

// What the client's objects share: the worker pool and the session token. Main thread only.
struct BackendConnection {
    BackendConnection(std::string url, int workers, double connectTimeout, double readTimeout)
        : http(std::move(url), workers, connectTimeout, readTimeout) {}
    BackendHttp http;
    std::string sessionToken;
};

// Sends a request and completes the task on the main thread: with convert(body) on success, else with the
// service's code. With the client gone the task fails at once.
template <class T>
void SendForTask(const std::weak_ptr<BackendConnection>& weak, BackendRequest request, AsyncTask<T> task,
                 std::function<T(const nlohmann::json&)> convert) {
    auto connection = weak.lock();
    if (!connection) {
        task.Fail(BackendErrorCode::ConnectionFailed, "the backend client has closed");
        return;
    }
    request.sessionToken = connection->sessionToken;
    connection->http.Send(std::move(request), [task, convert = std::move(convert)](const BackendReply& reply) mutable {
        if (reply.code != 0) {
            task.Fail(reply.code, reply.message);
            return;
        }
        try {
            task.Complete(convert(reply.body));
        } catch (const std::exception& e) {
            task.Fail(BackendErrorCode::InvalidJson, std::string("unexpected answer: ") + e.what());
        }
    });
}
