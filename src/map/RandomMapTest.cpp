#include "map/RandomMapTest.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "castle/CastleWindow.h"
#include "core/Actor.h"
#include "core/Dialogue.h"
#include "core/Helpers.h"
#include "core/RecordAssets.h"
#include "core/Modes.h"
#include "core/SaveLoad.h"
#include "map/DungeonTopUI.h"
#include "map/HeroFigure.h"
#include "map/MapParty.h"
#include "map/MapMovementController.h"
#include "map/MoveCamera.h"
#include "map/MoveInput.h"
#include "map/Player.h"
#include "map/TileType.h"
#include "platform/Camera.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "text/Language.h"

namespace {

constexpr int stepsBadge = 15;
constexpr int lairsFrom = 4;
constexpr int tutorialQuest = 7, deepFloorQuest = 33;
constexpr int fogOrder = 2;

int Kind(TileType type) { return static_cast<int>(type); }

void Show(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.get()) o->SetShown(shown);
}

MapMovementController* WalkerOf(const Ref<SceneObject>& object) {
    return object ? object->GetComponent<MapMovementController>() : nullptr;
}

// The values of a band of ten floors; a negative share or ground keeps the last band's.
struct Band {
    int sheet;
    int ground;
    float lake;
};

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

void RandomMapTest::SetCurrentActors(const std::vector<int>& actors) {
    currDungeonActors = sl ? SendOutParty(*sl, actors, HeroMode::Dungeon) : std::vector<std::shared_ptr<Actor>>{};
}

int RandomMapTest::ResumedFloor(int saved) {
    if (saved <= 0) return 1;
    if (saved <= 41 && saved % 10 == 1) return saved;
    return saved - 1;
}

void RandomMapTest::Reset() {
    if (mainCam) mainCam->orthographicSize = 80.f;
    isBossStageBattle = false;
    Show(descendMenu, false);
    levelIsSetUp = false;
    ++builds;
    DestroySummonedActors();
    SaveLoad::currGameMode = GameMode::Dungeon;
    if (topUI) topUI->object().SetShown(true);
    Show(exteriorClouds, false);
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
    if (topUI) topUI->CheckSetQuestReadyDot();
    loadLastMap = false;
    descending = false;
}

const std::string& RandomMapTest::ChooseDungeonTexture() {
    const Band band = BandOf(currentLevel);
    if (band.ground >= 0) groundColorID = band.ground;
    if (band.lake >= 0.f) lakePercent = band.lake;
    treePercent = 0.3f + 0.1f * static_cast<float>(band.sheet);
    return dungeonTileSheets[static_cast<size_t>(band.sheet)];
}

void RandomMapTest::MakeMap() {
    const int side = currentLevel / 2 + 10;
    map->NewMap(side, side);
    mapWidth = mapHeight = side;
    map->CreateIsland(erodePercent, erodeIterations, treePercent, hillPercent, mountainPercent, townPercent,
                      currentLevel >= lairsFrom ? monsterPercent : 0.f, lakePercent);
    CreateGrid();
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

void RandomMapTest::CreateGrid() {
    ClearMapContainer();
    if (!mapContainer || !map) return;
    for (const Tile& tile : map->tiles) {
        SceneObject& object = mapContainer->CreateChild("Tile " + std::to_string(tile.id));
        object.SetPosition({tileSize.x * static_cast<float>(tile.id % map->columns),
                            -tileSize.y * static_cast<float>(tile.id / map->columns), 0.f});
        object.AddComponent<SpriteRenderer>();
        tileObjects.push_back(&object);
        DecorateTile(tile.id);
    }
}

void RandomMapTest::DecorateTile(int tileID) {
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
    tile->CalculateFoWAutotileID(*map);
    if (!fowTileSprites || fowTileSprites->size() == 0) return;
    const size_t fog = std::min(static_cast<size_t>(tile->fowAutoTileID), fowTileSprites->size() - 1);
    look->sprite = (*fowTileSprites)[fog];
    look->sortingOrder = fogOrder;
}

void RandomMapTest::CenterMap(int index) {
    if (!mainCam || !map || map->columns == 0) return;
    SceneObject& camera = mainCam->object();
    camera.SetPosition({tileSize.x * static_cast<float>(index % map->columns),
                        -tileSize.y * static_cast<float>(index / map->columns), camera.position().z});
}

Routine RandomMapTest::AddPlayer() {
    const int build = builds;
    co_await Wait::Until([this] { return levelIsSetUp; });
    // A floor built again before the figure came keeps only the figure of the last build.
    if (build == builds) CreatePlayer();
}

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
}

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
    const bool wisp = random.Range(0, 100) <= 32;
    if (wisp && currentLevel > 4 && wispLvlCount > 2 && sl && sl->lastDungeonGold > 9 && !mapMonsters.empty() &&
        mapMonsters.front()) {
        if (const int tile = RandomLandTile(); tile >= 0) {
            SummonMapMonster(*mapMonsters.front(), tile);
            wispLvlCount = 0;
        }
    }
    if (random.Range(0, 2) == 0) {
        if (const int tile = RandomLandTile(); tile >= 0) {
            map->tiles[static_cast<size_t>(tile)].autotileID = Kind(TileType::Skull);
            DecorateTile(tile);
        }
    }
    const int ores = currentLevel < 4 ? 1 : currentLevel < 8 ? random.Range(1, 3) : random.Range(1, 4);
    const size_t band = static_cast<size_t>(currentLevel / 10);
    for (int i = 0; i < ores; ++i) {
        if (random.Range(0, 10) > 2 || band >= mapItems.size() || !mapItems[band]) continue;
        if (const int tile = RandomLandTile(); tile >= 0) SummonMapMonster(*mapItems[band], tile);
    }
}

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
            for (int n : tile->neighbors) {
                const Tile* next = map->TileAt(n);
                if (next && !next->visited) DecorateTile(n);
            }
        }
}

void RandomMapTest::UseTorchShowAllTiles() {
    if (!map) return;
    for (Tile& tile : map->tiles) {
        tile.visited = true;
        DecorateTile(tile.id);
    }
}

void RandomMapTest::ClearMapContainer() {
    if (mapContainer)
        for (SceneObject* child : mapContainer->Children()) Destroy(child);
    tileObjects.clear();
    summonedActors.clear();
    player = nullptr;
}

void RandomMapTest::DestroySummonedActors() {
    for (auto& summoned : summonedActors) Destroy(summoned.get());
    summonedActors.clear();
}

void RandomMapTest::OnOpenTutorialCheck() {
    if (!sl) return;
    if (sl->currentQuest == deepFloorQuest && currentLevel > 10) sl->AddToCurrentQuestGoal(1);
    if (sl->currentQuest != tutorialQuest) return;
    struct Step {
        int floor, step, next;
    };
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

int RandomMapTest::HeroTile() const {
    const MapMovementController* walker = WalkerOf(player);
    return walker ? walker->currentTile : 0;
}

void RandomMapTest::TileActionCallBack(int /*type*/) {
    VisitTile(HeroTile());
    if (sl) sl->BadgeAddToGoal(stepsBadge, 1);
}
