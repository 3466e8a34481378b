#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class SaveLoad;
class SceneObject;

// The bar along the top of the screen while a party is out on a map.
class DungeonTopUI : public Component {
public:
    Ref<SaveLoad> sl;
    // The marker shown while the current main quest is ready to hand in.
    Ref<SceneObject> questReadyImage;
    // The bar's fade over the map, hidden when a level is built.
    Ref<SceneObject> topFader;

    // Shows the quest marker exactly when the current main quest's progress has reached its target.
    void CheckSetQuestReadyDot();
};
