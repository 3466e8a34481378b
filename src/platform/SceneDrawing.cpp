/*
 * Draws one frame through SDL: the background, then the sprites seen by the main camera, then the
 * interface on top. DrawScene runs these passes in that order, and the order of the calls alone
 * decides what covers what. The world pass sorts its sprites itself, while the interface pass
 * keeps the order in which CollectUi returns its items. Positions are worked out with y pointing
 * up and go through the backend's ToSdl just before drawing.
 */
#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/DisplayBackend.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

namespace {
// Clamps first, so values outside 0 to 1 cannot wrap round in the cast; adding 0.5 rounds to the
// nearest step, so 0.5 gives 128 and 1 gives 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

SDL_Color Bytes(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

void DrawWorld(Display::Backend& b, SceneObject& root, const Camera& camera) {
    std::vector<SpriteRenderer*> renderers;
    for (SpriteRenderer* r : root.GetComponentsInChildren<SpriteRenderer>())
        if (r->IsActive() && r->sprite && r->color.a > 0.f) renderers.push_back(r);
    // The sort must be stable: sprites with equal layer and order keep their tree order, so a
    // child is drawn over its parent.
    std::stable_sort(renderers.begin(), renderers.end(), [](const SpriteRenderer* x, const SpriteRenderer* y) {
        return x->sortingLayer != y->sortingLayer ? x->sortingLayer < y->sortingLayer
                                                  : x->sortingOrder < y->sortingOrder;
    });
    for (SpriteRenderer* r : renderers) {
        const Rect bounds = r->WorldBounds();
        const Vec3 p0 = camera.WorldToScreenPoint({bounds.x, bounds.y, 0.f});
        const Vec3 p1 = camera.WorldToScreenPoint({bounds.xMax(), bounds.yMax(), 0.f});
        const SDL_Rect dst = b.ToSdl({p0.x, p0.y, p1.x - p0.x, p1.y - p0.y});
        const Sprite& s = r->sprite;
        const SDL_Rect src{s.x, s.y, s.width, s.height};
        const Vec3 scale = r->object().lossyScale();
        int flip = SDL_FLIP_NONE;
        // A negative world scale mirrors the picture just as the flip flag does, so the two
        // together cancel out: flipX with scale.x -1 draws unflipped.
        if (r->flipX != (scale.x < 0.f)) flip |= SDL_FLIP_HORIZONTAL;
        if (r->flipY != (scale.y < 0.f)) flip |= SDL_FLIP_VERTICAL;
        // The pivot is a fraction measured from the bottom left, but SDL counts the turning point
        // down from the top of dst. With pivot.y 0.25 and dst.h 40 the point lies 30 pixels down.
        const SDL_Point centre{static_cast<int>(std::lround(s.pivot.x * dst.w)),
                               static_cast<int>(std::lround((1.f - s.pivot.y) * dst.h))};
        // The angle is negated because SDL turns clockwise for positive degrees while scene
        // rotation is counter-clockwise.
        b.DrawPicture(*s.picture, src, dst, Bytes(r->color), -r->object().rotation(), &centre,
                      static_cast<SDL_RendererFlip>(flip));
    }
}

// The part of an image's rectangle and of its sprite a fill leaves showing.
void ApplyFill(const Image& image, Rect& area, SDL_Rect& src) {
    if (image.type != Image::Type::Filled) return;
    // Area and src are cut by the same fraction, so the picture is cropped and not squeezed. With
    // fillAmount 0.25, fillOrigin 1, area.width 200 and src.w 64, the area moves right by 150 and
    // keeps 50, while src.x moves by 48 and keeps 16.
    const float f = std::clamp(image.fillAmount, 0.f, 1.f);
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        const int keep = static_cast<int>(std::lround(src.w * f));
        if (image.fillOrigin == 1) {
            area.x += area.width * (1.f - f);
            src.x += src.w - keep;
        }
        area.width *= f;
        src.w = keep;
    } else {
        // Area's y points up and src's y points down, so each origin moves only one of the two:
        // keeping the top raises area.y, keeping the bottom moves src.y.
        const int keep = static_cast<int>(std::lround(src.h * f));
        if (image.fillOrigin == 1) area.y += area.height * (1.f - f);  // the top part stays
        else src.y += src.h - keep;                                     // the bottom part stays
        area.height *= f;
        src.h = keep;
    }
}

void FitAspect(const Sprite& s, Rect& area) {
    if (s.width <= 0 || s.height <= 0 || area.width <= 0.f || area.height <= 0.f) return;
    // The smaller ratio makes the whole sprite fit, and the leftover is split evenly. A 64x32
    // sprite in a 100x100 area gets scale 1.5625, becoming 100x50 with 25 free above and below.
    const float scale = std::min(area.width / s.width, area.height / s.height);
    const float w = s.width * scale, h = s.height * scale;
    area = {area.x + (area.width - w) / 2.f, area.y + (area.height - h) / 2.f, w, h};
}

void DrawImage(Display::Backend& b, const Image& image, Rect area) {
    if (image.color.a <= 0.f) return;
    if (!image.sprite) {
        // Without a sprite nothing is read from src; it exists because ApplyFill crops a source
        // along with the area.
        SDL_Rect src{0, 0, 1000, 1000};
        ApplyFill(image, area, src);
        const SDL_Rect dst = b.ToSdl(area);
        const Color c = image.color;
        SDL_SetRenderDrawColor(b.renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_SetRenderDrawBlendMode(b.renderer, c.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderFillRect(b.renderer, &dst);
        return;
    }
    const Sprite& s = image.sprite;
    // The fit comes before the fill, so that the fill cuts the fitted picture and not the empty
    // margins around it.
    if (image.preserveAspect) FitAspect(s, area);
    SDL_Rect src{s.x, s.y, s.width, s.height};
    ApplyFill(image, area, src);
    // A small fill can round to no source pixels at all: 64 wide at 0.005 keeps 0, and nothing is
    // drawn.
    if (src.w <= 0 || src.h <= 0) return;
    const SDL_Rect dst = b.ToSdl(area);
    // A turned object turns its picture about the rectangle's centre (anticlockwise, as the world's turns).
    b.DrawPicture(*s.picture, src, dst, Bytes(image.color), -image.object().rotation());
}

void DrawText(Display::Backend& b, const Text& text, Rect area) {
    if (text.text.empty() || text.color.a <= 0.f) return;
    const float scale = std::fabs(text.object().lossyScale().y);
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
    // Zero is passed when wrapping is off, so a wrapped text in a very narrow area asks for at
    // least 1.
    const int wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::floor(area.width + 0.5f))) : 0;
    const Color c = text.color;
    TextBlock& block = b.TextOf(text.text, pixelSize, wrapWidth, text.alignment, {Byte(c.r), Byte(c.g), Byte(c.b), 255});
    // Alignment counts row by row from the top left: 5 gives column 2 and row 1, which is right
    // and middle.
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    const float x = column == 0 ? area.x : column == 1 ? area.x + (area.width - block.width) / 2.f
                                                       : area.xMax() - block.width;
    const float y = row == 0 ? area.yMax() - block.height : row == 1 ? area.y + (area.height - block.height) / 2.f
                                                                      : area.y;
    const SDL_Rect dst = b.ToSdl({std::floor(x + 0.5f), std::floor(y + 0.5f), static_cast<float>(block.width),
                                  static_cast<float>(block.height)});
    // The block is requested with full alpha, and the real alpha is set on its texture. That
    // setting stays with the texture, so it must be set before each copy.
    SDL_SetTextureAlphaMod(block.texture, Byte(c.a));
    SDL_RenderCopy(b.renderer, block.texture, nullptr, &dst);
}

void DrawInterface(Display::Backend& b, SceneObject& root) {
    for (const UiItem& item : CollectUi(root)) {
        if (item.clip) {
            const SDL_Rect clip = b.ToSdl(*item.clip);
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(b.renderer, &clip);
        } else {
            SDL_RenderSetClipRect(b.renderer, nullptr);
        }
        if (auto* image = dynamic_cast<const Image*>(item.graphic)) DrawImage(b, *image, item.screenRect);
        else if (auto* text = dynamic_cast<const Text*>(item.graphic)) DrawText(b, *text, item.screenRect);
    }
    // The last item's clip would otherwise still limit the sprites of the next frame.
    SDL_RenderSetClipRect(b.renderer, nullptr);
}
}  // namespace

void DrawScene(Display::Backend& b, SceneObject& root) {
    const Camera* camera = Camera::main();
    // Without an active main camera the frame is cleared to black and the world is skipped, but
    // the interface is still drawn.
    const Color background = camera && camera->IsActive() ? camera->backgroundColor : Color::Black();
    SDL_SetRenderDrawColor(b.renderer, Byte(background.r), Byte(background.g), Byte(background.b), 255);
    SDL_RenderClear(b.renderer);
    if (camera && camera->IsActive()) DrawWorld(b, root, *camera);
    DrawInterface(b, root);
    b.Sweep();
    SDL_RenderFlush(b.renderer);
}
