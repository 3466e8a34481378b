#include <benchmark/benchmark.h>

#include <string>

#include "Scenes.h"
#include "platform/Engine.h"
#include "platform/Platform.h"

namespace {
constexpr int labelCount = 200, floatingCount = 120;

// Damage numbers that rise from where a hit landed and show a new number as they go.
class FloatingText : public Component {
public:
    int value = 0;
    void OnFrame() override {
        Text* text = GetComponent<Text>();
        text->text = std::to_string(++value % 1000);
        Vec3 p = object().localPosition();
        p.y = p.y > 400.f ? -400.f : p.y + 1.f;
        object().SetLocalPosition(p);
    }
};

}  // namespace

// A whole frame of a defence match at its peak, drawn: the field's 420 moving areas, the castle with all its
// menus built and hidden, 200 changing labels and 120 floating damage numbers.
static void BM_DefenceFrame(benchmark::State& state) {
    FakeClock clock;
    Engine engine(clock);
    Platform platform(engine, bench::Offscreen());
    bench::DefenceField field(engine.root());
    bench::Castle castle(engine.root());
    castle.canvas->SetShown(false);  // the castle waits, built, behind the match
    bench::Labels labels(engine.root(), labelCount, "Labels");
    bench::Labels floating(engine.root(), floatingCount, "Floating");
    for (size_t i = 0; i < floating.texts.size(); ++i)
        floating.texts[i]->object().AddComponent<FloatingText>().value = static_cast<int>(i) * 37;
    engine.StartScene();
    int frame = 0;
    for (auto _ : state) {
        labels.Change(++frame);
        clock.Advance(1.0 / 60);
        engine.Frame();
    }
}
BENCHMARK(BM_DefenceFrame)->Unit(benchmark::kMicrosecond);

// The plain reference: the field's step in flat loops and the 320 changing texts drawn with bare SDL_ttf.
static void BM_DefenceFramePlain(benchmark::State& state) {
    bench::BareTexts bare;
    bench::PlainField field;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 6) field.Step();  // five physics steps in six frames of 1/60 s
        bare.Draw(frame, labelCount + floatingCount);
        benchmark::DoNotOptimize(field.changes);
    }
}
BENCHMARK(BM_DefenceFramePlain)->Unit(benchmark::kMicrosecond);
