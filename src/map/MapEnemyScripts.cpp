// The touch scripts of the townsfolk and story objects, and the records' rules after a map monster's battle.
#include <functional>
#include <string_view>
#include <unordered_map>

#include "castle/DecoMenu.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/HeroUnlock.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "map/DungeonTopUI.h"
#include "map/MapCutscene.h"
#include "map/MapEnemy.h"
#include "map/MapItem.h"
#include "map/MapItemMenu.h"
#include "map/StoryMap.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace {

constexpr int fairyHero = 4, druidHero = 8, pushingHero = 6;
constexpr int fairySpots = 7;
// These are slots in the save's miscQuests list, read and written through Flag().
constexpr int trollFlag = 1, gateFlag = 5;
constexpr int honeycomb = 34, honeycombsWanted = 2;
constexpr int trollTalkQuest = 14, trollTradeQuest = 16;
constexpr int gateQuest = 35, gateOpenQuest = 40;
constexpr int gateLevel = 16;
constexpr size_t gateSummon = 0;
constexpr int guardQuest = 10;
constexpr int ferryTile = 85, ferryLastIsleQuest = 51, everglowIsle = 24, nightshadeIsle = 23, fairyQuest = 46;
constexpr int queenLevel = 25;
constexpr int mapMonsterBattle = 2;
constexpr int queenStyle = 1;
// The fairy's positions on its spots, by goal.
const Vec3 fairySpotPositions[fairySpots] = {{32.f, -112.f, 0.f}, {16.f, -16.f, 0.f},  {16.f, -16.f, 0.f},
                                             {96.f, -128.f, 0.f}, {32.f, -96.f, 0.f}, {112.f, -64.f, 0.f},
                                             {112.f, -48.f, 0.f}};

// Grows the list with zeros up to the asked slot, so a save with fewer entries reads as 0. The
// returned reference points into the vector and holds only until the vector is next resized.
int& Flag(SaveLoad& sl, int index) {
    if (sl.miscQuests.size() <= static_cast<size_t>(index)) sl.miscQuests.resize(static_cast<size_t>(index) + 1, 0);
    return sl.miscQuests[static_cast<size_t>(index)];
}

// Switches the copy off without destroying it. Story progress is not touched here, so the caller
// has to set the record's goal as well.
void Hide(MapEnemy& copy) { copy.object().SetShown(false); }

// An id outside the hero list does nothing. The hero is reset even when there is no unlock menu to
// show it.
void UnlockHero(SaveLoad& sl, int heroId) {
    if (heroId < 0 || heroId >= static_cast<int>(sl.heroActors.size())) return;
    Actor& hero = *sl.heroActors[static_cast<size_t>(heroId)];
    hero.ResetHeroForUnlock();
    if (const Helpers* helper = Helpers::staticHelper.get(); helper && helper->heroUnlockMenu)
        helper->heroUnlockMenu->TurnOnSetHeroUnlockMenu(hero);
}

// Overwrites the progress instead of adding to it, so repeated calls leave the same value. A quest
// number outside the list is ignored.
void SetQuestProgress(SaveLoad& sl, int quest, float progress) {
    if (quest >= 0 && quest < static_cast<int>(sl.mainQuests.size())) sl.mainQuests[static_cast<size_t>(quest)]->goal.x = progress;
}

using Script = std::function<void(MapEnemy&, StoryMap&, SaveLoad&)>;

// Each touch raises the goal and then uses it as the index of the next spot. The first touch makes
// g 1, so the fairy heads for spot 1; spot 0 is where it stood with goal 0. The copy and its
// record are kept at the same number.
void FairyGlow(MapEnemy& copy, StoryMap& map, SaveLoad& sl) {
    MapEnemy& record = copy.Record();
    const int g = ++copy.questGoal;
    record.questGoal = g;
    // The seventh touch makes g 7, one past the last spot index 6, so this branch must return
    // before the tables are read. Both counters end at 8.
    if (g >= fairySpots) {
        ++copy.questGoal;
        ++record.questGoal;
        map.NPCConversation(copy.GetNPCDialogue());
        if (fairyHero < static_cast<int>(sl.heroActors.size())) sl.heroActors[fairyHero]->level = 1;
        sl.AddToCurrentQuestGoal(1);
        UnlockHero(sl, fairyHero);
        Destroy(&copy.object());
        return;
    }
    // If the next spot lies on another level there is nothing to glide to here: the copy goes, and
    // the goal already stored in the record carries the progress.
    if (map.currMapLevel != MapEnemy::fairyLevels[static_cast<size_t>(g)]) {
        Destroy(&copy.object());
        return;
    }
    map.StartRoutine(Helpers::MoveObjectCo(&copy.object(), fairySpotPositions[g], 0.2f, nullptr));
    const CustomMap* level = map.CurrentLevel();
    // Arriving at the last spot (g = 6) also brings in the level's second summon entry. The size
    // test guards index 1.
    if (g == fairySpots - 1 && level && level->summonObjs.size() > 1) {
        const MapSummon& next = level->summonObjs[1];
        if (next.summonPrefab) map.SummonMapExtras(*next.summonPrefab, next.summonTileLocation, 1);
    }
}

