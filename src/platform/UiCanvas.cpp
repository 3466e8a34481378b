#include "platform/UiCanvas.h"

#include <cmath>

#include "platform/Device.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace {
Vec2 CurrentScreen() { return {static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())}; }

float ScaleFor(Vec2 screen, Vec2 reference, float match) {
    if (reference.x <= 0.f || reference.y <= 0.f) return 1.f;
    const float byWidth = std::log2(screen.x / reference.x), byHeight = std::log2(screen.y / reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}
}  // namespace

void UiCanvas::OnCreate() { Fit(); }

float UiCanvas::scaleFactor() const {
    if (fittedMatch >= 0.f) return ScaleFor(fittedScreen, fittedReference, fittedMatch);
    return ScaleFor(CurrentScreen(), referenceResolution, matchWidthOrHeight);
}

Vec2 UiCanvas::size() const {
    const Vec2 screen = fittedMatch >= 0.f ? fittedScreen : CurrentScreen();
    const float s = scaleFactor();
    return {screen.x / s, screen.y / s};
}

void UiCanvas::Fit() {
    const Vec2 screen = CurrentScreen();
    const bool same = screen == fittedScreen && referenceResolution == fittedReference &&
                      matchWidthOrHeight == fittedMatch;
    if (!same) {
        // Every rectangle keeps its anchored position and moves with its anchors.
        for (UiRect* rect : object().GetComponentsInChildren<UiRect>(true)) rect->Sync();
        fittedScreen = screen;
        fittedReference = referenceResolution;
        fittedMatch = matchWidthOrHeight;
    }
    const float s = scaleFactor();
    object().SetPosition({screen.x / 2.f, screen.y / 2.f, object().position().z});
    object().SetLocalScale({s, s, 1.f});
}
