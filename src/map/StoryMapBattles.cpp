// The story map's battles: random encounters, fixed battles and what their results change on the map.
#include <algorithm>

#include "battle/BattleWindow.h"
#include "core/Actor.h"
#include "core/Dialogue.h"
#include "core/GenericWindow.h"
#include "core/Helpers.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "map/DungeonTopUI.h"
#include "map/MapEnemy.h"
#include "map/StoryMap.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "text/Language.h"

namespace {
// Indexes passed to WindowManager::Open; the window at the first must be a BattleWindow, or
// HandOverToBattle starts nothing.
constexpr int battleWindowIndex = 7, gameOverWindowIndex = 2;
// Values of battleType. Zero, the value between battles, also marks a random encounter, so
// BattleOver runs neither the map monster's nor the stage's follow-up for it.
constexpr int stageBattle = 1, mapMonsterBattle = 2;
// Both bounds are inclusive: up to quest 5 the level's first monster comes alone, at 6 and 7 one
// drawn monster, and from 8 on a group of one to three.
constexpr int lastTutorialMonsterQuest = 5, lastSingleMonsterQuest = 7;
constexpr int storyMusic = 2;
constexpr float gameOverWait = 2.f, fireworksSeconds = 2.f;
// The tutorial monster comes back near the hero: beyond the middle of the level when the hero is above it.
constexpr int tutorialNearTile = 88, tutorialFarTile = 31, tutorialMiddleTile = 60;
constexpr int tutorialDone = 3;
}  // namespace

// Starts a random encounter on the current level. The checks come first, so a level without
// monsters leaves the top bar and arrows as they were.
void StoryMap::StartBattle() {
    const CustomMap* level = CurrentLevel();
    if (!level || level->levelMonsters.empty() || !sl) return;
    ShowTopBar(false);
    ShowMoveArrows(false);
    battleType = 0;
    std::vector<std::shared_ptr<Actor>> monsters;
    if (sl->currentQuest <= lastTutorialMonsterQuest) {
        // The meat goes on a clone, so the level's own entry keeps its item.
        auto monster = level->levelMonsters.front()->Clone();
        monster->item = infMeat;
        monsters.push_back(monster);
    } else {
        monsters = AssignMonsterBattle();
    }
    RecordMonsters(monsters);
    HandOverToBattle(monsters, static_cast<int>(level->battleLandType), level->GetBattleDecoTypes(), false);
}

// The first slot takes one of the pool's first two entries, since the upper bound of an integer
// Range is excluded; the third entry can come up only in the later slots.
std::vector<std::shared_ptr<Actor>> StoryMap::AssignMonsterBattle() {
    const CustomMap* level = CurrentLevel();
    if (!level || level->levelMonsters.empty()) return {};
    const auto& pool = level->levelMonsters;
    // Levels with fewer than three monsters repeat their last one.
    auto pick = [&pool](int k) { return pool[std::min(static_cast<size_t>(k), pool.size() - 1)]; };
    const bool getLeveled = level->chapter > 1;
    std::vector<std::shared_ptr<Actor>> monsters{pick(Random::Shared().Range(0, 2))->GetLeveledMonsterClone(getLeveled, -1)};
    if (sl && sl->currentQuest <= lastSingleMonsterQuest) return monsters;
    // Gives 1 to 3, an upper limit on the group size, as a later slot may stay empty.
    const int count = Random::Shared().Range(1, 4);
    for (int slot = 1; slot < count; ++slot) {
        const int r = Random::Shared().Range(0, 100);
        // Of the draws 0 to 99, 0 to 29 give the first entry, 30 to 49 the second, 50 to 69 the
        // third, and 70 to 99 leave the slot empty. With two monsters in the pool, a draw of 60
        // asks for index 2 and gets index 1.
        if (r < 70) monsters.push_back(pick(r < 30 ? 0 : r < 50 ? 1 : 2)->GetLeveledMonsterClone(getLeveled, -1));
    }
    return monsters;
}

void StoryMap::StartPreDeterminedBattle(std::vector<std::shared_ptr<Actor>> monsters, int type, int landType,
                                        std::vector<int> decoTypes) {
    battleType = type == stageBattle ? stageBattle : mapMonsterBattle;
    ShowTopBar(false);
    ShowMoveArrows(false);
    // A monster met only in a fixed battle is its own record: the monster book then reveals it.
    for (const auto& monster : monsters)
        if (monster->originalActor.expired()) monster->originalActor = monster;
    RecordMonsters(monsters);
    const CustomMap* level = CurrentLevel();
    // A map monster is fought on the level's own ground, replacing what the caller passed; a stage
    // battle keeps the caller's land and decorations.
    if (battleType != stageBattle && level) {
        landType = static_cast<int>(level->battleLandType);
        decoTypes = level->GetBattleDecoTypes();
    }
    HandOverToBattle(monsters, landType, decoTypes, true);
    BattleTutorial();
}

void StoryMap::StartPreDeterminedBattle(std::vector<std::shared_ptr<Actor>> monsters, int type, MapEnemy* mapE) {
    mapEnemy = mapE;
    StartPreDeterminedBattle(std::move(monsters), type);
}

// Heals the monsters and notes what their defeat counts for. townKillQuestList is rebuilt here,
// duplicates included, while questIncreases is only appended to and is emptied by BattleOver.
void StoryMap::RecordMonsters(const std::vector<std::shared_ptr<Actor>>& monsters) {
    townKillQuestList.clear();
    for (const auto& monster : monsters) {
        monster->ResetHealth();
        if (monster->questKillIndex >= 0) questIncreases.push_back(monster->questKillIndex);
        townKillQuestList.push_back(monster->id);
    }
}

