#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "BackendTestServer.h"
#include "platform/AsyncTask.h"
#include "platform/BackendClient.h"
#include "platform/Device.h"
#include "support/GameTest.h"

// The game on a network, with the real service on loopback and clients of it.
class LoopbackGameTest : public GameTest {
protected:
    LoopbackGameTest() { Device::SetReachability(Device::Reachability::ViaLocalAreaNetwork); }
    ~LoopbackGameTest() override { Device::Reset(); }

    std::unique_ptr<BackendClient> NewClient() {
        BackendSettings s;
        s.url = server->Url();
        return std::make_unique<BackendClient>(s);
    }
    // Runs frames, letting the service answer between them, until the condition holds (at most 20 s of wall
    // time); false when it never did.
    bool RunUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The task's result; the test fails when it does not complete or fails.
    template <class T>
    T Await(AsyncTask<T> task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        EXPECT_FALSE(task.IsFaulted()) << task.ErrorMessage();
        return task.Result();
    }

    std::unique_ptr<BackendTestServer> server = std::make_unique<BackendTestServer>();
};
