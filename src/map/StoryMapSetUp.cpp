// The story map's set-up after each build: the scripted objects of the current point of the story, the chapter
// blocks, the forest's bonus monster and the tutorial's map steps.
#include <cmath>

#include "castle/DecoMenu.h"
#include "core/Helpers.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "map/DungeonTopUI.h"
#include "map/MapEnemy.h"
#include "map/MapMovementController.h"
#include "map/StoryMap.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/SceneObject.h"
#include "text/Language.h"

namespace {
constexpr int houseLevel = 3, farmLevel = 4;
// The value Tile::CalculateAutotileID reaches with four neighbours present: 1, 3, 7, 15.
constexpr int landKind = 15;
constexpr int tutorialMonsterNear = 31, tutorialMonsterFar = 88;
constexpr float earlyOdds = 0.f, lateOdds = 0.3f;

// Lines of a tutorial step spoken by the guide.
std::vector<Dialogue> GuideLines(int step, size_t count) {
    // Without a helper or faces the lines carry an empty picture. count is an upper limit: if the
    // step has fewer texts, fewer lines come back.
    const Helpers* helper = Helpers::staticHelper.get();
    const Picture face = helper && !helper->npcFaces.empty() ? helper->npcFaces.front() : Picture{};
    std::vector<Dialogue> lines;
    const std::vector<std::string> texts = Language::GetTutLang(step);
    for (size_t i = 0; i < count && i < texts.size(); ++i) lines.emplace_back(face, CurrentText(Language::Lumino), texts[i]);
    return lines;
}
}  // namespace

// Only waits for the level build; the steps themselves are in RunTutorialSetUp, which expects a
// finished level.
Routine StoryMap::TutorialSetUp() {
    co_await Wait::Until([this] { return levelIsSetUp; });
    RunTutorialSetUp();
}

Routine StoryMap::QuestSetUp() {
    co_await Wait::Until([this] { return levelIsSetUp; });
    RunQuestSetUp();
}

void StoryMap::RunQuestSetUp() {
    CustomMap* level = EditLevel(currMapLevel);
    if (!level || !sl) return;
    for (size_t i = 0; i < level->summonObjs.size(); ++i) {
        // Holding a share keeps the prefab, and the record inside it, alive through the checks
        // below.
        const std::shared_ptr<SceneObject> prefab = level->summonObjs[i].summonPrefab;
        MapEnemy* record = prefab ? prefab->GetComponent<MapEnemy>() : nullptr;
        if (!record) continue;
        record->CheckAndChangeIfCanFight(sl->currentQuest);
        // A record whose goal has reached its maximum is done and is not placed again;
        // PreSummonChecks is not even called for it.
        if (record->questGoal != record->maxQuestGoal && record->PreSummonChecks(*this))
            SummonMapExtras(*prefab, level->summonObjs[i].summonTileLocation, 1);
    }
    if (seams.questSetUp) seams.questSetUp();
    const auto& block = level->chapterBlocks;
    // block holds the tile, the autotile id to show, and the release and quest that open it. A
    // zero tile means no block. It stays closed while either condition is unmet: with a needed
    // quest of 10, quest 9 keeps it closed even if the release is high enough.
    if (block[0] != 0.f && (sl->currentRelease < block[2] || static_cast<float>(sl->currentQuest) < block[3])) {
        const int tile = static_cast<int>(std::trunc(block[0]));
        if (Tile* closed = map ? map->TileAt(tile) : nullptr) {
            // Set before DecorateTile so the tile is redrawn with the blocked look.
            closed->autotileID = static_cast<int>(std::trunc(block[1]));
            DecorateTile(tile);
        }
    }
    // One chance in ten. The land type is tested first, so other levels make no draw here and
    // leave the shared random sequence untouched.
    if (level->battleLandType == CustomMap::landTypes::Forest && Random::Shared().Range(0, 10) == 0 &&
        mapEnemies.size() > 1 && mapEnemies[1] && map) {
        std::vector<int> land;
        for (const Tile& tile : map->tiles)
            if (tile.autotileID == landKind) land.push_back(tile.id);
        // A level without plain land has nowhere to put it.
        if (!land.empty())
            SummonMapMonster(*mapEnemies[1], land[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(land.size())))]);
    }
}

