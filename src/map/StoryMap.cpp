/*
 * Turns an authored level into tile objects and a walking hero, then lets the hero's arrivals
 * drive what happens next. Reset starts a build: it clears the last level, settles the level
 * index, makes a fresh Map and calls MakeMap, while AddPlayer and SummonMapDecos wait for
 * levelIsSetUp, which CreateGrid sets as its last step. CreatePlayer ties the walker to
 * TileActionCallBack, and an arrival on an exit tile picks the next level and calls Reset again.
 * The walker, the drawing and the farm soil share one Map, so a changed tile kind also needs a
 * redraw. The party and the one-shot start flags must be set before the build that is to use them.
 */
#include "map/StoryMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "castle/DecoMenu.h"
#include "castle/Decoration.h"
#include "castle/FarmMenu.h"
#include "core/Actor.h"
#include "core/GenericWindow.h"
#include "core/Helpers.h"
#include "core/Modes.h"
#include "core/OptionalParts.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "core/TouchManager.h"
#include "core/WindowManager.h"
#include "map/CampModeMenu.h"
#include "map/DungeonTopUI.h"
#include "map/HeroFigure.h"
#include "map/MapParty.h"
#include "map/MapMovementController.h"
#include "map/MoveCamera.h"
#include "map/MoveInput.h"
#include "map/Player.h"
#include "map/TownMenu.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "text/Language.h"

