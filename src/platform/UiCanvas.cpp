#include "platform/UiCanvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/Device.h"
#include "platform/InstancesOf.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace {
Vec2 CurrentScreen() { return {static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())}; }

float ScaleFor(Vec2 screen, Vec2 reference, float match) {
    if (reference.x <= 0.f || reference.y <= 0.f) return 1.f;
    const float byWidth = std::log2(screen.x / reference.x), byHeight = std::log2(screen.y / reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}
// Whether the canvases' list is in scene order: none joined since it was sorted, nothing moved.
struct Order {
    bool sorted = true;
    uint64_t sortedAtMove = 0;
};
Order order;

// Where a canvas comes in a search from the root: the sibling index of each object on the way down, then its
// place among its object's components, below every child index (an object comes before its children).
std::vector<int> SceneOrderOf(const UiCanvas& canvas) {
    std::vector<int> key;
    for (const SceneObject* o = &canvas.object(); o->parent(); o = o->parent()) key.push_back(o->siblingIndex());
    std::reverse(key.begin(), key.end());
    const auto& components = canvas.object().Components();
    const auto at = std::find_if(components.begin(), components.end(),
                                 [&](const auto& c) { return c.get() == &canvas; });
    key.push_back(INT_MIN + static_cast<int>(at - components.begin()));
    return key;
}
}  // namespace

void UiCanvas::OnCreate() {
    InstancesOf<UiCanvas>::Join(this);
    order.sorted = false;
    Fit();
}

void UiCanvas::OnDestroy() { InstancesOf<UiCanvas>::Leave(this); }

UiCanvas::~UiCanvas() { InstancesOf<UiCanvas>::Leave(this); }

const std::vector<UiCanvas*>& UiCanvas::InScene() {
    std::vector<UiCanvas*>& canvases = InstancesOf<UiCanvas>::All();
    if (order.sorted && order.sortedAtMove == SceneObject::moves()) return canvases;
    std::vector<std::pair<std::vector<int>, UiCanvas*>> keyed;
    keyed.reserve(canvases.size());
    for (UiCanvas* canvas : canvases) keyed.emplace_back(SceneOrderOf(*canvas), canvas);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) canvases[i] = keyed[i].second;
    order = {true, SceneObject::moves()};
    return canvases;
}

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
