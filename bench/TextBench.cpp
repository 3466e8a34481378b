#include <benchmark/benchmark.h>

#include "Scenes.h"
#include "platform/Display.h"
#include "platform/Engine.h"
#include "platform/Platform.h"

namespace {
constexpr int labelCount = 200;

}  // namespace

// 200 labels on the off-screen picture of a phone-sized screen.
struct LabelScreen {
    FakeClock clock;
    Engine engine{clock};
    Platform platform{engine, bench::Offscreen()};
    bench::Labels labels{engine.root(), labelCount, "Labels"};
    LabelScreen() { engine.StartScene(); }
    void Draw() { platform.display().Draw(engine.root()); }
};

// Drawing 200 labels whose texts all change every frame.
static void BM_ChangingLabels(benchmark::State& state) {
    LabelScreen screen;
    int frame = 0;
    for (auto _ : state) {
        screen.labels.Change(++frame);
        screen.Draw();
    }
}
BENCHMARK(BM_ChangingLabels)->Unit(benchmark::kMicrosecond);

// The plain reference: the same number of changing texts drawn with bare SDL_ttf, a texture each.
static void BM_ChangingLabelsBareSdlTtf(benchmark::State& state) {
    bench::BareTexts bare;
    int frame = 0;
    for (auto _ : state) bare.Draw(++frame, labelCount);
}
BENCHMARK(BM_ChangingLabelsBareSdlTtf)->Unit(benchmark::kMicrosecond);

// The same 200 labels drawn again unchanged: what drawing them costs beside making their pictures.
static void BM_UnchangedLabels(benchmark::State& state) {
    LabelScreen screen;
    screen.labels.Change(1);
    for (auto _ : state) screen.Draw();
}
BENCHMARK(BM_UnchangedLabels)->Unit(benchmark::kMicrosecond);
