#pragma once
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Dialogue.h"
#include "core/PlayAnim_SpriteRend.h"
#include "core/RecordAssets.h"
#include "map/MapMovementController.h"
#include "map/StoryMap.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Actor;

// A scripted object of a story level: a monster that wanders or chases and fights when touched ("Enemy"), or a
// townsperson or story object that runs its script when touched ("NPC"). A placed copy writes its story
// progress to the template it was copied from (`original`), so a level shows the same story state whenever it
// is built again.
class MapEnemy : public Component {
public:
    std::vector<std::string> nickNames;  // by language; entry 0, the English name, is also its script key
    std::vector<std::shared_ptr<Actor>> actor;  // its monsters for a battle
    bool useLevelAlgo = false;
    int questID = -1;       // the main quest a won battle advances
    int questGoal = 0;      // story progress
    int maxQuestGoal = 1;   // no longer placed once questGoal equals it
    Ref<MapEnemy> original;  // on a placed copy: the template's part
    bool verticalMove = false, horizontalMove = false;
    bool moveTowards = false;  // chases the hero
    Ref<MapMovementController> moveController;
    Ref<PlayAnim_SpriteRend> playAnim;
    bool isBattle = false;
    bool onlyTalk = false;
    bool increaseGoalAfterBattle = true;
    bool waitForQuestToFight = false;
    int questAllowedToFight = -1;
    float waitSecondsToMove = 1.f;
    std::vector<std::string> message, message_Japan, message_Korea;  // its lines
    std::vector<std::string> msg_German, msg_Russian, msg_French;    // authored, never shown
    Picture npcFace;
    bool up = false, down = false, left = false, right = false;  // one pending step each
    bool isPaused = false;
    Ref<StoryMap> storyMap;

    // The part the story state is written to: the template's, or this one's when it is the template.
    MapEnemy& Record();
    // The script key: the English name, with the dark fairy's two spellings read as one.
    std::string ScriptKey() const;
    static std::string ScriptOf(const std::string& name);
    // The glowing fairy's spots: the level and tile of each of its seven goals.
    static const std::array<int, 7> fairyLevels, fairyTiles;

    void OnMove();
    void OnTile(int kind);
    void PauseMovement(bool paused) { isPaused = paused; }

    std::vector<std::shared_ptr<Actor>> GetPreLeveledActorClones() const;
    std::vector<std::shared_ptr<Actor>> GetDefaultActorClones() const { return actor; }
    // One line in the current language (the English one when that language lacks it); none past both lists.
    std::optional<Dialogue> GetNPCDialogue(int index) const;
    std::vector<Dialogue> GetNPCDialogue() const;
    // Some of its lines as one conversation; missing ones are left out.
    std::vector<Dialogue> Lines(std::initializer_list<int> indexes) const;

    // Whether this template's object is placed on the level being built now (it may move the level's first
    // summon tile).
    bool PreSummonChecks(StoryMap& map);
    void CheckAndChangeIfCanFight(int currentQuest);

    // The touch script, by the script key; an unknown key does nothing.
    void NPCChoices(StoryMap& map);
    // The record's rules after a won battle and after running from one.
    void CheckQuestGoalAfterBattle(StoryMap& map);
    void CheckQuestGoalAfterRunFromBattle(StoryMap& map);
    // Whether all seven webs of the creeper's levels are cleared.
    static bool CheckAllWebs(const StoryMap& map);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    const std::vector<std::string>& LinesOf(int language) const;
    Routine RandomMove();
    Routine MoveTowards();
    bool callbacksAdded = false;
};