void StoryMap::HandOverToBattle(std::vector<std::shared_ptr<Actor>> monsters, int landType,
                                std::vector<int> decoTypes, bool preDetermined) {
    WindowManager* manager = windowManager();
    auto* window = manager ? dynamic_cast<BattleWindow*>(manager->Open(battleWindowIndex, false)) : nullptr;
    if (!window) return;
    battleWindow = window;
    // Subscribed before the battle starts so its result finds a listener; the returned handler is
    // what EndBattle needs to unsubscribe.
    battleOverHandler = window->battleOverCallback.Add(
        [this](bool won, bool didLevel, bool ran) { BattleOver(won, didLevel, ran); });
    window->StartBattle(currDungeonActors, std::move(monsters), landType, std::move(decoTypes), preDetermined);
    TogglePlayerMovement(false);
}

void StoryMap::BattleTutorial() {
    const Quest* first = sl && !sl->mainQuests.empty() ? sl->mainQuests.front().get() : nullptr;
    if (!first || sl->currentQuest != 0 || first->goal.x != 0.f) return;
    sl->LocalMessage(Language::GetQuestLang(0));
    // The lesson's fourth line speaks of the settings list.
    constexpr int settingsLine = 3;
    if (battleWindow) battleWindow->ShowSettingsDuringLine(settingsLine);
}

void StoryMap::EndBattle() {
    if (battleWindow) {
        battleWindow->Close();
        battleWindow->battleOverCallback.Remove(battleOverHandler);
    }
    battleOverHandler = 0;
    TogglePlayerMovement(true);
    if (sl && sl->helper) sl->helper->SetAudio(storyMusic);
}

// Closes the battle first, then settles its result, and clears the battle's state afterwards
// because the quest checks still read it. With playerWin false the defeat path runs whatever
// ranAway says.
void StoryMap::BattleOver(bool playerWin, bool didLevel, bool ranAway) {
    EndBattle();
    const bool stageMenu = seams.stageMenuShown && seams.stageMenuShown();
    ShowTopBar(!stageMenu);
    if (playerWin) {
        if (battleType == mapMonsterBattle) MapEnemyBattleOver(ranAway);
        if (battleType == stageBattle && !ranAway && seams.stageBattleWon) seams.stageBattleWon();
        ShowMoveArrows(sl && sl->mapControls);
        CheckBattleQuestUpdates();
    } else {
        if (player) Destroy(player.get());
        player = nullptr;
        if (fader) fader->color = Color{0.f, 0.f, 0.f, 0.f};
        StartRoutine(ExitGame());
    }
    questIncreases.clear();
    mapEnemy = nullptr;
    battleType = 0;
    if (didLevel) SummonFireworks();
}

// Informs the record before destroying the placed object, since the record is reached through it.
// Running away also removes the monster from the map.
void StoryMap::MapEnemyBattleOver(bool ranAway) {
    MapEnemy* placed = mapEnemy.get();
    if (!placed) return;
    if (ranAway) placed->Record().CheckQuestGoalAfterRunFromBattle(*this);
    else placed->Record().CheckQuestGoalAfterBattle(*this);
    Destroy(&placed->object());
}

Routine StoryMap::ExitGame() {
    ShowTopBar(false);
    co_await Wait::Seconds(gameOverWait);
    ShowTopBar(false);
    if (seams.hideStageMenu) seams.hideStageMenu();
    if (WindowManager* manager = windowManager()) manager->Open(gameOverWindowIndex, true);
}

void StoryMap::CheckBattleQuestUpdates() {
    if (!sl) return;
    const Quest* quest = sl->GetCurrentQuest();
    // One point per monster: two with the current quest's index add 2.
    for (int index : questIncreases)
        if (index == sl->currentQuest) sl->AddToCurrentQuestGoal(1);
    if (quest && sl->currentQuest == 0) {
        // Unfinished, the first quest places another tutorial monster on the other side of tile
        // 60: with the hero on tile 40 it goes to 88, on tile 70 to 31. Finished, it ends this
        // tutorial step and moves on to the next quest.
        if (quest->goal.x < quest->goal.y) {
            if (!mapEnemies.empty() && mapEnemies[0])
                SummonMapExtras(*mapEnemies[0], HeroTile() <= tutorialMiddleTile ? tutorialNearTile : tutorialFarTile, 1);
            ShowTopBar(false);
            sl->SaveAllInfoSecure();
        } else {
            sl->tutorial = tutorialDone;
            ShowTopBar(true);
            ClearSummonedActors();
            topUI->exitMapButton->SetShown(false);
            sl->AcceptCurrentNextQuest();
        }
    }
    if (seams.countTownKills) seams.countTownKills(townKillQuestList);
    if (topUI) topUI->CheckSetQuestReadyDot();
}

void StoryMap::SummonFireworks() {
    if (!fireWorks) return;
    SceneObject* effect = Instantiate(*fireWorks, &object(), std::nullopt);
    effect->SetLocalPosition({0.f, 10.f, 0.f});
    effect->SetShown(true);
    StartRoutine(RemoveFireworks(effect));
}

Routine StoryMap::RemoveFireworks(Ref<SceneObject> effect) {
    co_await Wait::Seconds(fireworksSeconds);
    if (effect) Destroy(effect.get());
}

void StoryMap::ShowMoveArrows(bool shown) {
    if (moveButtons) moveButtons->SetShown(shown);
}
