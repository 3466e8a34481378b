/*
 * Drives a map figure's own movement, supplies its dialogue and battle actors, and decides whether
 * scripted figures may appear. Random steps travel through the four direction flags: a routine
 * raises one and OnFrame clears it and moves the walker. The chase skips the flags and calls the
 * walker directly. The walker's callbacks switch the walking animation on and off. Scripts are
 * recognised by the first nickname, so that entry acts as a key as well as a name.
 */
#include "map/MapEnemy.h"

#include <algorithm>
#include <array>

#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/PlayAnim_SpriteRend.h"
#include "core/SaveLoad.h"
#include "map/MapMovementController.h"
#include "map/Player.h"
#include "map/StoryMap.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "text/Language.h"

namespace {
constexpr int dawnOrDusk = 2;
constexpr int fairyQuest = 46, fairySpots = 7, fairyLevel = 22;
constexpr int boulderMovedTile = 58, boulderTile = 48;
}  // namespace

// Read together with fairyTiles, both indexed by questGoal: goal 2 means level 21, tile 11. Both
// need as many entries as fairySpots, which is the bound checked before indexing.
const std::array<int, 7> MapEnemy::fairyLevels = {22, 22, 21, 21, 21, 22, 22};
const std::array<int, 7> MapEnemy::fairyTiles = {72, 11, 11, 68, 62, 74, 37};

std::string MapEnemy::ScriptOf(const std::string& name) {
    // The dark fairy's key is written both ways in the level content.
    return name == "Dark Fairy" ? "DarkFairy" : name;
}

// A figure made from a level's entry points back to it through original; one without such a link
// is its own record.
MapEnemy& MapEnemy::Record() {
    MapEnemy* record = original.get();
    return record ? *record : *this;
}

// The first nickname is used whatever the current language, so scripts work the same in each
// language. No nickname gives an empty key, which matches no script.
std::string MapEnemy::ScriptKey() const { return nickNames.empty() ? std::string() : ScriptOf(nickNames.front()); }

void MapEnemy::OnCreate() {
    // References that were set beforehand are kept; the lookup only fills gaps.
    if (!moveController) moveController = GetComponent<MapMovementController>();
    if (!playAnim) playAnim = GetComponent<PlayAnim_SpriteRend>();
}

void MapEnemy::OnStart() {
    // The flag keeps a second start from adding the callbacks twice, and tells OnDestroy whether
    // there is anything to remove.
    if (MapMovementController* walker = moveController.get(); walker && !callbacksAdded) {
        walker->moveActionCallBack.Add(this, &MapEnemy::OnMove);
        walker->tileActionCallBack.Add(this, &MapEnemy::OnTile);
        callbacksAdded = true;
    }
    if (verticalMove || horizontalMove) StartRoutine(RandomMove());
    if (moveTowards) {
        if (!storyMap)
            if (const Helpers* helper = Helpers::staticHelper.get(); helper && helper->sl) storyMap = helper->sl->sm;
        StartRoutine(MoveTowards());
    }
}

void MapEnemy::OnDestroy() {
    // The walker's lists hold this object's address, so the entries have to go before the object
    // does.
    if (MapMovementController* walker = moveController.get(); walker && callbacksAdded) {
        walker->moveActionCallBack.Remove(this, &MapEnemy::OnMove);
        walker->tileActionCallBack.Remove(this, &MapEnemy::OnTile);
    }
}

void MapEnemy::OnMove() {
    if (PlayAnim_SpriteRend* anim = playAnim.get(); anim && !anim->anims.empty()) anim->SetEnabled(true);
}

void MapEnemy::OnTile(int /*kind*/) {
    if (PlayAnim_SpriteRend* anim = playAnim.get()) anim->SetEnabled(false);
}

Routine MapEnemy::RandomMove() {
    while (true) {
        // The pause is looked at once per round. A pause that begins during the wait below holds
        // back the next step, not one already asked for.
        co_await Wait::Until([this] { return !isPaused; });
        // 0 is up, 1 down, 2 left and 3 right. A vertical walker draws from 0 and 1, a horizontal
        // one from 2 and 3, and one with both settings from all four.
        const int d = verticalMove && horizontalMove ? Random::Shared().Range(0, 4)
                      : verticalMove                 ? Random::Shared().Range(0, 2)
                                                     : Random::Shared().Range(2, 4);
        (d == 0 ? up : d == 1 ? down : d == 2 ? left : right) = true;
        co_await Wait::Seconds(waitSecondsToMove);
    }
}

Routine MapEnemy::MoveTowards() {
    while (true) {
        co_await Wait::Until([this] { return !isPaused; });
        // Looked up anew each round, so the chase copes with a player that is missing for a while
        // or replaced.
        const Player* hero = storyMap && storyMap->player ? storyMap->player->GetComponent<Player>() : nullptr;
        MapMovementController* walker = moveController.get();
        if (!hero || !walker) {
            // Without this wait the loop could spin without ever handing control back while the
            // hero or the walker is missing.
            co_await Wait::Seconds(waitSecondsToMove);
            continue;
        }
        // Both tiles are read before the step and compared again after the wait. A chaser on 12
        // with the hero on 13 steps to 13, but the round still holds 12 and 13, so the chase goes
        // on; it ends after a round that began with both on the same tile.
        const int heroTile = hero->GetCurrTile(), ownTile = walker->currentTile;
        // Standing on the hero's tile ends the chase; an unreachable hero leaves the chaser where it is.
        if (heroTile != ownTile) {
            const int next = walker->GetNextTileInPath(ownTile, heroTile, false);
            if (next != ownTile) walker->MoveTo(next, true);
        }
        co_await Wait::Seconds(waitSecondsToMove);
        if (heroTile == ownTile) co_return;
    }
}

