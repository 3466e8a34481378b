/*
 * Runs a dungeon crawl floor by floor. Reset settles the floor number, picks the tile set,
 * generates the map and its tile objects, then starts two routines that add the leader's figure
 * and the floor's extras. From there the figure's mover reports arrivals through
 * TileActionCallBack, which lifts fog and may open a battle, a find or the stairs. Battles leave
 * through battleStarter and return through BattleOver; going down raises currentLevel and calls
 * Reset again. The flags loadLastMap and descending must be set before Reset, which consumes them,
 * and builds tells a waiting routine whether its floor is still the current one.
 */
#include "map/RandomMapTest.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "castle/Badges.h"
#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "core/Actor.h"
#include "core/Dialogue.h"
#include "core/GenericWindow.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/Quest.h"
#include "core/RecordAssets.h"
#include "core/Modes.h"
#include "core/SaveLoad.h"
#include "core/TouchManager.h"
#include "core/WindowManager.h"
#include "core/Windows.h"
#include "map/MapEnemy.h"
#include "map/DungeonTopUI.h"
#include "map/HeroFigure.h"
#include "map/MapParty.h"
#include "map/MapMovementController.h"
#include "map/MoveCamera.h"
#include "map/MoveInput.h"
#include "map/Player.h"
#include "map/TileType.h"
#include "platform/Camera.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "text/Language.h"

namespace {

constexpr int stepsBadge = 15;
constexpr int lairsFrom = 4;
constexpr int tutorialQuest = 7, deepFloorQuest = 33;
constexpr int fogOrder = 2;
constexpr int chestBadge = 10, wispBadge = 11, deepestBadge = 9, descendQuest = 6;
constexpr int treeFind = 67, skullFind = 42;
constexpr std::array<int, 3> eliteDrops{5, 6, 7};
constexpr std::array<int, 4> zoneItems{6, 27, 28, 29};  // by zone of twenty floors
constexpr int caveBackdrop = 4, dungeonMusic = 1;
const int castleWindow = WindowIndex(Windows::CastleWindow), gameOverWindow = WindowIndex(Windows::GameOverWindow);
const char* const gameOver = "The game is over!";

// An id outside the inventory yields a shared empty pointer, so callers test the result instead of
// checking the range. The reference points into the inventory and should not be held while that
// list changes.
const std::shared_ptr<Item>& ItemAt(const SaveLoad& sl, int id) {
    static const std::shared_ptr<Item> none;
    return id >= 0 && id < static_cast<int>(sl.inventory.size()) ? sl.inventory[static_cast<size_t>(id)] : none;
}

int Kind(TileType type) { return static_cast<int>(type); }

// Folds two cases into one null result: no figure at all, and a figure without a mover.
MapMovementController* WalkerOf(const Ref<SceneObject>& object) {
    return object ? object->GetComponent<MapMovementController>() : nullptr;
}

// The values of a band of ten floors; a negative share or ground keeps the last band's.
struct Band {
    int sheet;
    int ground;
    float lake;
};

// The bounds are inclusive: floor 10 still has sheet 0, floor 11 gets sheet 1 with ground 6 and
// lake share 0.05. Past floor 40 the first sheet returns while ground and lake share stay as they
// were.
Band BandOf(int floor) {
    if (floor <= 10) return {0, 1, 0.02f};
    if (floor <= 20) return {1, 6, 0.05f};
    if (floor <= 30) return {2, 7, 0.08f};
    if (floor <= 40) return {3, -1, 0.11f};
    return {0, -1, -1.f};
}

}  // namespace

void RandomMapTest::OnCreate() {
    started = true;
    distance = 3;
}

// Without a save the party is empty, and CreatePlayer then places no figure.
void RandomMapTest::SetCurrentActors(const std::vector<int>& actors) {
    currDungeonActors = sl ? SendOutParty(*sl, actors, HeroMode::Dungeon) : std::vector<std::shared_ptr<Actor>>{};
}

// Zero or less starts at 1. First floors of a block up to 41 are kept, so 11 stays 11; other
// floors lose one, so 15 gives 14 and 51 gives 50.
int RandomMapTest::ResumedFloor(int saved) {
    if (saved <= 0) return 1;
    if (saved <= 41 && saved % 10 == 1) return saved;
    return saved - 1;
}

