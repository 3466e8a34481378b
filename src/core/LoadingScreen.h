#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Image;

// The overlay shown while the game waits for the backend; it takes itself away after 15 s of real time when
// nobody hides it first.
class LoadingScreen : public Component {
public:
    Ref<Image> fader;
    RoutineHandle timeoutCo;

    // Shows the overlay, darkened when `withFader`, letting taps through only when `canClickThrough`; the 15 s
    // start again.
    void OpenLoadingScreen(bool canClickThrough, bool withFader);
    // Waits 15 s of real time, then hides the overlay.
    Routine CloseTimeOut();
};