void Unicorn(MapEnemy& copy, StoryMap& map, SaveLoad&) {
    map.NPCConversation(copy.Lines({0, 1, 2}));
    map.StartPreDeterminedBattle(copy.GetPreLeveledActorClones(), mapMonsterBattle, &copy);
}

// The goal is not changed here. MapItemMenu::UseitemButton sets it on the record once the tool has
// been spent.
void Obstacle(MapEnemy& copy, StoryMap& map, SaveLoad&) {
    map.NPCConversation(copy.Lines({0}));
    if (map.mapItemMenu) map.mapItemMenu->OpenMapItemMenu(copy.object());
}

// The monk's word is what the gate waits for: it moves the gate, record and placed copy, to its second branch.
void VouchAtGate(StoryMap& map) {
    // Only a gate still at goal 0 is moved, so a gate that is already further on is not set back.
    MapEnemy* gate = map.SummonRecord(gateLevel, gateSummon);
    if (!gate || gate->questGoal != 0) return;
    gate->questGoal = 1;
    // SaltendGate branches on the placed copy's own goal, so changing the record alone would not
    // reach a gate that already stands on the map.
    for (const auto& placed : map.summonedActors) {
        MapEnemy* copy = placed && !placed->IsDestroyed() ? placed->GetComponent<MapEnemy>() : nullptr;
        if (copy && &copy->Record() == gate && copy->questGoal == 0) copy->questGoal = 1;
    }
}

void Monk(MapEnemy& copy, StoryMap& map, SaveLoad& sl) {
    if (Flag(sl, gateFlag) == 0) {
        map.NPCConversation(copy.Lines({0}));
        return;
    }
    map.NPCConversation(copy.Lines({1}));
    copy.Record().questGoal = 1;
    Hide(copy);
    VouchAtGate(map);
}

// The chest's itemNeeded is read as an amount of gold. The goal goes to the record because the
// copy is destroyed right after.
void Treasure(MapEnemy& copy, StoryMap&, SaveLoad& sl) {
    if (const MapItem* chest = copy.GetComponent<MapItem>()) sl.AddGold(chest->itemNeeded);
    ++copy.Record().questGoal;
    Destroy(&copy.object());
}

void Troll(MapEnemy& copy, StoryMap& map, SaveLoad& sl) {
    int& state = Flag(sl, trollFlag);
    if (state == 0 || state == 1) {
        if (sl.currentQuest == trollTalkQuest) {
            map.NPCConversation(copy.Lines({1, 2, 3}));
            state = 1;
            sl.AddToCurrentQuestGoal(1);
        } else {
            map.NPCConversation(copy.Lines({0}));
        }
        // currentQuest is read again here, after the goal was added above, so a quest number
        // changed by that call counts at once.
        if (sl.currentQuest >= trollTradeQuest) state = 2;
        return;
    }
    if (state != 2) return;
    // An inventory too short to have the slot gives null, which is treated like having too few
    // honeycombs.
    Item* honey = honeycomb < static_cast<int>(sl.inventory.size()) ? sl.inventory[honeycomb].get() : nullptr;
    if (!honey || honey->itemQuantity < honeycombsWanted) {
        map.NPCConversation(copy.Lines({3}));
        return;
    }
    map.NPCConversation(copy.Lines({4}));
    honey->UseItem(honeycombsWanted);
    copy.Record().questGoal = 1;
    copy.questGoal = 1;
    state = 2;
    sl.AddToCurrentQuestGoal(1);
    Hide(copy);
}

void Web(MapEnemy& copy, StoryMap& map, SaveLoad&) {
    if (MapEnemy::CheckAllWebs(map) && map.cutScene) map.cutScene->StartMegaCreeper(copy);
    else map.NPCConversation(copy.Lines({0}));
}