// The order matters: the floor number comes first because the tile set, map size and lairs depend
// on it, and the tile set comes before the map because choosing it also sets the tree and lake
// shares the map is generated with.
void RandomMapTest::Reset() {
    if (mainCam) mainCam->orthographicSize = 80.f;
    isBossStageBattle = false;
    Show(descendMenu, false);
    // Both routines wait for this to turn true, which happens at the first DecorateTile call.
    // Without a container CreateGrid decorates nothing, and they go on waiting.
    levelIsSetUp = false;
    // Makes routines still waiting from an earlier build give up when they wake.
    ++builds;
    DestroySummonedActors();
    SaveLoad::currGameMode = GameMode::Dungeon;
    if (topUI) {
        Show(topUI->UIMenu, false);
        topUI->ChangeTopUIForMode();
    }
    Show(exteriorClouds, false);
    // Resuming wins over descending when both flags are set. The lowered floor is written back, so
    // resuming repeatedly without descending walks up from 15 to 14, 13, 12 and 11, where it
    // stops.
    if (loadLastMap) {
        currentLevel = ResumedFloor(sl ? sl->lastDungeonLevel : 0);
        if (sl) sl->lastDungeonLevel = currentLevel;
    } else if (!descending) {
        currentLevel = 1;
        if (sl) sl->lastDungeonLevel = 1;
    }
    islandTileSprites = &SpriteSets::Load(ChooseDungeonTexture());
    fowTileSprites = &SpriteSets::Load(fowTexture);
    map = std::make_shared<Map>();
    MakeMap();
    StartRoutine(AddPlayer());
    StartRoutine(AddDungeonNPC());
    Show(moveButtons, !sl || sl->mapControls);
    OnOpenTutorialCheck();
    if (topUI) {
        topUI->UpdateTopUILevelText();
        topUI->CheckSetQuestReadyDot();
    }
    // Both flags hold for one build; a Reset without either starts again on floor 1.
    loadLastMap = false;
    descending = false;
}

// Call it before the map is generated, for its side effects as much as for the name. The tree
// share follows the sheet, from 0.3 on sheet 0 to 0.6 on sheet 3, and overwrites any value set
// from outside; negative band values leave the matching field alone.
const std::string& RandomMapTest::ChooseDungeonTexture() {
    const Band band = BandOf(currentLevel);
    if (band.ground >= 0) groundColorID = band.ground;
    if (band.lake >= 0.f) lakePercent = band.lake;
    treePercent = 0.3f + 0.1f * static_cast<float>(band.sheet);
    return dungeonTileSheets[static_cast<size_t>(band.sheet)];
}

void RandomMapTest::MakeMap() {
    // The side grows by one tile every second floor: floor 1 gives 10, floor 7 gives 13, floor 20
    // gives 20.
    const int side = currentLevel / 2 + 10;
    map->NewMap(side, side);
    mapWidth = mapHeight = side;
    // Floors 1 to 3 pass a monster share of 0, so generation is asked for no lairs there.
    map->CreateIsland(erodePercent, erodeIterations, treePercent, hillPercent, mountainPercent, townPercent,
                      currentLevel >= lairsFrom ? monsterPercent : 0.f, lakePercent);
    CreateGrid();
    // The figure's start and the camera both need a castle tile, so one is forced when generation
    // left none. If there is no land either, a random tile becomes grass first and the land list
    // is read again, which keeps the pick below from indexing an empty list.
    if (map->castleTile() < 0) {
        std::vector<int> land = map->landTiles();
        if (land.empty()) {
            map->tiles[static_cast<size_t>(Random::Shared().Range(0, map->TileCount()))].autotileID = Kind(TileType::Grass);
            land = map->landTiles();
        }
        const int pick = Random::Shared().Range(0, static_cast<int>(land.size()) - 1);
        map->tiles[static_cast<size_t>(land[static_cast<size_t>(pick)])].autotileID = Kind(TileType::Castle);
    }
    CenterMap(map->castleTile());
}

// Old objects go first, even when there is no map to draw. Rows run downwards, hence the negative
// y: with 10 columns and 16-unit tiles, tile 23 is column 3, row 2, at x 48 and y -32.
void RandomMapTest::CreateGrid() {
    ClearMapContainer();
    if (!mapContainer || !map) return;
    for (const Tile& tile : map->tiles) {
        SceneObject& object = mapContainer->CreateChild("Tile " + std::to_string(tile.id));
        object.SetPosition({tileSize.x * static_cast<float>(tile.id % map->columns),
                            -tileSize.y * static_cast<float>(tile.id / map->columns), 0.f});
        object.AddComponent<SpriteRenderer>();
        // Must come before DecorateTile, which finds the object by using the tile id as an index
        // into this list.
        tileObjects.push_back(&object);
        DecorateTile(tile.id);
    }
}

