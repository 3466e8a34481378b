/*
 * Each frame feeds either the mouse or the touch detector, chosen by the device. A touch is
 * recorded from its beginning to its end, and only the end can raise onSwipe, with the direction
 * as its argument.
 */
#include "core/TouchManager.h"

#include <cmath>

#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"

TouchManager::OnSwipe TouchManager::onSwipe;

// Multiplying first matters in whole numbers, as 15 / 100 alone is 0; a height of 1920 gives 288
// pixels.
void TouchManager::OnCreate() { dragDistance = static_cast<float>(Device::screenHeight() * 15 / 100); }

void TouchManager::OnFrame() {
    if (Device::IsDesktop()) MouseSwipeDetector();
    else TouchDetector();
    if (isHolding) {
        secondPos = Input::mousePosition();
        holdCount += Time::smoothDeltaTime();
    }
}

void TouchManager::TouchDetector() {
    if (Input::touchCount() != 1) return;
    const Touch touch = Input::GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began: fp = lp = touch.position; return;
        case TouchPhase::Moved: lp = touch.position; return;
        case TouchPhase::Ended: lp = touch.position; break;
        default: return;
    }
    // The longer axis decides, and a tie counts as vertical. Moving 300 across and 100 up with a
    // limit of 288 gives direction 1 or 0.
    const float dx = std::abs(lp.x - fp.x), dy = std::abs(lp.y - fp.y);
    if (!(dx > dragDistance || dy > dragDistance)) return;
    int direction;
    if (dx > dy) direction = fp.x < lp.x ? 1 : 0;
    else direction = lp.y < fp.y ? 2 : 3;
    if (SwipesBlocked()) return;
    onSwipe(direction);
    Log("swiped");
}

bool TouchManager::SwipesBlocked() {
    Helpers* helper = Helpers::staticHelper.get();
    if (!helper) return false;
    if (SaveLoad* sl = helper->sl.get(); sl && sl->isInBattle) return true;
    SceneObject* dialogue = helper->displayWindow.get();
    return dialogue && dialogue->shownInScene();
}
