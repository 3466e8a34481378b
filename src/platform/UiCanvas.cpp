#include "platform/UiCanvas.h"

#include <cmath>
#include <utility>
#include <vector>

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
        // A new canvas size moves every anchor: keep what each rectangle's anchored position says.
        std::vector<std::pair<UiRect*, Vec2>> kept;
        for (UiRect* rect : object().GetComponentsInChildren<UiRect>(true))
            kept.emplace_back(rect, rect->anchoredPosition());
        fittedScreen = screen;
        fittedReference = referenceResolution;
        fittedMatch = matchWidthOrHeight;
        for (auto& [rect, position] : kept) rect->SetAnchoredPosition(position);
    }
    const float s = scaleFactor();
    object().SetPosition({screen.x / 2.f, screen.y / 2.f, object().position().z});
    object().SetLocalScale({s, s, 1.f});
}