// Safe to repeat whenever a tile's kind or fog changes, since it derives the picture from the
// map's current state. A tile with a negative kind gets no picture, and a seen tile whose kind
// lies beyond the sheet keeps the one it had.
void RandomMapTest::DecorateTile(int tileID) {
    // Set ahead of the checks, so even a tile that draws nothing marks the floor as ready for the
    // waiting routines.
    levelIsSetUp = true;
    Tile* tile = map ? map->TileAt(tileID) : nullptr;
    if (!tile || tile->autotileID < 0 || tileID >= static_cast<int>(tileObjects.size())) return;
    SceneObject* object = tileObjects[static_cast<size_t>(tileID)].get();
    SpriteRenderer* look = object ? object->GetComponent<SpriteRenderer>() : nullptr;
    if (!look) return;
    if (tile->visited) {
        if (!islandTileSprites || tile->autotileID >= static_cast<int>(islandTileSprites->size())) return;
        look->sprite = (*islandTileSprites)[static_cast<size_t>(tile->autotileID)];
        look->sortingOrder = 0;
        return;
    }
    // Worked out afresh on each draw because the fog's shape changes as tiles around it are seen;
    // VisitTile redraws the neighbours for that reason.
    tile->CalculateFoWAutotileID(*map);
    if (!fowTileSprites || fowTileSprites->size() == 0) return;
    // Limits the index to the last fog picture. A negative id becomes a huge unsigned number in
    // the cast and ends on that picture too.
    const size_t fog = std::min(static_cast<size_t>(tile->fowAutoTileID), fowTileSprites->size() - 1);
    look->sprite = (*fowTileSprites)[fog];
    look->sortingOrder = fogOrder;
}

// Keeps the camera's own depth and moves it only in the plane. The column check prevents a
// division by zero.
void RandomMapTest::CenterMap(int index) {
    if (!mainCam || !map || map->columns == 0) return;
    SceneObject& camera = mainCam->object();
    camera.SetPosition({tileSize.x * static_cast<float>(index % map->columns),
                        -tileSize.y * static_cast<float>(index / map->columns), camera.position().z});
}

Routine RandomMapTest::AddPlayer() {
    // Copied before the wait, because builds can grow while the routine sleeps.
    const int build = builds;
    co_await Wait::Until([this] { return levelIsSetUp; });
    // A floor built again before the figure came keeps only the figure of the last build.
    if (build == builds) CreatePlayer();
}

// The first party member is the leader whose figure walks the map, either a copy of the hero's own
// template or a built one. With no container or an empty party, player stays null, which the
// movement code tolerates.
void RandomMapTest::CreatePlayer() {
    if (!mapContainer || currDungeonActors.empty()) return;
    const Actor& leader = *currDungeonActors.front();
    SceneObject* figure = nullptr;
    if (leader.heroPrefab.object) {
        figure = Instantiate(*leader.heroPrefab.object, mapContainer.get());
        figure->name = "Player";
    } else {
        figure = &CreateHeroFigure(*mapContainer, leader.id, "Player");
    }
    player = figure;
    if (moveInput) moveInput->currPlayer = figure->GetComponent<Player>();
    MapMovementController* walker = figure->GetComponent<MapMovementController>();
    if (!walker) return;
    walker->map = map;
    walker->tileSize = tileSize;
    walker->tileActionCallBack.Add(this, &RandomMapTest::TileActionCallBack);
    if (cameraFollow) cameraFollow->target = figure;
    walker->MoveTo(map->castleTile(), false);
    walker->speed = sl && sl->GetLastLeaderPassive(false, 1) ? 0.25f : 0.5f;
    // A new floor is kept at once, so a killed game resumes on it.
    if (sl) sl->SaveAllInfoSecure();
}

// The land list is read at each draw, so tile kinds changed a moment earlier count. Nothing
// reserves a tile, so two extras can draw the same one.
int RandomMapTest::RandomLandTile() {
    const std::vector<int> land = map ? map->landTiles() : std::vector<int>{};
    // A floor eroded down to its castle and stairs has no plain land left to put anything on.
    if (land.empty()) return -1;
    return land[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(land.size())))];
}

