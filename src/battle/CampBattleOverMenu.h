#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Actor;
class BattleWindow;
class DungeonTopUI;
class Image;
class Item;
class SaveLoad;
class SceneObject;
class StoryMap;
class Text;

// The result screen of a won battle on a map: pays out the fallen monsters' gold, experience and drops, fills the
// heroes' experience bars in chunks with their level-ups, and hands back to the battle window when closed.
class CampBattleOverMenu : public Component {
public:
    using ActorList = std::vector<std::shared_ptr<Actor>>;

    Ref<SaveLoad> sl;
    Ref<BattleWindow> bw;
    Ref<DungeonTopUI> topUI;               // the map's top bar, whose Recall button the tutorial brings in
    std::vector<Ref<Image>> heroes;         // per hero slot
    std::vector<Ref<SceneObject>> heroExp;  // per hero slot: the vertical experience bar
    std::vector<Ref<Image>> itemImages;     // per reward slot
    std::vector<Ref<Text>> heroLvls;        // per hero slot
    std::vector<std::shared_ptr<Item>> items;  // this battle's rewards; an item may stand more than once
    std::vector<Ref<SceneObject>> lvlUpAnims;  // per battle slot
    Ref<Text> gold, exp, winLose;
    bool didLevelUp = false;
    bool waitForLeveling = false;  // an experience routine has handed out all its experience
    Ref<Text> luckyGoldAmount;
    Ref<SceneObject> passiveActiveGoblin, passiveActiveKobold;
    ActorList heroesList;
    // The rewards of a repeated stage series: the spot's repeat items when the story map's battle is a stage of a
    // spot whose stages were all won before, else null.
    std::function<const std::vector<std::shared_ptr<Item>>*()> stageRepeatItems;
    // The story levels, whose level 25 holds the scripted monster that counts kills of monster 35.
    Ref<StoryMap> storyMap;

    // Pays the battle out at once and starts one experience routine per living hero.
    void SetBattleOverScreen(ActorList heroList, ActorList enemyList, bool _winLose);
    // A kill of monster 35 counts for its scripted map monster.
    void MonsterQuestKillCheck(int monID);
    // Starts the experience routine of one hero; iteration is its slot.
    void AddExpCo(std::shared_ptr<Actor> currActor, int expGain, int iteration);
    // Shows the rewards and adds them to the inventory.
    void SetItems();
    // The tutorial step that follows a reached quest goal at tutorial step 15.
    void TutorialCheck();
    // The close button.
    void CloseBattleOverMenu();
    // Hands every hero the rest of its experience at once, then gives control back to the battle window.
    Routine CloseCompletely();

    static constexpr float fillSeconds = 0.7f;

private:
    // What one hero still receives on this screen.
    struct ExpShare {
        std::shared_ptr<Actor> hero;
        int iteration = 0;
        int left = 0;
        bool levelPending = false;  // the last chunk filled the level; its level-up has not run yet
        RoutineHandle routine;
    };

    Routine ExpRoutine(size_t share);
    // Adds the next chunk of a share to its hero: the rest, or what completes the level.
    void TakeChunk(ExpShare& share);
    // The level-up after a chunk that filled the level.
    void CompleteLevel(ExpShare& share);

    std::vector<ExpShare> shares;
    bool winShown = false;
};
