/*
 * Removes a finished firework: AnimComplete only sets a flag, and OnFrame destroys the object.
 */
#include "core/FireWorks.h"

#include "platform/Handler.h"
#include "platform/SceneObject.h"

LUMINO_HANDLER(FireWorks, AnimComplete);

void FireWorks::AnimComplete() { animDone = true; }

void FireWorks::OnFrame() {
    if (animDone) Destroy(&object());
}