Routine RandomMapTest::AddDungeonNPC() {
    const int build = builds;
    co_await Wait::Until([this] { return levelIsSetUp; });
    if (build != builds) co_return;
    Random& random = Random::Shared();
    // Rolls 0 to 32 pass, but a wisp also needs floor 5 or deeper, three descents since the last
    // one and at least 10 gold in the run.
    const bool wisp = random.Range(0, 100) <= 32;
    if (wisp && currentLevel > 4 && wispLvlCount > 2 && sl && sl->lastDungeonGold > 9 && !mapMonsters.empty() &&
        mapMonsters.front()) {
        if (const int tile = RandomLandTile(); tile >= 0) {
            SummonMapMonster(*mapMonsters.front(), tile);
            // Reset only once a wisp is really placed; a floor without land leaves the count high
            // and the next floor may try again.
            wispLvlCount = 0;
        }
    }
    if (random.Range(0, 2) == 0) {
        if (const int tile = RandomLandTile(); tile >= 0) {
            map->tiles[static_cast<size_t>(tile)].autotileID = Kind(TileType::Skull);
            DecorateTile(tile);
        }
    }
    // This is the number of tries, not of ores: each try must also roll 2 or less below.
    const int ores = currentLevel < 4 ? 1 : currentLevel < 8 ? random.Range(1, 3) : random.Range(1, 4);
    // Plain division, so floors 1 to 9 use entry 0 and floor 10 already uses entry 1, unlike the
    // bands of BandOf. Floors beyond the list get no ore.
    const size_t band = static_cast<size_t>(currentLevel / 10);
    for (int i = 0; i < ores; ++i) {
        if (random.Range(0, 10) > 2 || band >= mapItems.size() || !mapItems[band]) continue;
        if (const int tile = RandomLandTile(); tile >= 0) SummonMapMonster(*mapItems[band], tile);
    }
}

// Registering the copy in summonedActors is what lets the pause and clean-up methods reach it. A
// template without a mover is kept but not moved to the tile.
void RandomMapTest::SummonMapMonster(const SceneObject& prefab, int tileLocation) {
    if (!mapContainer) return;
    SceneObject* summoned = Instantiate(prefab, mapContainer.get());
    summoned->name = "Monster";
    summonedActors.push_back(summoned);
    if (MapMovementController* walker = summoned->GetComponent<MapMovementController>()) {
        walker->map = map;
        walker->tileSize = tileSize;
        walker->MoveTo(tileLocation, false);
    }
}

// Walks a square of ids around the tile. With distance 3 and 10 columns, tile 23 reveals 12 to 14,
// 22 to 24 and 32 to 34. From tile 20, column 0, the same sum reaches 19 at the end of the row
// above. An even distance leans up and left: 4 covers offsets -2 to 1.
void RandomMapTest::VisitTile(int index) {
    if (!map || map->columns == 0) return;
    const int h = static_cast<int>(static_cast<float>(distance) * 0.5f);
    const int column = index % map->columns, row = index / map->columns;
    for (int dy = 0; dy < distance; ++dy)
        for (int dx = 0; dx < distance; ++dx) {
            const int id = (column - h + dx) + map->columns * (row - h + dy);
            Tile* tile = map->TileAt(id);
            if (!tile) continue;
            tile->visited = true;
            DecorateTile(id);
            // Unseen neighbours are redrawn because their fog now borders a seen tile.
            for (int n : tile->neighbors) {
                const Tile* next = map->TileAt(n);
                if (next && !next->visited) DecorateTile(n);
            }
        }
}

// Needs no neighbour pass as in VisitTile, since no tile stays fogged.
void RandomMapTest::UseTorchShowAllTiles() {
    if (!map) return;
    for (Tile& tile : map->tiles) {
        tile.visited = true;
        DecorateTile(tile.id);
    }
}

// Destroyed objects may stay in the container until the frame ends, so the lists and player are
// emptied here at once and the next build cannot pick up old ones.
void RandomMapTest::ClearMapContainer() {
    if (mapContainer)
        for (SceneObject* child : mapContainer->Children()) Destroy(child);
    tileObjects.clear();
    summonedActors.clear();
    player = nullptr;
}

// Touches objects that both carry the NPC tag and have a MapEnemy; other summoned objects are left
// as they are.
void RandomMapTest::PauseSummonedActorMovement(bool stop) {
    for (const auto& summoned : summonedActors)
        if (summoned && summoned->tag == "NPC")
            if (MapEnemy* walker = summoned->GetComponent<MapEnemy>()) walker->PauseMovement(stop);
}

