#include "app/SceneLoader.h"

#include "app/Scene.h"

void SceneLoader::OnStart() { StartRoutine(Load()); }

Routine SceneLoader::Load() {
    // The objects destroyed with the scene before are gone at the end of the frame that destroyed them.
    co_await Wait::NextFrame();
    if (scenes) {
        scenes->Build(kind);
        if (!message.empty()) {
            co_await Wait::NextFrame();  // the window manager has opened the first screen
            if (CoreSession* core = scenes->core()) core->Message(message);
        }
    }
    Destroy(&object());
}
