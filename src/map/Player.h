#pragma once
#include <vector>

#include "map/MapMovementController.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"

class MapItemMenu;

// The hero figure: on the story map and in the dungeon it turns arrow keys, held move buttons and swipes into
// single steps of its walker, plays its walk and idle animations and steps back off what it touched; in the
// defence mode the same figure stands as a tower.
class Player : public Component {
public:
    Ref<MapMovementController> moveController;  // the figure's walker
    Ref<Animator> animator;
    Ref<StoryMap> sm;       // set on the story map
    Ref<RandomMapTest> rmt;  // set in the dungeon
    std::vector<Sprite> playerWalkAnims;  // the walking frames of this figure, for the new-hero pop-up
    // One pending step in a direction; taken (and cleared) by the walking input.
    bool up = false, down = false, left = false, right = false;
    int lastDir = 0;  // the last step taken: 0 up, 1 down, 2 left, 3 right

    // Effects of the tower side, hidden until a defence match shows them.
    Ref<SceneObject> takeDmgAnim, dizzyAnim, poisonAnim, magicReadyAnim;
    Ref<SceneObject> weaponObj;     // the weapon, shown in defence matches
    Ref<SceneObject> defHealthBar;  // the defence health bar, inside its holder
    int poisonTime = 0;

    // A step begins: the walk animation plays.
    void OnMove();
    // A step ended or the figure was placed.
    void OnTile(int type);
    // The tile the figure stands on or walks to.
    int GetCurrTile() const;
    // Steps back to the tile the figure came from once the current step is over.
    Routine WaitForPlayerToMove();

    // The set-up of the first frame, by game mode.
    void OnStart() override;
    // The walking input: at most one step a frame.
    void OnFrame() override;
    void OnContactEnter(SceneObject& other) override;
    void OnDestroy() override;

private:
    // What touching a monster, a townsperson or a map item does.
    void TouchOnStoryMap(SceneObject& other);
    void TouchInDungeon(SceneObject& other);
    void TouchMapItem(SceneObject& other, MapItemMenu* menu);
    void SetUpForMap();
    void SetUpForDefence();
    // Whether a move button driving this figure is held.
    bool HeldByMoveButton() const;
};