// Clears the whole list, not just the wisp, so ores placed on the floor go with it.
void RandomMapTest::DestroySummonedActors() {
    for (auto& summoned : summonedActors) Destroy(summoned.get());
    summonedActors.clear();
}

// Runs at every build. The deep-floor quest gains one for each floor built below 10, including a
// resumed one.
void RandomMapTest::OnOpenTutorialCheck() {
    if (!sl) return;
    if (sl->currentQuest == deepFloorQuest && currentLevel > 10) sl->AddToCurrentQuestGoal(1);
    if (sl->currentQuest != tutorialQuest) return;
    struct Step {
        int floor, step, next;
    };
    // A row applies only when floor and tutorial step both match, and one row at most runs per
    // build: on floor 2 at step 23 the lines of step 23 are shown and the step becomes 24. The
    // step advances even when the language has no lines for it.
    for (const Step s : {Step{1, 22, 23}, Step{2, 23, 24}, Step{5, 24, 26}}) {
        if (currentLevel != s.floor || sl->tutorial != s.step) continue;
        if (s.step == 22 && sl->cw) Show(sl->cw->clickHelper, false);
        const Helpers* helper = Helpers::staticHelper.get();
        const Picture face = helper && !helper->npcFaces.empty() ? helper->npcFaces.front() : Picture{};
        std::vector<Dialogue> lines;
        for (const std::string& line : Language::GetTutLang(s.step))
            lines.emplace_back(face, CurrentText(Language::Lumino), line);
        if (!lines.empty()) sl->StoryMessage(lines);
        sl->SetTutorial(s.next);
        return;
    }
}

// Returns 0 without a figure, which is also a real tile id, so it cannot be used to tell whether
// the hero exists.
int RandomMapTest::HeroTile() const {
    const MapMovementController* walker = WalkerOf(player);
    return walker ? walker->currentTile : 0;
}

// The fog lifts even without a save; everything after that needs one.
void RandomMapTest::TileActionCallBack(int type) {
    const int tile = HeroTile();
    VisitTile(tile);
    if (!sl) return;
    sl->BadgeAddToGoal(stepsBadge, 1);
    Random& random = Random::Shared();
    switch (static_cast<TileType>(type)) {
        case TileType::Tree:
            if (random.Range(0.f, 1.f) < randomBattleOdds) {
                ReleaseHeldArrow();
                StartBattle();
            }
            // Rolled whether or not a battle has just started, so one tree can give both. Below
            // floor 10 the roll has a smaller range and the find is likelier.
            if (random.Range(0, currentLevel > 10 ? 15 : 20) == 0) sl->AddItem(treeFind, 1);
            break;
        case TileType::Skull:
            if (const auto& item = ItemAt(*sl, skullFind)) sl->AddItem(std::vector{item});
            MakeLand(tile);
            break;
        case TileType::Monster:
            // Rolls from 61 up open a treasure, the rest meet an elite. With no elites listed the
            // lair simply turns to land.
            if (random.Range(0, 100) > 60) {
                OpenDungeonChest();
                sl->BadgeAddToGoal(chestBadge, 1);
            } else if (!sl->specialMonsterList.empty()) {
                ReleaseHeldArrow();
                const auto& elite = *sl->specialMonsterList.front();
                // Works on a clone so the listed elite keeps its own values. The floor factors are
                // cut to whole numbers before multiplying: on floor 7 they are 4 and 8, so an
                // elite worth 10 exp and 10 gold yields 43 and 82.
                auto monster = sl->specialMonsterList.front()->Clone();
                monster->level = currentLevel;
                monster->SetHeroStats(false);
                monster->exp = elite.exp * static_cast<int>(static_cast<float>(currentLevel) / 1.5f) + 3;
                monster->gold = elite.gold * static_cast<int>(static_cast<float>(currentLevel) * 1.2f) + 2;
                monster->item = ItemAt(*sl, eliteDrops[static_cast<size_t>(random.Range(0, 3))]);
                // Done before the battle because this branch returns early and skips the shared
                // call below.
                MakeLand(tile);
                StartPreDeterminedBattle({monster});
                return;
            }
            MakeLand(tile);
            break;
        case TileType::Descend: OpenStairsPanel(); break;
        default: break;
    }
}

// The kind changes before the redraw, since DecorateTile reads it from the map.
void RandomMapTest::MakeLand(int tile) {
    if (Tile* t = map ? map->TileAt(tile) : nullptr) t->autotileID = Kind(TileType::Grass);
    DecorateTile(tile);
}

