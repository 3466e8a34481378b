#include <benchmark/benchmark.h>

#include "Scenes.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"

namespace {
// An engine with the systems of a frame's logic (input, interface events, physics contacts), without drawing.
struct LogicEngine {
    FakeClock clock;
    Engine engine{clock};
    InputSystem input;
    EventSystem events;
    Physics2D physics;
    LogicEngine() {
        engine.AddSystem(input);
        engine.AddSystem(events);
        engine.AddSystem(physics);
    }
    void Frame(double seconds) {
        clock.Advance(seconds);
        engine.Frame();
    }
};
}  // namespace

// One physics step of a tower-defence match at its peak (300 enemies, 100 shots, 20 tower ranges, all moving
// but the ranges): the hooks that move them and the contacts. Argument 1: the enemies queue on one lane.
static void BM_PhysicsStepOfDefencePeak(benchmark::State& state) {
    LogicEngine e;
    bench::DefenceField field(e.engine.root(), state.range(0) == 1);
    e.engine.StartScene();
    e.Frame(0.02);
    for (auto _ : state) e.Frame(0.02);
}
BENCHMARK(BM_PhysicsStepOfDefencePeak)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The plain reference: the same moves and overlap tests in flat loops.
static void BM_PhysicsStepPlainLoop(benchmark::State& state) {
    bench::PlainField field(state.range(0) == 1);
    for (auto _ : state) {
        field.Step();
        benchmark::DoNotOptimize(field.changes);
    }
}
BENCHMARK(BM_PhysicsStepPlainLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The logic of one frame of the castle with every menu built and hidden (2,400 hidden controls, 150 shown).
static void BM_CastleFrameLogic(benchmark::State& state) {
    LogicEngine e;
    bench::Castle castle(e.engine.root());
    e.engine.StartScene();
    e.Frame(1.0 / 60);
    for (auto _ : state) e.Frame(1.0 / 60);
}
BENCHMARK(BM_CastleFrameLogic)->Unit(benchmark::kMicrosecond);

// The plain reference: the frame hooks of the shown screen called from a flat list.
static void BM_CastleFramePlainLoop(benchmark::State& state) {
    std::vector<bench::MenuTimer> timers(bench::Castle::screenControls / 20 + 1);
    std::vector<Component*> hooks;
    for (auto& t : timers) hooks.push_back(&t);
    for (auto _ : state) {
        for (Component* c : hooks) c->OnFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CastleFramePlainLoop)->Unit(benchmark::kMicrosecond);