// Up to and including quest 51 the trip leads to level 24 and adds to the current quest. From
// quest 52 on it leads to level 23 and leaves the quests alone. Level and landing tile are set
// before Reset() is called.
void Everglow(MapEnemy&, StoryMap& map, SaveLoad& sl) {
    map.isRaftTravel = true;
    map.raftNextTile = ferryTile;
    if (sl.currentQuest <= ferryLastIsleQuest) {
        map.currMapLevel = everglowIsle;
        SetQuestProgress(sl, fairyQuest, 1.f);
        sl.AddToCurrentQuestGoal(1);
    } else {
        map.currMapLevel = nightshadeIsle;
    }
    map.Reset();
}

void SaltendGate(MapEnemy& copy, StoryMap& map, SaveLoad& sl) {
    if (sl.currentQuest < gateQuest) {
        map.NPCConversation(copy.Lines({0}));
        return;
    }
    if (copy.questGoal == 0) {
        // This is the flag Monk waits for. It is raised only from 0, so a higher value would
        // survive.
        if (Flag(sl, gateFlag) == 0) Flag(sl, gateFlag) = 1;
        map.NPCConversation(copy.Lines({1, 2}));
    } else if (copy.questGoal == 1) {
        // Touches between the monk's word and quest 40 can be repeated freely, since the progress
        // is set to 1 and not counted up.
        if (sl.currentQuest < gateOpenQuest) {
            map.NPCConversation(copy.Lines({3, 4}));
            SetQuestProgress(sl, gateQuest, 1.f);
            if (map.topUI) map.topUI->CheckSetQuestReadyDot();
        } else {
            map.NPCConversation(copy.Lines({5, 6}));
            copy.questGoal = 2;
            copy.Record().questGoal = 2;
            Hide(copy);
        }
    }
}

// The record's goal is tested, not the copy's, because the record is what gets raised below; a
// second touch then returns at once. Only the first actor of the party counts as the pusher, so
// the right hero further back is refused.
void BoulderStop(MapEnemy& copy, StoryMap& map, SaveLoad&) {
    MapEnemy& record = copy.Record();
    if (record.questGoal != 0) return;
    const bool pusher = !map.currDungeonActors.empty() && map.currDungeonActors.front()->id == pushingHero;
    if (!pusher) {
        map.NPCConversation(copy.Lines({0}));
        return;
    }
    if (map.cutScene) map.cutScene->StartMoveBoulder(copy.object());
    ++record.questGoal;
    // Moving this boulder also finishes three other records, given as level and summon index. A
    // record that is not found is skipped.
    for (auto [level, index] : {std::pair{18, 1}, std::pair{18, 0}, std::pair{9, 0}})
        if (MapEnemy* other = map.SummonRecord(level, index)) other->questGoal = 1;
}

// The battle takes the actor list as it stands, where Unicorn asks for pre-leveled actors.
void Guard(MapEnemy& copy, StoryMap& map, SaveLoad& sl) {
    if (sl.currentQuest < guardQuest) {
        map.NPCConversation(copy.Lines({0}));
        return;
    }
    map.NPCConversation(copy.Lines({1}));
    map.StartPreDeterminedBattle(copy.GetDefaultActorClones(), mapMonsterBattle, &copy);
}

void FairyQueen(MapEnemy& copy, StoryMap& map, SaveLoad& sl) {
    MapEnemy& record = copy.Record();
    // The goal is read once, so a touch that raises it from 0 to 1 does not also run the next
    // branch.
    const int goal = copy.questGoal;
    if (goal == 0) {
        map.NPCConversation(copy.Lines({0, 1, 2, 3, 4}));
        copy.questGoal = record.questGoal = 1;
        sl.AddToCurrentQuestGoal(1);
    } else if (goal >= 1 && goal <= 50) {
        // The countdown shows 51 minus the goal: goal 1 gives (x50) and goal 50 gives (x1).
        // Touching her here does not change the goal. The suffix goes on a copy of the line, so it
        // does not pile up.
        if (auto line = copy.GetNPCDialogue(4)) {
            line->sentence += "(x" + std::to_string(51 - goal) + ")";
            map.NPCConversation({*line});
        }
    } else if (goal >= 51 && goal <= 54) {
        map.NPCConversation(copy.Lines({5}));
        copy.questGoal = 55;
        record.questGoal = 52;
        if (map.decoMenu) {
            auto& unlocked = map.decoMenu->decoTypeUnlocked;
            // The list may be too short for index 1, so it is lengthened with zeros first; a list
            // of one entry becomes two.
            if (unlocked.size() <= queenStyle) unlocked.resize(queenStyle + 1, 0);
            unlocked[queenStyle] = 1;
        }
    } else {
        map.NPCConversation(copy.Lines({6}));
    }
}

