#pragma once
#include "platform/Ref.h"
#include "platform/Routine.h"

class SceneObject;

// Shows the confetti picture and lets it rise through the window, a little every physics step.
Routine RaiseConfetti(Ref<SceneObject> confetti);
