#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

class Scenes;
enum class SceneKind;

// Builds the next scene one frame after the one before was destroyed, shows a message over the core's first
// screen, then goes itself.
class SceneLoader : public Component {
public:
    Scenes* scenes = nullptr;  // outlives the engine
    SceneKind kind{};
    std::vector<std::string> message;  // pages for the dialogue window; none: no message

    void OnStart() override;

private:
    Routine Load();
};
