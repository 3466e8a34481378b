#include <benchmark/benchmark.h>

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

}  // namespace

// One frame of a scene with 10,000 objects with a frame hook and 1,000 running routines.
static void BM_FrameOfBusyScene(benchmark::State& state) {
    FakeClock clock;
    Engine engine(clock);
    for (int i = 0; i < 10000; ++i) engine.root().CreateChild("Object").AddComponent<Spinner>();
    engine.StartScene();
    for (int i = 0; i < 1000; ++i) {
        auto* spinner = engine.root().child(i).GetComponent<Spinner>();
        spinner->StartRoutine(spinner->Wander());
    }
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        engine.Frame();
    }
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMicrosecond);
