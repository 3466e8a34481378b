#pragma once
#include <chrono>
#include <stdexcept>
#include <thread>

#include "BackendTestServer.h"
#include "platform/AsyncTask.h"
#include "platform/BackendClient.h"
#include "support/EngineTest.h"

// A running engine and a real service; clients talk to it over loopback.
class BackendClientTest : public EngineTest {
protected:
    // A client of the test server, with a session kept in memory.
    std::unique_ptr<BackendClient> NewClient(std::unique_ptr<BackendSessionKeeper> keeper = nullptr) {
        BackendSettings s;
        s.url = server.Url();
        return std::make_unique<BackendClient>(s, keeper ? std::move(keeper) : std::make_unique<MemorySessionKeeper>());
    }

    // Runs frames until the task completes (at most ten seconds of wall time); false when it did not.
    template <class T>
    bool Await(const AsyncTask<T>& task) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < until) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.IsCompleted();
    }

    // Signs up and logs in a new account on the client; fails the test when it cannot.
    BackendUser SignUp(BackendClient& client, const std::string& name, const std::string& password = "secret1") {
        auto task = client.SignUpAsync(name, password);
        if (!Await(task) || task.IsFaulted()) throw std::runtime_error("sign-up failed: " + task.ErrorMessage());
        return task.Result();
    }

    BackendTestServer server;
};