// Locks walking and hides the top bar; the panel buttons undo both. It uses sl unchecked and
// relies on TileActionCallBack having tested it.
void RandomMapTest::OpenStairsPanel() {
    ReleaseHeldArrow();
    ShowTopBar(false);
    TogglePlayerMovement(false);
    // At the deepest allowed floor the way down is shut, and that also skips the boss: with a
    // limit of 20, floor 10 offers its boss while floor 20 shows the plain panel without the
    // descend button.
    const bool blocked = currentLevel >= sl->lowestDungLevel;
    if (currentLevel % 10 == 0 && !blocked) {
        if (EncryptedPreferenceStore::Shared().GetInt(BossKey(currentLevel / 10)) == 0) {
            DescendCheckPoint();
            return;
        }
        sl->OutputMessage(CurrentText(Language::dungBossDefeated), Helpers::yellow);
    }
    Show(descendMenu, true);
    if (descendMenuGoldText) descendMenuGoldText->text = std::to_string(sl->lastDungeonGold);
    if (descendMenuNextLevelText)
        descendMenuNextLevelText->text = CurrentText(Language::nextLevel) + " : " +
                                         (blocked ? CurrentText(Language::blocked) : std::to_string(currentLevel + 1));
    if (descendInfo) descendInfo->text = blocked ? CurrentText(Language::peakIntoDarkness) : "";
    Show(descendToNextButton, !blocked);
}

// The monster list is ordered so that its index follows the floor number. On floor 8 the first
// draw takes an entry from 7 to 9, and up to two more rolls follow, where 80 or above adds nobody.
RandomMapTest::ActorList RandomMapTest::AssignMonsterBattle() {
    ActorList monsters;
    if (!sl) return monsters;
    Random& random = Random::Shared();
    const auto levelled = [&](int entry) {
        // The upper bound would be -1 for an empty list, so the emptiness check has to stay ahead
        // of the first call.
        const size_t at = static_cast<size_t>(std::clamp(entry, 0, static_cast<int>(sl->dungeonMonsterList.size()) - 1));
        monsters.push_back(sl->dungeonMonsterList[at]->GetLeveledMonsterClone(true, currentLevel));
    };
    if (sl->dungeonMonsterList.empty()) return monsters;
    levelled(random.Range(currentLevel - 1, currentLevel + 2));
    const int more = random.Range(0, 3);
    for (int i = 0; i < more; ++i) {
        const int b = random.Range(0, 100);
        if (b < 20) levelled(currentLevel - 1);
        else if (b < 60) levelled(currentLevel);
        else if (b < 80) levelled(currentLevel + 1);
    }
    return monsters;
}

void RandomMapTest::StartBattle() { StartPreDeterminedBattle(AssignMonsterBattle()); }

// Health is restored before the list is moved into the battle. Pausing, hiding the bar and locking
// movement are all reversed in BattleOver, so every battle has to end there.
void RandomMapTest::StartPreDeterminedBattle(ActorList enemiesToFight) {
    for (const auto& monster : enemiesToFight) monster->ResetHealth();
    PauseSummonedActorMovement(true);
    if (topUI) topUI->CloseTopUIForBattle(false);
    TogglePlayerMovement(false);
    // A dungeon without a battle screen (a bare floor) lets every battle end at once as a win.
    if (battleStarter) battleStarter(currDungeonActors, std::move(enemiesToFight), groundColorID, {caveBackdrop});
    else BattleOver(true, false, false);
}

void RandomMapTest::BattleOver(bool playerWin, bool didLevel, bool /*ranAway*/) {
    TogglePlayerMovement(true);
    PauseSummonedActorMovement(false);
    if (Helpers* helper = Helpers::staticHelper.get()) helper->SetAudio(dungeonMusic);
    if (topUI) topUI->CloseTopUIForBattle(true);
    if (playerWin) {
        // Elite fights have already cleared their lair, so this catches a battle that ends while
        // the hero still stands on one.
        if (Tile* t = map ? map->TileAt(HeroTile()) : nullptr; t && t->autotileID == Kind(TileType::Monster))
            MakeLand(t->id);
        Show(moveButtons, !sl || sl->mapControls);
    } else {
        if (player) Destroy(player.get());
        player = nullptr;
        StartRoutine(ExitGame());
    }
    if (didLevel && fireWorks) Instantiate(*fireWorks, &object(), Vec3{0.f, 10.f, 0.f});
    if (topUI) topUI->CheckSetQuestReadyDot();
    // Comes last because descending replaces the map and the figure used above. The stored 1 is
    // what makes OpenStairsPanel skip this boss next time.
    if (isBossStageBattle && playerWin) {
        isBossStageBattle = false;
        EncryptedPreferenceStore::Shared().SetInt(BossKey(currentLevel / 10), 1);
        DescendToNextLevel(false);
    }
}

