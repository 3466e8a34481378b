/*
 * Builds the tutorial's hidden helpers and hands them to the objects that will show them. Both
 * layout functions make their hints through Pointer, which returns a hidden picture with a button;
 * the caller adds the click handler and stores the object in the map or the menu. In the match
 * window the blocker is made first and the two hints after it, the guide's pointer last.
 */
#include "defence/DefenceTutorialScene.h"

#include "core/SceneLayout.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceMenu.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/UiRect.h"

namespace {
constexpr float pointerSize = 48.f, swipeSize = 72.f;

// A picture that is its own button; its pivot is the bottom middle, where the glove's fingertip is.
Button& Pointer(SceneObject& parent, const char* name, const char* sprite, float size, Vec2 pivot) {
    Image& image = UiImage(parent, name, {0.5f, 0.5f}, {0.f, 0.f}, {size, size}, Color::White());
    // The first picture of the set is taken without a check, so the named set must hold at least
    // one.
    image.sprite = SpriteSets::Load(sprite)[0];
    // The pivot is the point of the picture that sits on its position: {0.5, 0} is the bottom
    // middle, {0.2, 0.2} lies near the lower left corner.
    image.object().GetComponent<UiRect>()->pivot = pivot;
    image.object().SetShown(false);
    return image.object().AddComponent<Button>();
}
}  // namespace

void LayOutMatchTutorial(DefenceMap& map, SceneObject& window) {
    SceneObject& stopper = Stretched(window, "TutClickStopper");
    // With alpha 0 the blocker covers the window without being seen.
    stopper.AddComponent<Image>().color = Color{0.f, 0.f, 0.f, 0.f};
    stopper.SetShown(false);
    map.clickStopper = &stopper;
    Button& swipe = Pointer(window, "TutSwipeHelper", "def_tut_swipe", swipeSize, {0.2f, 0.2f});
    swipe.onClick.Add(&map, &DefenceMap::SwipeHelperClicked, "DefenceMap::SwipeHelperClicked");
    map.swipeHelper = &swipe.object();
    Button& pointer = Pointer(window, "TutClickHelper", "def_tut_pointer", pointerSize, {0.5f, 0.f});
    pointer.onClick.Add(&map, &DefenceMap::ClickHelperClicked, "DefenceMap::ClickHelperClicked");
    map.clickHelper = &pointer.object();
    map.clickHelperButton = &pointer;
}

void LayOutPickerTutorial(DefenceMenu& menu, SceneObject& panel) {
    Button& pointer = Pointer(panel, "TutClickHelper", "def_tut_pointer", pointerSize, {0.5f, 0.f});
    pointer.onClick.Add(&menu, &DefenceMenu::ClickHelperButton, "DefenceMenu::ClickHelperButton");
    menu.clickHelper = &pointer.object();
}
