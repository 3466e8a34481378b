#pragma once
#include "core/GenericWindow.h"

// The splash screen shown at start-up; it moves on to the title screen by itself.
class SplashWindow : public GenericWindow {};