namespace {

// Indexes into storyMaps, so the order of that list must match these numbers.
constexpr int castleLevel = 0, houseLevel = 3, farmLevel = 4;
constexpr int castleExitTile = 43;
constexpr int waterKind = 37, castleKind = 42;
constexpr int stepsBadge = 15, findItem = 32, findOdds = 25;
constexpr int castleWindow = 5;
// Inclusive limits: quest 40 still opens fishing directly and quest 48 still uses the first house
// map; 41 and 49 are the first to change.
constexpr int lastFishingQuest = 40, lastOldHouseQuest = 48, lastPlainQuest = 6;
constexpr int openSoilKind = 0, wateredSoilKind = 1, closedSoilKind = 15;
const Color black = Color::Black();

// The kinds that start something when the hero arrives on them.
constexpr std::initializer_list<int> plotKinds = {0, 1}, encounterKinds = {16, 104}, townKinds = {19, 23},
                                     waterSpotKinds = {66, 67, 122, 123};

bool Is(int kind, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Ids run row by row from the top left and y falls with each row. With 16 by 16 tiles, id columns
// + 2 lies at x 32, y -16. Fractions of the tile size are dropped before multiplying, so the error
// cannot grow across the map.
Vec3 TilePos(int tileId, Vec2 tileSize, float lift = 0.f, float depth = 0.f) {
    const float w = std::trunc(tileSize.x), h = std::trunc(tileSize.y);
    return {static_cast<float>(tileId % CustomMap::columns) * w, -static_cast<float>(tileId / CustomMap::columns) * h + lift,
            depth};
}

// The water's three frames, played in a loop when animations are on.
std::shared_ptr<const AnimatorController> WaterAnimation(const std::string& sheet) {
    // The sheet's "_water" frames must exist; CreateGrid checks that before it asks for this
    // controller.
    auto controller = std::make_shared<AnimatorController>();
    const std::string frames = sheet + "_water";
    controller->name = frames;
    controller->defaultState = "Flow";
    controller->states["Flow"] = {"Flow", frames, {0, 1, 2}, 3.f, true, "", {}};
    return controller;
}

}  // namespace

void StoryMap::OnCreate() { started = true; }

void StoryMap::OnShow() {
    // A map opened from the castle starts on the first level unless the saved run is resumed.
    if (!started || !sl || sl->currentQuest <= lastPlainQuest) return;
    // With storyStarted false, the next MakeMap centres the camera on the new level's own first
    // entry point instead of one from the level left behind. When loadLastMap is set, Reset
    // replaces this level with the saved one.
    currMapLevel = castleLevel;
    lastMapIndexToLevel = 0;
    storyStarted = false;
    if (mainCam) mainCam->orthographicSize = 120.f;
}

// Without a save the party is empty, and CreatePlayer then falls back to the figure of hero id 0.
void StoryMap::SetCurrentActors(const std::vector<int>& actors) {
    currDungeonActors = sl ? SendOutParty(*sl, actors, HeroMode::Story) : std::vector<std::shared_ptr<Actor>>{};
}

// Gives null both for an index out of range and for an empty slot, so callers need one test for
// either case.
const CustomMap* StoryMap::LevelAt(int level) const {
    return level >= 0 && level < static_cast<int>(storyMaps.size()) ? storyMaps[static_cast<size_t>(level)].get()
                                                                     : nullptr;
}

const CustomMap* StoryMap::CurrentLevel() const { return LevelAt(currMapLevel); }

WindowManager* StoryMap::windowManager() const { return GenericWindow::manager.get(); }

// Needs sl, which Reset has tested. Level and tile are replaced as a pair, because a tile id taken
// from one level means nothing on another. Valid tiles run from 0 to columns * columns - 1.
void StoryMap::CheckSavedRun() {
    const CustomMap* saved = LevelAt(sl->lastStoryLevel);
    const int tiles = CustomMap::columns * CustomMap::columns;
    if (saved && sl->lastStoryTileNum >= 0 && sl->lastStoryTileNum < tiles) return;
    const CustomMap* first = LevelAt(castleLevel);
    Log("saved story run at level " + std::to_string(sl->lastStoryLevel) + ", tile " +
        std::to_string(sl->lastStoryTileNum) + " is off the map; resuming on level 0");
    sl->lastStoryLevel = castleLevel;
    sl->lastStoryTileNum = first ? first->nextEntryPoints.front() : 0;
}

void StoryMap::Reset() {
    if (topUI && topUI->topFader) topUI->topFader->SetShown(false);
    // Lowered before anything is torn down, so the waiting routines cannot act on a half-built
    // level; CreateGrid raises it again.
    levelIsSetUp = false;
    // Marks hero routines of earlier builds as outdated; AddPlayer compares its own number with
    // this one after its wait.
    ++builds;
    DestroySummonedActors();
    for (auto& object : summonedDecos) Destroy(object.get());
    summonedDecos.clear();
    if (player) Destroy(player.get());
    player = nullptr;
    if (loadLastMap && sl) {
        // The saved position is checked before its level is used as an index. loadLastMap stays
        // set here because StartTile still needs it to choose the saved tile.
        CheckSavedRun();
        currMapLevel = sl->lastStoryLevel;
    }
    // A missing level falls back to level 0. If that is missing too, the build ends here with the
    // old hero and decorations already gone and levelIsSetUp still false.
    if (!CurrentLevel()) {
        Log("no story level " + std::to_string(currMapLevel) + "; building level 0");
        currMapLevel = castleLevel;
        if (!CurrentLevel()) return;
    }
    CheckLighting();
    SaveLoad::currGameMode = GameMode::Story;
    // The bar comes back closed, with the story's text rather than the last dungeon floor.
    topUI->UIMenu->SetShown(false);
    topUI->ChangeTopUIForMode();
    // The house has two layouts in one level slot. The swap must come before the sheet and the
    // grid are read from CurrentLevel: quest 48 puts houseMaps[0] there, quest 49 houseMaps[1].
    if (currMapLevel == houseLevel && decoMenu && decoMenu->houseMaps.size() > 1 && sl)
        storyMaps[houseLevel] = decoMenu->houseMaps[sl->currentQuest > lastOldHouseQuest ? 1 : 0];
    islandTileSprites = &SpriteSets::Load(CurrentLevel()->texture);
    map = std::make_shared<Map>();
    MakeMap();
    // A copy for TileActionCallBack, where a tile's position in this list is also its index into
    // nextLevels and nextEntryPoints.
    currMapExitPoints = CurrentLevel()->currExitPoints;
    if (topUI) topUI->CheckSetQuestReadyDot();
    StartRoutine(AddPlayer());
    Show(moveButtons, !sl || sl->mapControls);
}

// A darkened level settles everything in its own branch and returns early: the closest camera, no
// clouds and a shade that ignores the time of day. Other levels show the shade by time type, with
// houses left out.
void StoryMap::CheckLighting() {
    const CustomMap* level = CurrentLevel();
    if (!level) return;
    if (level->darken) {
        Show(exteriorClouds, false);
        if (mainCam) mainCam->orthographicSize = 60.f;
        if (nightFader) {
            nightFader->object().SetShown(true);
            nightFader->color = black.WithAlpha(level->pitchBlack ? 1.f : 0.65f);
        }
        return;
    }
    // zoomMap wins over the device: 70 on such a level, otherwise 100 for device type 0 and 90 for
    // the rest.
    if (mainCam) mainCam->orthographicSize = level->zoomMap ? 70.f : Helpers::GetDeviceType() == 0 ? 100.f : 90.f;
    if (nightFader) {
        nightFader->color = black.WithAlpha(0.65f);
        nightFader->object().SetShown(SaveLoad::GetTimeType() == 0 && currMapLevel != houseLevel && !level->isHouse);
    }
    if (level->isHouse) Show(exteriorClouds, false);
    else Show(exteriorClouds, PreferenceStore::HasShared() && PreferenceStore::Shared().GetInt("Graphics") == 0);
}

// Needs a current level, which Reset guarantees. The grid is finished before the camera moves and
// the set-up routines start.
void StoryMap::MakeMap() {
    const CustomMap& level = *CurrentLevel();
    map->NewStoryMap(CustomMap::columns, CustomMap::columns);
    map->CreateCustomMap(level.GetMapInt(), level.name);
    if (sl) sl->lastStoryLevel = currMapLevel;
    CreateGrid();
    if (storyStarted) {
        // Arrival tiles are stored on the level being left, so the camera looks there.
        // isRaftTravel is read but not cleared, since StartTile needs it later when the hero is
        // placed.
        const CustomMap* left = LevelAt(lastMapLevel);
        CenterMap(isRaftTravel ? raftNextTile : left ? left->nextEntryPoints.front() : 0);
    } else {
        CenterMap(level.nextEntryPoints.front());
        storyStarted = true;
    }
    StartRoutine(TutorialSetUp());
    StartRoutine(QuestSetUp());
    StartRoutine(SummonMapDecos());
}

// Without a container or a Map it returns before levelIsSetUp is raised, so neither the hero nor
// the decorations appear.
void StoryMap::CreateGrid() {
    ClearMapContainer();
    if (!mapContainer || !map) return;
    const CustomMap& level = *CurrentLevel();
    std::vector<int> plots;
    for (const Tile& tile : map->tiles) {
        SceneObject& object = mapContainer->CreateChild("Tile " + std::to_string(tile.id));
        object.SetPosition(TilePos(tile.id, tileSize));
        object.AddComponent<SpriteRenderer>();
        // Water is animated when its sheet has frames for it; the "Dungeon" sheet is left out and
        // keeps the still picture.
        if (tile.autotileID == waterKind && level.texture != "Dungeon" && SpriteSets::Exists(level.texture + "_water")) {
            auto& flow = object.AddComponent<Animator>(WaterAnimation(level.texture));
            // The animator stays in place at speed 0, so the water stands still when graphics are
            // off.
            if (sl && !sl->graphicsOn) flow.speed = 0.f;
        }
        // DecorateTile finds the object by id in this list, so the push must come first, and the
        // Map's tiles must be in id order for position and id to agree.
        tileObjects.push_back(&object);
        DecorateTile(tile.id);
        if (farmMenu && farmMenu->GetPlotIndex(tile.id) >= 0) plots.push_back(tile.id);
    }
    if (currMapLevel == farmLevel) {
        // Crops wait until the tile loop is over, which keeps the tiles together and in id order
        // at the front of the container.
        for (int plot : plots) SpawnFarmTile(plot);
        ChangeSoilType();
    }
    levelIsSetUp = true;
}

Routine StoryMap::AddPlayer() {
    // Noted before the wait. A routine that holds 4 and wakes when builds is 5 does nothing, so
    // two quick builds do not leave two heroes.
    const int build = builds;
    co_await Wait::Until([this] { return levelIsSetUp; });
    // A level built again before the hero came keeps only the hero of the last build.
    if (build == builds) CreatePlayer();
}

Routine StoryMap::SummonMapDecos() {
    co_await Wait::Until([this] { return levelIsSetUp; });
    const CustomMap* level = CurrentLevel();
    if (!level || !level->isHouse || !decoMenu) co_return;
    // In a stored decoration x and y pick the look and z is the tile id. Unknown looks are
    // skipped.
    for (const Vec3& deco : level->decos) {
        const Decoration* look = decoMenu->GetDecoByType(static_cast<int>(deco.x), static_cast<int>(deco.y));
        if (look) SpawnDecorations(static_cast<int>(deco.z), look->object(), true);
    }
}

// The order matters: the walker gets its map, tile size and callback before the first placement,
// because that placement already reports an arrival and runs the tile's event.
void StoryMap::CreatePlayer() {
    const CustomMap& level = *CurrentLevel();
    if (!mapContainer) return;
    const Actor* leader = currDungeonActors.empty() ? nullptr : currDungeonActors.front().get();
    const std::string name = "Player" + level.name;
    SceneObject* figure = nullptr;
    if (leader && leader->heroPrefab.object) {
        figure = Instantiate(*leader->heroPrefab.object, mapContainer.get());
        figure->name = name;
    } else {
        figure = &CreateHeroFigure(*mapContainer, leader ? leader->id : 0, name);
    }
    player = figure;
    if (moveInput) moveInput->currPlayer = figure->GetComponent<Player>();
    MapMovementController* walker = figure->GetComponent<MapMovementController>();
    if (!walker) return;
    walker->map = map;
    // Just the house levels hand the walker their level data and this story map.
    if (level.isHouse) {
        walker->customMap = storyMaps[static_cast<size_t>(currMapLevel)];
        walker->sm = this;
    }
    walker->tileSize = tileSize;
    walker->tileActionCallBack.Add(this, &StoryMap::TileActionCallBack);
    if (cameraFollow) cameraFollow->target = figure;
    TogglePlayerMovement(true);
    PlaceHero(StartTile());
    // The placement above went through TileActionCallBack, which stored the tile, so
    // lastStoryTileNum now names where the hero stands.
    const Tile* standing = sl ? map->TileAt(sl->lastStoryTileNum) : nullptr;
    if (standing && Is(standing->autotileID, townKinds)) {
        // A resumed run never reopens the town it was saved on: the placement on it opened the town and stopped
        // the party, which the step beside it undoes.
        if (townMenu) townMenu->object().SetShown(false);
        TogglePlayerMovement(true);
        // The town's own offset is added to its tile id, so 1 would mean the tile to the right and
        // columns the tile below.
        PlaceHero(sl->lastStoryTileNum + level.townObject.spawnPlayerNextTileDir);
        ShowTopBar(true);
    }
    DecorateAllTiles();
    // HeroTile gives 0 when nothing was placed, so 0 or less counts as no position and the level's
    // first entry point is used.
    if (HeroTile() <= 0) PlaceHero(level.nextEntryPoints.front());
    walker->speed = sl && sl->GetLastLeaderPassive(true, 1) ? 0.25f : 0.5f;
    // A new level is kept at once, where the hero stands, so a killed game resumes here.
    if (!sl) return;
    sl->lastStoryTileNum = HeroTile();
    sl->SaveAllInfoSecure();
}

// The flags are tried in a fixed order: saved run, castle exit, raft, then the exit walked
// through. The flag used is cleared at once so the next build does not start there again; a flag
// further down stays set.
int StoryMap::StartTile() {
    if (loadLastMap) {
        loadLastMap = false;
        const int tile = sl ? sl->lastStoryTileNum : 0;
        // A run saved on a farm plot starts one row lower, in the same column, so that the
        // placement does not open farming straight away.
        const bool onPlot = currMapLevel == farmLevel && farmMenu && farmMenu->GetPlotIndex(tile) >= 0;
        return onPlot ? tile + CustomMap::columns : tile;
    }
    if (exitingCastle) {
        exitingCastle = false;
        return castleExitTile;
    }
    if (isRaftTravel) {
        isRaftTravel = false;
        return raftNextTile;
    }
    const CustomMap* left = LevelAt(lastMapLevel);
    // Exit i of the level left behind leads to its entry point i: leaving by exit 1 arrives on
    // nextEntryPoints[1] of that level. When the level or the index does not fit, the current
    // level's first entry point is used.
    if (!left || lastMapIndexToLevel < 0 || lastMapIndexToLevel >= static_cast<int>(left->nextEntryPoints.size()))
        return CurrentLevel()->nextEntryPoints.front();
    return left->nextEntryPoints[static_cast<size_t>(lastMapIndexToLevel)];
}

void StoryMap::PlaceHero(int tileId) {
    if (MapMovementController* walker = player ? player->GetComponent<MapMovementController>() : nullptr)
        walker->MoveTo(tileId, false);
}

int StoryMap::HeroTile() const {
    const MapMovementController* walker = player ? player->GetComponent<MapMovementController>() : nullptr;
    return walker ? walker->currentTile : 0;
}

void StoryMap::ReleaseHeldArrow() {
    if (moveInput) moveInput->isHeldDown = false;
}

void StoryMap::ShowTopBar(bool shown) {
    if (topUI) topUI->object().SetShown(shown);
}

// Runs for steps and for placements alike. The tile is stored and its surroundings redrawn first,
// then the step is counted, then the kind acts, and the exit check comes last because it may
// rebuild the level.
void StoryMap::TileActionCallBack(int kind) {
    const CustomMap* level = CurrentLevel();
    if (!level || !sl) return;
    const int tile = HeroTile();
    sl->lastStoryTileNum = tile;
    VisitTile(tile);
    sl->BadgeAddToGoal(stepsBadge, 1);
    // The count drops before the encounter test below, so the step that takes it from 1 to 0 shows
    // the message and can already meet monsters.
    if (sl->repelStepsLeft > 0 && --sl->repelStepsLeft == 0) sl->LocalMessage(CurrentText(Language::repelWornOff));
    if (Is(kind, plotKinds) && currMapLevel == farmLevel) {
        ReleaseHeldArrow();
        ShowTopBar(false);
        EnterFarming();
    } else if (Is(kind, encounterKinds)) {
        // With the default odds of 0.25, about one arrival in four starts a battle once the repel
        // steps are used up.
        if (sl->repelStepsLeft <= 0 && Random::Shared().Range(0.f, 1.f) < randomBattleOdds) {
            ReleaseHeldArrow();
            StartBattle();
        }
        // A separate roll: the item can turn up whether or not a battle started, and also while
        // repel steps remain.
        if (Random::Shared().Range(0, findOdds) == 0) sl->AddItem(findItem, 1);
    } else if (Is(kind, townKinds)) {
        ReleaseHeldArrow();
        ShowTopBar(false);
        if (seams.openTownMenu) seams.openTownMenu(level->townObject.townID);
    } else if (kind == castleKind) {
        ReleaseHeldArrow();
        for (const auto& hero : currDungeonActors) hero->currMode = HeroMode::Castle;
        ShowTopBar(false);
        // The run's gold moves into the main purse and is zeroed before the save, so a later
        // arrival cannot pay it again.
        sl->AddGold(sl->lastStoryGold);
        sl->lastStoryGold = 0;
        sl->SaveAllInfoSecure();
        if (sw) sw->OnNextWindow();
    } else if (Is(kind, waterSpotKinds)) {
        ReleaseHeldArrow();
        ShowTopBar(false);
        TogglePlayerMovement(false);
        // Up to quest 40 the spot opens fishing directly; from quest 41 the player first chooses
        // between travelling and fishing. The hero has been stopped either way.
        if (sl->currentQuest <= lastFishingQuest) {
            if (seams.openFishingMenu) seams.openFishingMenu(*level);
        } else {
            OpenTravelMenu();
        }
    }
    // Exits are matched by tile id, not by kind, so a tile that acted above can also be an exit.
    const auto exit = std::find(currMapExitPoints.begin(), currMapExitPoints.end(), tile);
    if (exit == currMapExitPoints.end()) return;
    lastMapIndexToLevel = static_cast<int>(exit - currMapExitPoints.begin());
    // The castle may be listed as an exit: the index is kept, but the way home is the castle window.
    if (kind == castleKind || LeavingRefused()) return;
    const size_t index = static_cast<size_t>(lastMapIndexToLevel);
    if (index >= level->nextLevels.size()) return;
    // The old level must be kept before the index changes: MakeMap and StartTile look up the
    // arrival tile on it. Reset comes last because it replaces the map and the hero this call came
    // from.
    lastMapLevel = currMapLevel;
    currMapLevel = level->nextLevels[index];
    Reset();
}

// Returns false without side effects when the way is free. The house holds the hero while tutorial
// is 3 or less, the farm while currentQuest is 2 or less.
bool StoryMap::LeavingRefused() {
    std::string message;
    if (currMapLevel == houseLevel && sl->tutorial <= 3) {
        if (sl->tutorial <= 2) {
            const Quest* quest = sl->GetCurrentQuest();
            // The message opens with what the quest still lacks: a goal with x 1 and y 3 gives
            // "2". Without a quest it shows 0.
            const int missing = quest ? static_cast<int>(quest->goal.y - quest->goal.x) : 0;
            message = std::to_string(missing) + " " + Language::GetCheckTut(0);
        } else {
            message = Language::GetCheckTut(1);
        }
    } else if (currMapLevel == farmLevel && sl->currentQuest <= 2) {
        message = Language::GetCheckTut(2);
    } else {
        return false;
    }
    sl->LocalMessage(message);
    if (Player* hero = player ? player->GetComponent<Player>() : nullptr) hero->up = true;
    if (currMapLevel == farmLevel) sl->SaveOnlineOffline();
    return true;
}

// Walking, camera and swipes switch together, so the map cannot scroll under an open screen. Parts
// that are absent are skipped.
void StoryMap::TogglePlayerMovement(bool on) {
    if (MapMovementController* walker = player ? player->GetComponent<MapMovementController>() : nullptr)
        walker->SetEnabled(on);
    if (cameraFollow) cameraFollow->SetEnabled(on);
    if (tm) tm->SetEnabled(on);
}

void StoryMap::CenterMap(int tileId) {
    if (!mainCam) return;
    const Vec3 at = TilePos(tileId, tileSize);
    SceneObject& camera = mainCam->object();
    // The camera keeps its own z, since the depth from TilePos belongs to the tiles.
    camera.SetPosition({at.x, at.y, camera.position().z});
}

void StoryMap::DecorateTile(int tileId) {
    if (!map || !islandTileSprites || tileId < 0 || tileId >= static_cast<int>(tileObjects.size())) return;
    SceneObject* object = tileObjects[static_cast<size_t>(tileId)].get();
    SpriteRenderer* look = object ? object->GetComponent<SpriteRenderer>() : nullptr;
    // tileObjects has one entry per Map tile, so the range test above also covers this lookup. A
    // kind beyond the sheet leaves the old picture in place.
    const int kind = map->TileAt(tileId)->autotileID;
    if (look && kind >= 0 && kind < static_cast<int>(islandTileSprites->size()))
        look->sprite = (*islandTileSprites)[static_cast<size_t>(kind)];
}

void StoryMap::DecorateAllTiles() {
    for (int id = 0; id < static_cast<int>(tileObjects.size()); ++id) DecorateTile(id);
}

void StoryMap::VisitTile(int tileId) {
    const int columns = CustomMap::columns;
    // With distance 3 the square runs from one tile before the hero to one after. An even size
    // leans up and left: 4 covers two before and one after.
    const int left = tileId % columns - distance / 2, top = tileId / columns - distance / 2;
    // Columns are tested as well as rows, because column -1 would otherwise turn into the last
    // tile of the row above.
    for (int row = top; row < top + distance; ++row)
        for (int column = left; column < left + distance; ++column)
            if (row >= 0 && row < columns && column >= 0 && column < columns) DecorateTile(column + row * columns);
}

void StoryMap::ClearMapContainer() {
    if (mapContainer)
        for (SceneObject* child : mapContainer->Children()) Destroy(child);
    // Destroyed objects may linger until the frame ends, so the lists are emptied now and the next
    // build fills them from zero.
    tileObjects.clear();
    summonedCrops.clear();
    player = nullptr;
}

// Swaps the sheet while the tile kinds stay the same. Reset loads the level's own sheet again, so
// the style has to be applied after each build. A style index out of range changes nothing.
void StoryMap::SetHouseTypeSprites() {
    if (!decoMenu || decoMenu->currDecoStyle < 0 ||
        decoMenu->currDecoStyle >= static_cast<int>(decoMenu->decoStyleTypes.size()))
        return;
    islandTileSprites = &SpriteSets::Load(decoMenu->decoStyleTypes[static_cast<size_t>(decoMenu->currDecoStyle)]);
    DecorateAllTiles();
}

// Gives null when the tile does not exist. The copy is a child of its tile object and goes away
// with it; addToList also records it so that Reset can remove it.
SceneObject* StoryMap::SpawnDecorations(int tileId, const SceneObject& deco, bool addToList) {
    if (tileId < 0 || tileId >= static_cast<int>(tileObjects.size()) || !tileObjects[static_cast<size_t>(tileId)])
        return nullptr;
    SceneObject* placed = Instantiate(deco, tileObjects[static_cast<size_t>(tileId)].get());
    Decoration* decoration = placed->GetComponent<Decoration>();
    if (addToList && decoration) {
        // The first entry holds the anchor tile, so an empty list gets one before it is written.
        if (decoration->tilesOccupied.empty()) decoration->tilesOccupied.push_back({});
        decoration->tilesOccupied.front().x = static_cast<float>(tileId);
        decoration->original = deco.GetComponent<Decoration>();
        placed->name = deco.name;
        summonedDecos.push_back(placed);
    }
    // Toppers sit higher than other decorations: on tile 2 with 16 unit tiles a topper stands at x
    // 32, y 7, anything else at y 2, both at depth -1 against 0 for the tiles.
    const float lift = decoration && decoration->isTopper ? 7.f : 2.f;
    placed->SetPosition(TilePos(tileId, tileSize, lift, -1.f));
    placed->SetLocalScale({1.f, 1.f, 1.f});
    return placed;
}

// In a plot's record x counts days, y is 1 when watered and z is the plant type.
void StoryMap::SpawnFarmTile(int tileId) {
    if (!farmMenu || !mapContainer) return;
    const int plot = farmMenu->GetPlotIndex(tileId);
    if (plot < 0) return;
    const std::string name = "FarmTile" + std::to_string(tileId);
    Vec3& soil = farmMenu->farmPlots[static_cast<size_t>(plot)];
    const int type = static_cast<int>(soil.z);
    // A type outside the plant list means nothing grows here, so a crop object left under this
    // plot's name is removed.
    if (type < 0 || type >= static_cast<int>(farmMenu->plants.size())) {
        for (SceneObject* child : mapContainer->Children())
            if (child->name == name) Destroy(child);
        return;
    }
    // Written back into the plot through the reference: 5 days on a plant that sprouts in 3
    // becomes 3.
    soil.x = std::min(soil.x, static_cast<float>(farmMenu->plants[static_cast<size_t>(type)].plantSproutDays));
    SceneObject& crop = mapContainer->CreateChild(name);
    auto& look = crop.AddComponent<SpriteRenderer>();
    if (const Picture picture = farmMenu->GetCurrPlotSprite(tileId); !picture.empty()) look.sprite = SpriteOf(picture);
    look.sortingOrder = 1;
    crop.SetPosition(TilePos(tileId, tileSize, 2.f, -1.f));
    summonedCrops.push_back(&crop);
}

void StoryMap::ChangeSoilType() {
    if (!farmMenu || !map || !sl) return;
    const int level = sl->BuildingLevel(5);
    // Level 0 opens 4 plots and each level adds 4, so level 1 gives 8 and level 2 gives 12. Plots
    // open in index order.
    const int open = level <= 0 ? 4 : 4 * level + 4;
    for (int plot = 0; plot < FarmMenu::plotCount; ++plot) {
        Tile* tile = map->TileAt(farmMenu->farmTileIndex[static_cast<size_t>(plot)]);
        if (!tile) continue;
        const bool watered = farmMenu->farmPlots[static_cast<size_t>(plot)].y == 1.f;
        // Closed wins over watered. The closed kind is not among plotKinds, so arriving on such a
        // plot does not start farming.
        tile->autotileID = plot >= open ? closedSoilKind : watered ? wateredSoilKind : openSoilKind;
    }
    DecorateAllTiles();
}

void StoryMap::DestroySummonedCrops() {
    for (auto& crop : summonedCrops) Destroy(crop.get());
    summonedCrops.clear();
}

void StoryMap::EnterFarming() {
    TogglePlayerMovement(false);
    if (seams.enterFarm) seams.enterFarm(HeroTile());
}

// Undoes both halves of going in: EnterFarming stopped the hero and TileActionCallBack hid the top
// bar.
void StoryMap::ExitFarming() {
    TogglePlayerMovement(true);
    if (farmMenu) farmMenu->object().SetShown(false);
    ShowTopBar(true);
}

void StoryMap::ExitTown() {
    TogglePlayerMovement(true);
    if (townMenu) townMenu->object().SetShown(false);
    ShowTopBar(true);
}

// Unlike the farm and town exits, this leaves walking, camera and swipes as they are.
void StoryMap::ExitCampModeMenu() {
    if (cmm) cmm->object().SetShown(false);
    ShowTopBar(true);
}

// Opens the castle window by its number. The run's gold is not paid out here, as it is on arrival
// at the castle tile.
void StoryMap::CloseToCastle() {
    Show(cloudScroll, false);
    if (WindowManager* manager = windowManager()) manager->Open(castleWindow, true);
}

