#pragma once
// Crowded scenes the engine benchmarks share: a tower-defence match at its peak, the castle with every menu
// built, and changing labels.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Collider2D.h"
#include "platform/Image.h"
#include "platform/Platform.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"

namespace bench {

// The engine layer drawing into an off-screen picture of the phone-sized screen, without sound.
inline PlatformOptions Offscreen() {
    PlatformOptions options;
    options.audio = false;
    return options;
}

constexpr float fieldWidth = 540.f, fieldHeight = 960.f;
constexpr int enemyLayer = 1, shotLayer = 2, rangeLayer = 3;

// Moves its object each physics step, wrapping round the field.
class Mover : public Component {
public:
    Vec2 velocity;
    void OnPhysicsStep() override {
        Vec3 p = object().position();
        p.x += velocity.x * 0.02f;
        p.y += velocity.y * 0.02f;
        if (p.x < 0.f) p.x += fieldWidth;
        if (p.x >= fieldWidth) p.x -= fieldWidth;
        if (p.y < 0.f) p.y += fieldHeight;
        if (p.y >= fieldHeight) p.y -= fieldHeight;
        object().SetPosition(p);
    }
};

// Counts what it meets, as enemies, shots and tower ranges do.
class Hits : public Component {
public:
    int touching = 0, met = 0;
    void OnContactEnter(SceneObject&) override {
        ++touching;
        ++met;
    }
    void OnContactExit(SceneObject&) override { --touching; }
};

// A match at its peak: 300 enemies walking down lanes, 100 shots flying, 20 tower ranges. With `oneLane` the
// enemies queue on a single lane, touching each other all along it (which nothing listens for).
struct DefenceField {
    static constexpr int enemies = 300, shots = 100, towers = 20;

    DefenceField(SceneObject& root, bool oneLane = false) {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(0.f, 1.f);
        SceneObject& field = root.CreateChild("Field");
        const int lanes = oneLane ? 1 : 5;
        for (int i = 0; i < enemies; ++i) {
            const int lane = i % lanes, place = i / lanes;
            SceneObject& e = field.CreateChild("Enemy");
            e.tag = "Enemy";
            e.SetPosition({fieldWidth * (lane + 0.5f) / lanes, fieldHeight * place / (enemies / lanes), 0.f});
            Area<CircleCollider2D>(e, 7.f, enemyLayer, 1u << shotLayer | 1u << rangeLayer);
            e.AddComponent<Mover>().velocity = {0.f, -30.f};
        }
        for (int i = 0; i < shots; ++i) {
            SceneObject& s = field.CreateChild("Shot");
            s.SetPosition({fieldWidth * unit(random), fieldHeight * unit(random), 0.f});
            Area<CircleCollider2D>(s, 3.f, shotLayer, 1u << enemyLayer);
            const float angle = 6.2831853f * unit(random);
            s.AddComponent<Mover>().velocity = {200.f * std::cos(angle), 200.f * std::sin(angle)};
        }
        for (int i = 0; i < towers; ++i) {
            SceneObject& t = field.CreateChild("TowerRange");
            t.SetPosition({fieldWidth * (i % 4 + 0.5f) / 4.f, fieldHeight * (i / 4 + 0.5f) / 5.f, 0.f});
            Area<CircleCollider2D>(t, 90.f, rangeLayer, 1u << enemyLayer);
        }
    }

    template <class Shape>
    static void Area(SceneObject& o, float radius, int layer, uint32_t touches) {
        auto& c = o.AddComponent<Shape>(radius);
        c.layer = layer;
        c.touches = touches;
        o.AddComponent<Hits>();
    }
};

// Ticks down a timer every frame, as a few of a menu's parts do (badges, timers, sparkles).
class MenuTimer : public Component {
public:
    float left = 1000.f;
    void OnFrame() override { left -= 0.016f; }
};

// Interface controls under a parent: an image, a text or a button, one in twenty with a timer.
inline void AddControls(SceneObject& parent, int count, std::vector<Text*>* texts = nullptr) {
    for (int i = 0; i < count; ++i) {
        SceneObject& c = parent.CreateChild("Control" + std::to_string(i));
        auto& rect = c.AddComponent<UiRect>();
        rect.sizeDelta = {120.f, 24.f};
        rect.SetAnchoredPosition({static_cast<float>(i % 4 * 125 - 190), static_cast<float>(i / 4 * 26 - 400)});
        switch (i % 3) {
            case 0: c.AddComponent<Image>(); break;
            case 1: {
                auto& t = c.AddComponent<Text>("Label " + std::to_string(i), 16);
                if (texts) texts->push_back(&t);
                break;
            }
            default: c.AddComponent<Image>(); c.AddComponent<Button>(); break;
        }
        if (i % 20 == 0) c.AddComponent<MenuTimer>();
    }
}

// The castle: a shown main screen of 150 controls and 40 menus of 60 controls each, built and hidden.
struct Castle {
    static constexpr int menus = 40, menuControls = 60, screenControls = 150;
    SceneObject* canvas = nullptr;