Routine RandomMapTest::ExitGame() {
    if (sl) sl->LocalMessage(gameOver);
    // Leaves the message on screen for two seconds before the game-over window opens.
    co_await Wait::Seconds(2.f);
    ShowTopBar(false);
    if (WindowManager* manager = GenericWindow::manager.get()) manager->Open(gameOverWindow, true);
}

// With leader passive 5 a second drop is drawn independently, so both can be the same item. Ids
// the inventory does not have are skipped.
void RandomMapTest::OpenDungeonChest() {
    Random& random = Random::Shared();
    std::vector<int> ids;
    if (sl->GetLastLeaderPassive(false, 5)) ids.push_back(eliteDrops[static_cast<size_t>(random.Range(0, 3))]);
    ids.push_back(eliteDrops[static_cast<size_t>(random.Range(0, 3))]);
    // Floors up to 19 use the first zone item, 20 to 39 the second, and 60 and deeper share the
    // last.
    const int zone = std::min(currentLevel / 20, 3);
    ids.push_back(zoneItems[static_cast<size_t>(zone)]);
    sl->AddGold(random.Range(currentLevel / 2, static_cast<int>(static_cast<float>(currentLevel) * 1.5f)));
    std::vector<std::shared_ptr<Item>> items;
    std::string names;
    for (int id : ids)
        if (const auto& item = ItemAt(*sl, id)) {
            items.push_back(item);
            names += (names.empty() ? "" : ", ") + item->GetItemName();
        }
    sl->AddItem(items);
    sl->LocalMessage("You have gained some " + names + ".");
}

// Fills the panel from a boss clone at three times the floor, level 30 on floor 10. The clone
// serves only the display; the battle button makes its own.
void RandomMapTest::DescendCheckPoint() {
    const size_t n = static_cast<size_t>(currentLevel / 10);
    // Zero has to be refused because n - 1 is unsigned and would wrap around.
    if (n == 0 || n > checkPointBosses.size()) return;
    Show(bossBattleMenu, true);
    const auto boss = checkPointBosses[n - 1]->GetLeveledMonsterClone(true, 3 * currentLevel);
    int power = 0;
    for (const auto& hero : currDungeonActors) power += hero->GetPower();
    if (stageNumText) stageNumText->text = std::to_string(currentLevel);
    if (bossImage) bossImage->sprite = SpriteOf(boss->GetHeroImage());
    if (battlePowerText) {
        battlePowerText->text = std::to_string(power) + " / " + std::to_string(boss->GetPower());
        battlePowerText->color = Helpers::GetPowerColor(power, boss->GetPower());
    }
}

void RandomMapTest::BossDescendBattleButton() {
    const size_t n = static_cast<size_t>(currentLevel / 10);
    if (n == 0 || n > checkPointBosses.size() || sl->dungeonMonsterList.empty()) return;
    // Tells BattleOver that a win here marks the boss as beaten and leads down.
    isBossStageBattle = true;
    Show(bossBattleMenu, false);
    ActorList monsters{checkPointBosses[n - 1]->GetLeveledMonsterClone(true, 3 * currentLevel)};
    for (int escort = 0; escort < 2; ++escort) {
        // The check on n guarantees floor 10 or deeper, so the lower bound cannot be negative; the
        // upper end is held to the list. On floor 20 escorts start at entry 10, and the entry
        // number is also their level.
        const int k = std::min(Random::Shared().Range(currentLevel - 10, currentLevel),
                               static_cast<int>(sl->dungeonMonsterList.size()) - 1);
        // The first entries drawn on floor 10 would enter at level 0, without health.
        monsters.push_back(sl->dungeonMonsterList[static_cast<size_t>(k)]->GetLeveledMonsterClone(true, std::max(k, 1)));
    }
    StartPreDeterminedBattle(std::move(monsters));
}

