#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Animator;
class CustomDefMap;
class SceneObject;
class Text;

// One kingdom's button group on the defence world map: clouds and an unlock button while it is locked, a level
// button with its waving flag once open, its stars and the present of a fully starred kingdom.
class Def_PartChooser : public Component {
public:
    // Defined where the referenced types are complete.
    Def_PartChooser();
    ~Def_PartChooser() override;

    static constexpr int noQuestYet = 9999;

    Ref<SceneObject> cloudParent;  // its children are the clouds over a locked kingdom
    Ref<SceneObject> unlockButton;
    Ref<Text> unlockText;  // the unlock button's child text: the quest that opens the kingdom
    Ref<SceneObject> levelButton;
    Ref<Animator> flag;    // the level button's looping flag
    int unlockQuestNum = noQuestYet;
    Ref<Text> levelStarText;
    Ref<SceneObject> present;

    // Shows the group for the kingdom: locked or open, its stars, its quest and its present.
    void SetupPart(const CustomDefMap& map, bool previousBeat);
    // Starts the clouds' fading.
    void TurnOffAllClouds();
    // Hides the unlock button, fades the clouds one after another, then shows the level button.
    Routine TurnOffCloudsCo();
};
