#include "app/Scene.h"
#include "platform/App.h"

int main() {
    Scenes scenes;  // outlives the engine that RunApp makes
    return RunApp([&scenes](Engine& engine, Platform& platform) { scenes.Build(engine, platform, SceneKind::Game); });
}
