/*
 * Reads the clock values from the engine's time state, with a fixed answer for each while no
 * engine exists.
 */
#include "platform/Time.h"

#include "platform/Engine.h"

namespace {
const Engine::TimeState* state() { return Engine::Exists() ? &Engine::Get().time() : nullptr; }
}

float Time::deltaTime() {
    auto* t = state();
    if (!t) return 0.f;
    // Code called from a physics step gets the step's length here, not the frame's.
    return t->inPhysicsStep ? fixedDeltaTime : t->deltaTime;
}
float Time::unscaledDeltaTime() { return state() ? state()->unscaledDeltaTime : 0.f; }
float Time::smoothDeltaTime() { return state() ? state()->smoothDeltaTime : 0.f; }
double Time::time() { return state() ? state()->gameTime : 0.0; }
double Time::realtimeSinceStartup() { return state() ? state()->realTime : 0.0; }
int64_t Time::frameCount() { return state() ? state()->frameCount : 0; }
// Without an engine the scale is 1, normal speed, not 0, which would mean paused.
float Time::timeScale() { return state() ? state()->timeScale : 1.f; }
void Time::SetTimeScale(float scale) {
    if (Engine::Exists()) Engine::Get().SetTimeScale(scale);
}
