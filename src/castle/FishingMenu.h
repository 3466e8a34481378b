#pragma once
#include <array>
#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class CustomMap;
class Image;
class Item;
class RotateObject;
class SaveLoad;
class SceneObject;
class StoryMap;
class Text;

// Fishing at the water's edge of the story map: a rod is cast, the float nibbles and goes under, and a pull
// while it is under lands a fish of the spot or a piece of junk. Every pull costs the rod a use.
class FishingMenu : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<StoryMap> sm;
    // The float with its line, its ball, and the rod.
    Ref<SceneObject> bobbleObject;
    Ref<Image> bobbleBall;
    Ref<Image> fishingRod;
    Ref<SceneObject> waterRipple, waterLine, waterSplash, catchButton, exitButton, outOfRodsObj, caughtMenu;
    Ref<Image> fishImage;
    Ref<Text> fishName;
    // 0 at rest, 1 in the water, 2 where the float is reeled to; the rod at rest and raised.
    std::array<Ref<SceneObject>, 3> ballPositions;
    std::array<Ref<SceneObject>, 2> rodPositions;
    std::array<Ref<SceneObject>, 2> rodButtons;
    std::array<Ref<Text>, 2> rodDurabilityText;

    // The story level being fished.
    const CustomMap* currMap = nullptr;
    // 0 the simple rod (item 30), 1 the better rod (item 31).
    int rodUsed = 0;
    // 0 nothing on the line, 1 the fish has gone, 2 biting.
    int fishReady = 0;
    RoutineHandle bobbleCoroutine, fadingBallCo;

    static constexpr int firstRod = 30;
    static constexpr std::array<int, 7> junkItems{32, 33, 37, 38, 48, 68, 73};

    // Opens fishing at a story level; before quest 16 the guide only gazes at the sea.
    void OpenFishingMenu(const CustomMap& map);
    // A rod held with no uses left in hand gets its full uses back.
    void CheckDurabilityBugs();
    void ResetAll();
    void ResetBall();
    void ResetFishingRod();
    // A rod button for each rod held with uses left; the out-of-rods sign when there is none.
    void TurnButtonsOn();
    void TurnButtonsOff();
    void CheckTut();
    // A rod button: the line is cast.
    void RodButtonClicked(int whichRod);
    Routine CastRod();
    // The float: a few nibbles, then the bite, and the fish goes again.
    Routine BobbleActive();
    // The catch button: a pull, costing the rod a use.
    void FishCatchButon();
    void FishRan();
    Routine ReelInLine();
    Routine FishCaught();
    // The catch: a fish of the spot, or junk.
    std::shared_ptr<Item> RewardCatch() const;
    // The exit button: back to walking on the story map.
    void ExitFishing();
    // The caught panel's button.
    void CloseCaughtMenu();

private:
    Item* Rod(int which) const;
    void ShakeBall(float time, float strength);
    void MoveBall(float dy);
};
