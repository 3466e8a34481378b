#pragma once
#include <cstdint>

// Game and real time of the running frame loop. Game time is scaled by `timeScale`; real time never is.
class Time {
public:
    // Seconds of game time the current frame (or, inside a physics step, the step) covers.
    static float deltaTime();
    // Real seconds the current frame covers.
    static float unscaledDeltaTime();
    // A smoothed deltaTime, steadier for on-screen timers.
    static float smoothDeltaTime();
    // Game seconds since the loop started.
    static double time();
    // Real seconds since the loop started.
    static double realtimeSinceStartup();
    // The number of frames begun so far.
    static int64_t frameCount();
    // Seconds of game time per physics step.
    static constexpr float fixedDeltaTime = 0.02f;

    // How fast game time runs against real time (0 pauses it).
    static float timeScale();
    static void SetTimeScale(float scale);
};
