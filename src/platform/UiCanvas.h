#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Vec.h"

// The root of a user interface drawn over the world. Its children are laid out in a reference resolution that
// is scaled to the screen: `matchWidthOrHeight` 0 keeps the reference width, 1 the reference height, values
// between mix the two. The canvas object sits at the screen centre with the scale factor as its scale, so the
// world position of every interface object is in screen pixels (origin bottom left).
class UiCanvas : public Component {
public:
    Vec2 referenceResolution{540.f, 960.f};
    float matchWidthOrHeight = 0.5f;
    // Canvases draw in this order; the higher one is on top and is hit first.
    int sortingOrder = 0;

    UiCanvas() = default;
    UiCanvas(const UiCanvas&) = default;
    ~UiCanvas() override;

    void OnCreate() override;
    void OnDestroy() override;
    // The canvases of the running scene, from their creation to their destruction, hidden ones too, in scene
    // order (the order of a search from the root); kept as they come and go, so that nobody searches the scene.
    static const std::vector<UiCanvas*>& InScene();
    // Fits the canvas to the current screen, keeping every child's anchored position; done by the interface
    // systems every frame before they read positions.
    void Fit();
    // Screen pixels per reference unit.
    float scaleFactor() const;
    // The canvas size in reference units.
    Vec2 size() const;

private:
    Vec2 fittedScreen{-1.f, -1.f};
    Vec2 fittedReference{};
    float fittedMatch = -1.f;
};
