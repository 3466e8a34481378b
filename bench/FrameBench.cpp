#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "platform/Engine.h"

namespace {

class Spinner : public Component {
public:
    float angle = 0.f;
    void OnFrame() override { angle += 1.f; }
    Routine Wander() {
        for (;;) {
            object().Translate({0.1f, 0.f, 0.f});
            co_await Wait::NextFrame();
        }
    }
};

// The reference: the same work as bare virtual calls and bare C++20 coroutines resumed once a frame.
struct BareHook {
    virtual ~BareHook() = default;
    virtual void OnFrame() = 0;
};
struct BareSpinner : BareHook {
    float angle = 0.f;
    void OnFrame() override { angle += 1.f; }
};
struct BareRoutine {
    struct promise_type {
        BareRoutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};
BareRoutine BareWander(float* x) {
    for (;;) {
        *x += 0.1f;
        co_await std::suspend_always{};
    }
}

// A started scene of 10,000 objects below the root, each with a frame hook.
struct HookScene {
    FakeClock clock;
    Engine engine{clock};
    std::vector<Spinner*> spinners;

    HookScene() {
        for (int i = 0; i < 10000; ++i)
            spinners.push_back(&engine.root().CreateChild("Object").AddComponent<Spinner>());
        engine.StartScene();
    }
    // Fails the benchmark unless every hook ran at every iteration.
    void ClaimEveryHookRan(benchmark::State& state) const {
        if (spinners.back()->angle < static_cast<float>(state.iterations()))
            state.SkipWithError("the scene did not reach its claim: every hook ran every frame");
    }
};

}  // namespace

// The bare reference of the busy scene's frame: 10,000 virtual calls and 1,000 coroutine resumptions.
static void BM_FrameBareReference(benchmark::State& state) {
    std::vector<std::unique_ptr<BareHook>> hooks;
    for (int i = 0; i < 10000; ++i) hooks.push_back(std::make_unique<BareSpinner>());
    std::vector<float> positions(1000);
    std::vector<BareRoutine> routines;
    for (float& x : positions) routines.push_back(BareWander(&x));
    for (auto _ : state) {
        for (const auto& hook : hooks) hook->OnFrame();
        for (const BareRoutine& routine : routines) routine.handle.resume();
        benchmark::DoNotOptimize(positions.data());
    }
    for (const BareRoutine& routine : routines) routine.handle.destroy();
}
BENCHMARK(BM_FrameBareReference)->Unit(benchmark::kMicrosecond);

// One frame of a scene with 10,000 objects with a frame hook and 1,000 running routines.
static void BM_FrameOfBusyScene(benchmark::State& state) {
    HookScene scene;
    Engine& engine = scene.engine;
    for (int i = 0; i < 1000; ++i) scene.spinners[i]->StartRoutine(scene.spinners[i]->Wander());
    const float before = engine.root().child(0).position().x;
    for (auto _ : state) {
        scene.clock.Advance(1.0 / 60);
        engine.Frame();
    }
    // Every routine moved its object once a frame, and every hook ran.
    const double moves = (engine.root().child(999).position().x - before) / 0.1;
    state.counters["routines"] = static_cast<double>(engine.routines().RunningCount());
    if (engine.routines().RunningCount() != 1000 || moves < static_cast<double>(state.iterations()) * 0.99)
        state.SkipWithError("the scene did not reach its claim: 1,000 routines moving their objects every frame");
    scene.ClaimEveryHookRan(state);
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMicrosecond);

// The scene's 10,000 frame hooks alone, walked by the engine's frame.
static void BM_FrameHooksOfScene(benchmark::State& state) {
    HookScene scene;
    for (auto _ : state) {
        scene.clock.Advance(1.0 / 60);
        scene.engine.Frame();
    }
    scene.ClaimEveryHookRan(state);
}
BENCHMARK(BM_FrameHooksOfScene)->Unit(benchmark::kMicrosecond);

// Its reference: the same components, where they lie in memory, called from a flat array of pointers with one
// enabled check.
static void BM_FrameHooksFlatReference(benchmark::State& state) {
    HookScene scene;
    const std::vector<Component*> hooks(scene.spinners.begin(), scene.spinners.end());
    for (auto _ : state)
        for (Component* hook : hooks)
            if (hook->enabled()) hook->OnFrame();
    scene.ClaimEveryHookRan(state);
}
BENCHMARK(BM_FrameHooksFlatReference)->Unit(benchmark::kMicrosecond);
