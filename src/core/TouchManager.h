#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vec.h"

// Turns a touch, or a mouse drag on a desktop, into one of four swipe directions and announces it.
class TouchManager : public Component {
public:
    // A swipe: 0 left, 1 right, 2 down, 3 up, the way the finger or pointer moved on the screen.
    using OnSwipe = Event<int>;
    static OnSwipe onSwipe;

    float tapOrSwipeDecider = 0.2f;  // desktop: the shortest press, in seconds, that counts as a swipe
    float dragDistance = 0.f;        // pixels a touch must travel to count as a swipe
    Vec2 fp, lp;                     // first and last position of the current touch
    Vec2 firstPos, secondPos;        // press and current or release position of the mouse
    float holdCount = 0.f;           // seconds the mouse button has been held
    bool isHolding = false;          // the mouse button is down

    // Fixes the swipe distance for the screen height of this moment: 15 % of it.
    void OnCreate() override;
    void OnFrame() override;

    // Follows the primary mouse button and decides at its release.
    void MouseSwipeDetector();
    // Follows a single touch and decides when it ends.
    void TouchDetector();
    // Turns the last mouse press into a swipe when didSwipe is true.
    void MouseAction(bool didSwipe);

private:
    // Swipes are dropped during a battle and while a conversation is on screen.
    static bool SwipesBlocked();
};