// Handles at most one flag per frame, in the order up, down, left, right, and clears it before
// moving so that one request gives one step. With 10 columns, tile 23 leads up to 13, down to 33,
// left to 22 and right to 24.
void MapEnemy::OnFrame() {
    MapMovementController* walker = moveController.get();
    if (!walker) return;
    SpriteRenderer* look = GetComponent<SpriteRenderer>();
    const int columns = walker->map ? walker->map->columns : 10;
    const int tile = walker->currentTile;
    if (up) {
        up = false;
        walker->MoveTo(tile - columns, true);
    } else if (down) {
        down = false;
        walker->MoveTo(tile + columns, true);
    } else if (left) {
        left = false;
        // The figure turns even when the edge stops the step: on tile 20 of a 10-wide map, 20 % 10
        // is 0, so it faces left and stays.
        if (look) look->flipX = true;
        // A step off the row's edge is no step.
        if (tile % columns > 0) walker->MoveTo(tile - 1, true);
    } else if (right) {
        right = false;
        if (look) look->flipX = false;
        if (tile % columns < columns - 1) walker->MoveTo(tile + 1, true);
    }
}

// Empty entries are skipped, so the result can be shorter than the actor list.
std::vector<std::shared_ptr<Actor>> MapEnemy::GetPreLeveledActorClones() const {
    std::vector<std::shared_ptr<Actor>> clones;
    for (const auto& monster : actor)
        if (monster) clones.push_back(monster->GetLeveledMonsterClone(true, -1));
    return clones;
}

// Languages other than 1 and 2 get the default lines.
const std::vector<std::string>& MapEnemy::LinesOf(int language) const {
    return language == 1 ? message_Japan : language == 2 ? message_Korea : message;
}

std::optional<Dialogue> MapEnemy::GetNPCDialogue(int index) const {
    if (index < 0) return std::nullopt;
    const size_t i = static_cast<size_t>(index);
    const auto& current = LinesOf(Language::currLang);
    // A line missing from the translation falls back to the default one: with three default and
    // two Japanese lines, index 2 gives the third default line. An empty translated line counts as
    // present, whereas an empty translated name falls back to the first nickname.
    const std::string* sentence = i < current.size() ? &current[i] : i < message.size() ? &message[i] : nullptr;
    if (!sentence) return std::nullopt;
    // A negative language is treated as 0, since the cast would otherwise turn it into a huge
    // index.
    const size_t lang = static_cast<size_t>(std::max(0, Language::currLang));
    const std::string name = lang < nickNames.size() && !nickNames[lang].empty() ? nickNames[lang]
                             : nickNames.empty()                               ? std::string()
                                                                               : nickNames.front();
    return Dialogue(npcFace, name, *sentence);
}

std::vector<Dialogue> MapEnemy::GetNPCDialogue() const {
    std::vector<Dialogue> lines;
    // Counting up to the longer list keeps default lines that the translation does not reach.
    const size_t count = std::max(LinesOf(Language::currLang).size(), message.size());
    for (size_t i = 0; i < count; ++i)
        if (auto line = GetNPCDialogue(static_cast<int>(i))) lines.push_back(*line);
    return lines;
}

void MapEnemy::CheckAndChangeIfCanFight(int currentQuest) {
    // Switches fighting on and never off, so a figure that is already a battle stays one at any
    // quest.
    if (waitForQuestToFight && currentQuest >= questAllowedToFight) isBattle = true;
}

// Answers false when a named script's condition fails, and true for keys without a script. A call
// also stores the map and may move the level's first summon, so it does more than check.
bool MapEnemy::PreSummonChecks(StoryMap& map) {
    storyMap = &map;
    const std::string key = ScriptKey();
    const int quest = map.sl ? map.sl->currentQuest : 0;
    CustomMap* level = map.EditLevel(map.currMapLevel);
    auto moveFirstSummon = [level](int tile) {
        // Without a level or summons nothing moves, yet the answer of the calling script stays the
        // same.
        if (level && !level->summonObjs.empty()) level->summonObjs.front().summonTileLocation = tile;
    };
    if (key == "Unicorn") return SaveLoad::GetTimeType() == dawnOrDusk;
    if (key == "BoulderStop") {
        // A questGoal of 0 puts the boulder on tile 48, and any other value on 58.
        moveFirstSummon(questGoal != 0 ? boulderMovedTile : boulderTile);
        return true;
    }
    if (key == "FairyGlow") {
        // The bounds on questGoal must come before the table lookups below, which do no checking
        // of their own.
        if (quest != fairyQuest || questGoal >= maxQuestGoal || questGoal < 0 || questGoal >= fairySpots) return false;
        if (map.currMapLevel != fairyLevels[static_cast<size_t>(questGoal)]) return false;
        moveFirstSummon(fairyTiles[static_cast<size_t>(questGoal)]);
        return true;
    }
    if (key == "DarkFairy") {
        const MapEnemy* fairy = map.SummonRecord(fairyLevel, 0);
        // Goal 6 is also the last index of the fairy tables, so the glow's own spot on level 22
        // can be valid at the same goal. A missing record gives false.
        return quest == fairyQuest && fairy && fairy->questGoal == 6;
    }
    return true;
}
