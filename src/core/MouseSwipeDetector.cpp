// The desktop side of the touch input: a press of the primary mouse button held long enough is a swipe.
#include <cmath>

#include "core/TouchManager.h"
#include "platform/Input.h"

namespace {
constexpr int primaryButton = 0;
}

void TouchManager::MouseSwipeDetector() {
    if (Input::GetMouseButtonDown(primaryButton)) {
        firstPos = Input::mousePosition();
        isHolding = true;
    }
    if (Input::GetMouseButtonUp(primaryButton)) {
        secondPos = Input::mousePosition();
        isHolding = false;
        if (holdCount >= tapOrSwipeDecider) MouseAction(true);
        holdCount = 0.f;
    }
}

void TouchManager::MouseAction(bool didSwipe) {
    if (!didSwipe) return;
    const float dx = secondPos.x - firstPos.x, dy = secondPos.y - firstPos.y;
    int direction;
    if (std::abs(dx) > std::abs(dy)) direction = firstPos.x > secondPos.x ? 0 : 1;
    else direction = firstPos.y > secondPos.y ? 2 : 3;
    if (SwipesBlocked()) return;
    onSwipe(direction);
}