// The table is built on the first call and kept. Its string_view keys point at literals, which
// live as long as the program. A key must match ScriptKey() exactly, and Boulder and Stump share
// one script.
const std::unordered_map<std::string_view, Script>& Scripts() {
    static const std::unordered_map<std::string_view, Script> scripts = {
        {"FairyGlow", FairyGlow}, {"Unicorn", Unicorn},         {"Boulder", Obstacle},
        {"Stump", Obstacle},      {"Monk", Monk},               {"Treasure_0_1", Treasure},
        {"Troll", Troll},         {"Web", Web},                 {"Everglow", Everglow},
        {"Saltend Gate", SaltendGate}, {"BoulderStop", BoulderStop}, {"Guard", Guard},
        {"Fairy Queen", FairyQueen},
    };
    return scripts;
}

}  // namespace

std::vector<Dialogue> MapEnemy::Lines(std::initializer_list<int> indexes) const {
    std::vector<Dialogue> lines;
    for (int index : indexes)
        if (auto line = GetNPCDialogue(index)) lines.push_back(*line);
    return lines;
}

void MapEnemy::NPCChoices(StoryMap& map) {
    if (!map.sl) return;
    // This comes before the lookup, so an object marked as talk only never runs a script, even if
    // its key has one.
    if (onlyTalk) {
        map.NPCConversation(GetNPCDialogue());
        return;
    }
    const auto& scripts = Scripts();
    // The temporary key string is needed only during find(); the iterator points into the static
    // table, so it stays good for the call.
    if (const auto script = scripts.find(ScriptKey()); script != scripts.end()) script->second(*this, map, *map.sl);
}

// Works on this object's own questGoal and does not go through Record(), so the progress lasts
// only if it is called on the template.
void MapEnemy::CheckQuestGoalAfterBattle(StoryMap& map) {
    if (increaseGoalAfterBattle) ++questGoal;
    SaveLoad* sl = map.sl.get();
    // The battle must belong to the quest that is current now. A questID of 0 or the default -1
    // advances nothing.
    if (sl && questID > 0 && questID == sl->currentQuest) sl->AddToCurrentQuestGoal(1);
    const std::string key = ScriptKey();
    if (key == "Creeplings") {
        // The goal was raised above, so if this record is one of the seven, the battle just won
        // already counts.
        if (CheckAllWebs(map)) map.ShakeMap(1.f, 3.f);
    } else if (key == "Web") {
        map.ClearSummonedActors();
    } else if (key == "Unicorn") {
        map.NPCConversation(Lines({3}));
        map.ClearSummonedActors();
    } else if (key == "Mine Enemy") {
        const CustomMap* level = map.CurrentLevel();
        // The second monster follows after a random delay of 1 to 3, and only while its own record
        // is still at goal 0.
        const MapEnemy* second = map.SummonRecord(map.currMapLevel, 1);
        if (level && second && second->questGoal == 0) {
            const MapSummon& summon = level->summonObjs[1];
            map.WaitSummonMapEnemy(summon.summonPrefab, summon.summonTileLocation, 1, Random::Shared().Range(1.f, 3.f));
        }
    } else if (key == "DarkFairy") {
        // Sets the goal to exactly 1, whatever the increment above made of it, and finishes the
        // record at level 22, index 1 along with it.
        questGoal = 1;
        if (MapEnemy* second = map.SummonRecord(22, 1)) second->questGoal = 1;
    }
}

// For the unicorn alone, running away counts as progress. Without a save nothing changes, not even
// the goal.
void MapEnemy::CheckQuestGoalAfterRunFromBattle(StoryMap& map) {
    if (ScriptKey() != "Unicorn" || !map.sl) return;
    ++questGoal;
    UnlockHero(*map.sl, druidHero);
    map.NPCConversation(Lines({4}));
}

// Adds up goals instead of counting webs, which means "all seven" as long as each goal is 0 or 1:
// six cleared webs give 6 and fail, seven give 7 and pass. A record that is not found adds
// nothing.
bool MapEnemy::CheckAllWebs(const StoryMap& map) {
    int cleared = 0;
    for (auto [level, index] : {std::pair{11, 0}, std::pair{11, 1}, std::pair{12, 0}, std::pair{12, 1},
                                std::pair{14, 0}, std::pair{14, 1}, std::pair{13, 0}})
        if (const MapEnemy* web = map.SummonRecord(level, index)) cleared += web->questGoal;
    return cleared > 6;
}