    explicit Castle(SceneObject& root) {
        canvas = &root.CreateChild("CastleCanvas");
        canvas->AddComponent<UiCanvas>();
        AddControls(canvas->CreateChild("MainScreen"), screenControls);
        for (int m = 0; m < menus; ++m) {
            SceneObject& menu = canvas->CreateChild("Menu" + std::to_string(m));
            menu.AddComponent<UiRect>();
            AddControls(menu, menuControls);
            menu.SetShown(false);
        }
    }
};

// Labels whose text changes every frame (counters, timers, damage numbers).
struct Labels {
    std::vector<Text*> texts;
    Labels(SceneObject& root, int count, const char* name) {
        SceneObject& canvas = root.CreateChild(name);
        canvas.AddComponent<UiCanvas>();
        for (int i = 0; i < count; ++i) {
            SceneObject& o = canvas.CreateChild("Label");
            auto& rect = o.AddComponent<UiRect>();
            rect.sizeDelta = {100.f, 20.f};
            rect.SetAnchoredPosition({static_cast<float>(i % 5 * 100 - 200), static_cast<float>(i / 5 * 22 - 440)});
            texts.push_back(&o.AddComponent<Text>("0", 16));
        }
    }
    // New texts for a frame, each different from the last.
    void Change(int frame) {
        for (size_t i = 0; i < texts.size(); ++i) texts[i]->text = std::to_string(frame * 7 + static_cast<int>(i) * 13);
    }
};

// The plain reference of a physics step of the field: flat arrays, the same moves, and the same overlap tests of
// every pair whose layers touch, with contacts kept in a flat table.
struct PlainField {
    std::vector<AreaShape> enemies, others;  // others: shots, then tower ranges
    std::vector<Vec2> enemyVelocity, shotVelocity;
    std::vector<uint8_t> touching;
    int changes = 0;

    explicit PlainField(bool oneLane = false) {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(0.f, 1.f);
        const int lanes = oneLane ? 1 : 5;
        for (int i = 0; i < DefenceField::enemies; ++i) {
            const int lane = i % lanes, place = i / lanes;
            enemies.push_back(Circle({fieldWidth * (lane + 0.5f) / lanes,
                                      fieldHeight * place / (DefenceField::enemies / lanes)}, 7.f));
            enemyVelocity.push_back({0.f, -30.f});
        }
        for (int i = 0; i < DefenceField::shots; ++i) {
            others.push_back(Circle({fieldWidth * unit(random), fieldHeight * unit(random)}, 3.f));
            const float angle = 6.2831853f * unit(random);
            shotVelocity.push_back({200.f * std::cos(angle), 200.f * std::sin(angle)});
        }
        for (int i = 0; i < DefenceField::towers; ++i)
            others.push_back(Circle({fieldWidth * (i % 4 + 0.5f) / 4.f, fieldHeight * (i / 4 + 0.5f) / 5.f}, 90.f));
        touching.assign(enemies.size() * others.size(), 0);
    }

    static AreaShape Circle(Vec2 centre, float radius) {
        return {{centre.x - radius, centre.y - radius, 2.f * radius, 2.f * radius}, true, centre, radius};
    }
    static void Move(AreaShape& s, Vec2 velocity) {
        Vec2 c{s.centre.x + velocity.x * 0.02f, s.centre.y + velocity.y * 0.02f};
        if (c.x < 0.f) c.x += fieldWidth;
        if (c.x >= fieldWidth) c.x -= fieldWidth;
        if (c.y < 0.f) c.y += fieldHeight;
        if (c.y >= fieldHeight) c.y -= fieldHeight;
        s = Circle(c, s.radius);
    }

    void Step() {
        for (size_t i = 0; i < enemies.size(); ++i) Move(enemies[i], enemyVelocity[i]);
        for (size_t i = 0; i < shotVelocity.size(); ++i) Move(others[i], shotVelocity[i]);
        for (size_t e = 0; e < enemies.size(); ++e)
            for (size_t o = 0; o < others.size(); ++o) {
                const uint8_t now = enemies[e].box.Overlaps(others[o].box) && enemies[e].Overlaps(others[o]);
                uint8_t& was = touching[e * others.size() + o];
                changes += now != was;
                was = now;
            }
    }
};

// The plain reference of drawing changing texts: bare SDL_ttf on a software renderer of the same screen, each
// text rendered, made a texture, copied and freed.
class BareTexts {
public:
    BareTexts() {
        if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
        font = TTF_OpenFont(LUMINO_FONT_PATH, 16);
        if (!font) throw std::runtime_error(TTF_GetError());
        screen = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(fieldWidth), static_cast<int>(fieldHeight), 32,
                                                SDL_PIXELFORMAT_RGBA8888);
        renderer = SDL_CreateSoftwareRenderer(screen);
    }
    ~BareTexts() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(screen);
        TTF_CloseFont(font);
        TTF_Quit();
    }
    BareTexts(const BareTexts&) = delete;
    BareTexts& operator=(const BareTexts&) = delete;

    // A frame of `count` texts, each different from the frame before.
    void Draw(int frame, int count) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < count; ++i) {
            const std::string text = std::to_string(frame * 7 + i * 13);
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
            SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
            const SDL_Rect dst{i % 5 * 100 + 20, i / 5 * 14 % 900 + 20, s->w, s->h};
            SDL_RenderCopy(renderer, t, nullptr, &dst);
            SDL_DestroyTexture(t);
            SDL_FreeSurface(s);
        }
        SDL_RenderFlush(renderer);
    }

private:
    TTF_Font* font = nullptr;
    SDL_Surface* screen = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace bench