// Hides both panels, so it can answer either one, and reverses the lock set by OpenStairsPanel.
void RandomMapTest::StayOnLevelButton() {
    ShowTopBar(true);
    Show(descendMenu, false);
    Show(bossBattleMenu, false);
    TogglePlayerMovement(true);
}

void RandomMapTest::OnStayInLevelButton() {
    Show(descendMenu, false);
    if (topUI) topUI->UpdateTopUILevelText();
    ShowTopBar(true);
    TogglePlayerMovement(true);
}

void RandomMapTest::DescendToNextLevel(bool yesOrNo) {
    Show(descendMenu, false);
    if (yesOrNo) {
        // The run's gold is paid out before it is zeroed below; swapping the two would lose it.
        sl->AddGold(sl->lastDungeonGold);
        ShowTopBar(false);
        sl->lastDungeonGold = 0;
        sl->lastDungeonLevel = 1;
        for (const auto& hero : currDungeonActors) hero->currMode = HeroMode::Castle;
        DestroySummonedActors();
        if (WindowManager* manager = GenericWindow::manager.get()) manager->Open(castleWindow, true);
        return;
    }
    ++currentLevel;
    ++wispLvlCount;
    if (sl->dqm) sl->dqm->AddToQuest(descendQuest);
    sl->lastDungeonLevel = currentLevel;
    ShowTopBar(true);
    // Keeps the maximum, so a shallower later run does not lower the badge.
    if (Badges* deepest = sl->GetBadge(deepestBadge))
        deepest->badgeCurrAmount = std::max(deepest->badgeCurrAmount, currentLevel);
    if (Quest* quest = sl->GetCurrentQuest(); quest && sl->currentQuest == tutorialQuest &&
                                              quest->goal.x < static_cast<float>(sl->lastDungeonLevel))
        quest->goal.x = static_cast<float>(currentLevel);
    // Without this flag Reset would send the party back to floor 1.
    descending = true;
    Reset();
    // Reset has cleared the old figure and the new one arrives later, so this mainly frees the
    // camera follow and the touch manager again.
    TogglePlayerMovement(true);
}

void RandomMapTest::OnWispFound() {
    // The buttons do not lift this pause; they remove the summoned objects instead.
    PauseSummonedActorMovement(true);
    sl->BadgeAddToGoal(wispBadge, 1);
    if (wispGoldText)
        wispGoldText->text = sl->GetLastLeaderPassive(false, 6)
                                 ? CurrentText(Language::wispererActive)
                                 : CurrentText(Language::gold) + " " + std::to_string(sl->lastDungeonGold / 2);
    Show(wispMenu, true);
}

// Either answer ends the meeting and clears the summoned objects. Healing costs half the run's
// gold unless leader passive 6 is active.
void RandomMapTest::OnWispButtons(bool didHeal) {
    if (didHeal) {
        for (const auto& hero : currDungeonActors) hero->ResetHealthMagic();
        if (sl->GetLastLeaderPassive(false, 6)) {
            sl->LocalMessage(CurrentText(Language::wisp0));
        } else {
            // Whole-number halving rounds down: 15 gold leaves 7.
            sl->lastDungeonGold /= 2;
            sl->LocalMessage(CurrentText(Language::wisp1));
        }
    } else {
        sl->LocalMessage(CurrentText(Language::wisp2));
    }
    Show(wispMenu, false);
    DestroySummonedActors();
}

std::string RandomMapTest::BossKey(int n) { return "DungBoss" + std::to_string(n); }

void RandomMapTest::ResetBossesDaily() {
    // Every boss floor above the deepest one, however deep the dungeon goes: floor 40's too once it is above.
    const int blocks = std::max(sl ? (sl->lowestDungLevel - 1) / 10 : 0, 3);
    for (int n = 0; n <= blocks; ++n) EncryptedPreferenceStore::Shared().SetInt(BossKey(n), 0);
}

// Each part is optional, so this also works between floors and after a defeat, when there is no
// figure.
void RandomMapTest::TogglePlayerMovement(bool value) {
    if (MapMovementController* walker = WalkerOf(player)) walker->SetEnabled(value);
    if (cameraFollow) cameraFollow->SetEnabled(value);
    if (tm) tm->SetEnabled(value);
}

void RandomMapTest::ShowTopBar(bool shown) {
    if (topUI) topUI->object().SetShown(shown);
}

// Called before a battle or the stairs panel takes over, so an arrow held at that moment no longer
// counts as pressed.
void RandomMapTest::ReleaseHeldArrow() {
    if (moveInput) moveInput->isHeldDown = false;
}
