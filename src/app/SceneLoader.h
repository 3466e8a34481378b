#pragma once
#include "platform/Component.h"
#include "platform/Routine.h"

class Scenes;
enum class SceneKind;

// Builds the next scene one frame after the one before was destroyed, then goes itself.
class SceneLoader : public Component {
public:
    Scenes* scenes = nullptr;  // outlives the engine
    SceneKind kind{};

    void OnStart() override;

private:
    Routine Load();
};