// The steps are tested in rising order against the live value, so one call can pass through
// several: 1 becomes 2, and the monster of step 2 is placed in the same run.
void StoryMap::RunTutorialSetUp() {
    if (!sl) return;
    SaveLoad& s = *sl;
    if (s.tutorial == 1) {
        ShowTopBar(false);
        s.LocalMessage(Language::GetTutLang(1));
        s.tutorial = 2;
        s.SaveAllInfoSecure();
    }
    if (s.tutorial == 2) {
        const Quest* first = s.mainQuests.empty() ? nullptr : s.mainQuests.front().get();
        if (first && first->goal.x < first->goal.y && !mapEnemies.empty() && mapEnemies[0]) {
            const int tile = Random::Shared().Range(0, 2) == 0 ? tutorialMonsterNear : tutorialMonsterFar;
            SummonMapExtras(*mapEnemies[0], tile, 1);
            ShowTopBar(false);
            s.SaveAllInfoSecure();
        }
    }
    if (s.tutorial == 3) {
        ShowTopBar(true);
        s.SaveAllInfoSecure();
    }
    if (s.tutorial == 4 && currMapLevel == farmLevel) {
        s.SaveOnlineOffline();
        s.StoryMessage(GuideLines(3, 2));
        s.SaveAllInfoSecure();
    }
    if (s.tutorial <= 11) topUI->exitMapButton->SetShown(false);
    // Step 14 becomes 15, so the test for 13 and below just after leaves the raised odds in place.
    if (s.tutorial == 14) {
        s.StoryMessage(GuideLines(14, 4));
        s.tutorial = 15;
        randomBattleOdds = lateOdds;
    }
    if (s.tutorial <= 13) randomBattleOdds = earlyOdds;
    if (decoMenu && decoMenu->decorButton)
        decoMenu->decorButton->SetShown(currMapLevel == houseLevel && s.currentQuest >= 1);
}

// Mode 1 links the copy to the prefab's MapEnemy as its original; another value only renames the
// copy, replacing the name SummonMapMonster gave it.
SceneObject* StoryMap::SummonMapExtras(const SceneObject& prefab, int tileId, int monsterOrMode) {
    SceneObject* copy = SummonMapMonster(prefab, tileId);
    if (!copy) return nullptr;
    if (monsterOrMode == 1) {
        if (MapEnemy* scripted = copy->GetComponent<MapEnemy>()) scripted->original = prefab.GetComponent<MapEnemy>();
    } else {
        copy->name = "CampMode";
    }
    return copy;
}

SceneObject* StoryMap::SummonMapMonster(const SceneObject& prefab, int tileId) {
    if (!mapContainer) return nullptr;
    SceneObject* copy = Instantiate(prefab, mapContainer.get());
    copy->name = "Monster";
    copy->SetShown(true);
    summonedActors.push_back(copy);
    if (MapEnemy* scripted = copy->GetComponent<MapEnemy>()) scripted->storyMap = this;
    if (MapMovementController* walker = copy->GetComponent<MapMovementController>()) {
        // The walker gets its map and tile size before MoveTo, which places it by tile.
        walker->map = map;
        walker->tileSize = tileSize;
        walker->MoveTo(tileId, false);
    }
    return copy;
}

void StoryMap::WaitSummonMapEnemy(std::shared_ptr<SceneObject> prefab, int tileId, int monsterOrMode, float waitTime) {
    if (prefab) StartRoutine(WaitSummonMapEnemyCo(std::move(prefab), tileId, monsterOrMode, waitTime));
}

// The prefab is taken by value, so the coroutine owns a share of it and it survives the wait.
Routine StoryMap::WaitSummonMapEnemyCo(std::shared_ptr<SceneObject> prefab, int tileId, int monsterOrMode,
                                       float waitTime) {
    co_await Wait::Seconds(waitTime);
    SummonMapExtras(*prefab, tileId, monsterOrMode);
}

void StoryMap::ClearSummonedActors() {
    // An entry may already be gone, for instance after MapEnemyBattleOver destroyed it.
    for (auto& placed : summonedActors)
        if (placed) Destroy(placed.get());
    summonedActors.clear();
}

void StoryMap::DestroySummonedActors() { ClearSummonedActors(); }

void StoryMap::NPCConversation(const std::vector<Dialogue>& lines) {
    if (sl && !lines.empty()) sl->StoryMessage(lines);
}

CustomMap* StoryMap::EditLevel(int level) const {
    return level >= 0 && level < static_cast<int>(storyMaps.size()) ? storyMaps[static_cast<size_t>(level)].get()
                                                                     : nullptr;
}

// Returns the component on the prefab, not on a placed copy, so changes made through it hold for
// later summons as well.
MapEnemy* StoryMap::SummonRecord(int level, size_t index) const {
    const CustomMap* l = EditLevel(level);
    if (!l || index >= l->summonObjs.size() || !l->summonObjs[index].summonPrefab) return nullptr;
    return l->summonObjs[index].summonPrefab->GetComponent<MapEnemy>();
}

void StoryMap::ShakeMap(float seconds, float strength) { StartRoutine(ShakeMapCo(seconds, strength)); }

Routine StoryMap::ShakeMapCo(float seconds, float strength) {
    if (!mapContainer) co_return;
    const Vec3 rest = mapContainer->localPosition();
    // Each offset is added to the rest position rather than the last one, so the map does not
    // drift. The container is tested again after each frame because it may be destroyed meanwhile.
    for (float left = seconds; left > 0.f && mapContainer; left -= Time::deltaTime()) {
        // Cosmetic draws: a shake never shifts the draws of the game's rules.
        const float a = Random::Cosmetic().Range(-strength, strength), b = Random::Cosmetic().Range(-strength, strength);
        mapContainer->SetLocalPosition({rest.x + a, rest.y + b, rest.z});
        co_await Wait::NextFrame();
    }
    if (mapContainer) mapContainer->SetLocalPosition(rest);
}
