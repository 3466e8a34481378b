#include <benchmark/benchmark.h>
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "core/GenericWindow.h"
#include "core/Windows.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/EventSystem.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

// A whole frame of the battle, the story map and the castle drawn with SDL's software renderer (what players
// without an accelerated renderer, and the headless tests, get), at the phone's screen size and at twice it,
// each beside its reference: the same quads filled on a software renderer of that size without blending or
// scaling, timed in the same run.
namespace {

enum Screen { battle, map, castle };
const char* const screenNames[] = {"battle", "map", "castle"};

// A screen built as the program builds it, in an off-screen display of `scale` times the phone's size.
struct ShownScreen {
    ShownScreen(Screen screen, int scale) {
        PlatformOptions options;
        options.audio = false;
        options.width = 540 * scale;
        options.height = 960 * scale;
        platform = std::make_unique<Platform>(engine, options);
        scenes.Build(engine, *platform, screen == battle ? SceneKind::Battle : screen == map ? SceneKind::Walk
                                                                                             : SceneKind::Core);
        engine.StartScene();
        Frame();
        if (screen == castle) {
            // The splash holds still, so that the title never opens over the castle.
            const CoreScene& core = scenes.core()->scene();
            core.windows.at(static_cast<size_t>(WindowIndex(Windows::SplashWindow)))->SetEnabled(false);
            scenes.core()->Open(static_cast<int>(Windows::CastleWindow));
        }
        for (int i = 0; i < 120; ++i) Frame();  // the screen settles: openings, fades and first turns
    }

    void Frame() {
        clock.Advance(1.0 / 60.0);
        engine.Frame();
    }

    // The screen rectangles (SDL's, origin top left) of what a frame draws: world sprites and interface items.
    std::vector<SDL_Rect> Quads() {
        std::vector<SDL_Rect> quads;
        const int height = platform->display().height();
        const auto add = [&](float x0, float y0, float x1, float y1) {
            quads.push_back({static_cast<int>(x0), height - static_cast<int>(y1), static_cast<int>(x1 - x0),
                             static_cast<int>(y1 - y0)});
        };
        if (const Camera* camera = Camera::main(); camera && camera->IsActive())
            for (SpriteRenderer* r : engine.root().GetComponentsInChildren<SpriteRenderer>()) {
                if (!r->IsActive() || !r->sprite) continue;
                const Rect b = r->WorldBounds();
                const Vec3 p0 = camera->WorldToScreenPoint({b.x, b.y, 0.f});
                const Vec3 p1 = camera->WorldToScreenPoint({b.xMax(), b.yMax(), 0.f});
                add(p0.x, p0.y, p1.x, p1.y);
            }
        for (const UiItem& item : CollectUi(engine.root()))
            add(item.screenRect.x, item.screenRect.y, item.screenRect.xMax(), item.screenRect.yMax());
        return quads;
    }

    Scenes scenes;  // outlives the engine
    FakeClock clock;
    Engine engine{clock};
    std::unique_ptr<Platform> platform;
};

// Fails unless the screen shows a real frame's worth of quads; prints their number.
bool ClaimQuads(benchmark::State& state, size_t quads) {
    state.counters["quads"] = static_cast<double>(quads);
    if (quads >= 20) return true;
    state.SkipWithError(("the scene did not reach its claim: only " + std::to_string(quads) + " quads").c_str());
    return false;
}

// The whole frame of the screen as the game draws it.
void BM_DrawScreen(benchmark::State& state) {
    ShownScreen shown(static_cast<Screen>(state.range(0)), static_cast<int>(state.range(1)));
    state.SetLabel(screenNames[state.range(0)]);
    if (!ClaimQuads(state, shown.Quads().size())) return;
    Display& display = shown.platform->display();
    for (auto _ : state) display.Draw(shown.engine.root());
}

// The reference: the same quads filled without blending or scaling into a picture of the same size and format.
void BM_DrawScreenUnblendedReference(benchmark::State& state) {
    ShownScreen shown(static_cast<Screen>(state.range(0)), static_cast<int>(state.range(1)));
    state.SetLabel(screenNames[state.range(0)]);
    const std::vector<SDL_Rect> quads = shown.Quads();
    if (!ClaimQuads(state, quads.size())) return;
    Display& display = shown.platform->display();
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, display.width(), display.height(), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(picture);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 200, 120, 40, 255);
        for (const SDL_Rect& quad : quads) SDL_RenderFillRect(renderer, &quad);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(picture);
}

void Screens(benchmark::internal::Benchmark* b) {
    b->ArgNames({"screen", "scale"})->Unit(benchmark::kMillisecond);
    for (int scale : {1, 2})
        for (int screen : {battle, map, castle}) b->Args({screen, scale});
}
}  // namespace

BENCHMARK(BM_DrawScreen)->Apply(Screens);
BENCHMARK(BM_DrawScreenUnblendedReference)->Apply(Screens);
