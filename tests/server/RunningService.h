#pragma once
#include <memory>

#include "BackendTestServer.h"
#include "platform/BackendClient.h"
#include "support/ScopedEnvironment.h"

// The real service on loopback, up before the game's client is made, which it points at.
struct RunningService {
    std::unique_ptr<BackendTestServer> server = std::make_unique<BackendTestServer>();
    ScopedEnvironment url{BackendSettings::urlVariable, server->Url()};
};
