#include "app/WalkScene.h"

#include <memory>
#include <string>

#include "core/SaveLoad.h"
#include "core/TouchManager.h"
#include "map/Map.h"
#include "map/MapMovementController.h"
#include "map/MoveCamera.h"
#include "map/MoveInput.h"
#include "map/Player.h"
#include "map/TileType.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiCanvas.h"

namespace {
constexpr int size = 10, startTile = 44;
constexpr int ridge[] = {37, 47, 57};
constexpr float stepSeconds = 0.5f;
// The first hero's figure on the maps: the walk cycle of hero 0.
constexpr const char* figureSprites = "hero0_walk";

const Color grass = Color::FromBytes(0x38, 0xb7, 0x64), darkGrass = Color::FromBytes(0x25, 0x71, 0x79);
const Color mountains = Color::FromBytes(0x56, 0x6c, 0x86);

// The figure stands still on the first frame of its walk cycle and walks through all four.
std::shared_ptr<const AnimatorController> FigureAnimations() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = figureSprites;
    controller->defaultState = "Idle";
    controller->states["Idle"] = {"Idle", figureSprites, {0}, 8.f, true, "", {}};
    controller->states["Walk"] = {"Walk", figureSprites, {0, 1, 2, 3}, 8.f, true, "", {}};
    controller->transitions = {{"", "Walk", "Walk", "", true}, {"", "Idle", "Idle", "", true}};
    return controller;
}

std::shared_ptr<Map> StoryLevel() {
    auto map = std::make_shared<Map>();
    map->NewStoryMap(size, size);
    for (Tile& tile : map->tiles) tile.autotileID = static_cast<int>(TileType::Grass);
    for (int id : ridge) map->tiles[id].autotileID = static_cast<int>(TileType::Mountans);
    return map;
}

// One square a tile, in a chequer of two greens so that every step shows; the figure's feet (its pivot) stand
// in the lower half of the tile.
void DrawTiles(SceneObject& level, const Map& map, const MapMovementController& walker) {
    for (const Tile& tile : map.tiles) {
        SceneObject& t = level.CreateChild("Tile " + std::to_string(tile.id));
        t.SetPosition(walker.GetTilePos(tile.id) + Vec3{0.f, walker.tileSize.y / 4.f, 0.f});
        const bool mountain = tile.autotileID == static_cast<int>(TileType::Mountans);
        const bool dark = (tile.id % size + tile.id / size) % 2 == 1;
        t.AddComponent<SpriteRenderer>().sprite = SpriteSets::Solid(16, 16, mountain ? mountains : dark ? darkGrass : grass);
    }
}

SceneObject& BuildFigure(SceneObject& level, std::shared_ptr<Map> map) {
    SceneObject& hero = level.CreateChild("Player Meadow");
    auto& walker = hero.AddComponent<MapMovementController>();
    walker.map = std::move(map);
    walker.speed = stepSeconds;
    auto& look = hero.AddComponent<SpriteRenderer>();
    look.sprite = SpriteSets::Load(figureSprites)[0];
    look.sortingOrder = 1;
    hero.AddComponent<Animator>(FigureAnimations());
    hero.AddComponent<Player>();
    hero.AddComponent<BoxCollider2D>(Vec2{8.f, 8.f});
    walker.MoveTo(startTile, false);
    return hero;
}

}  // namespace

WalkScene BuildWalkScene(Engine& engine) {
    SaveLoad::currGameMode = GameMode::Story;
    SceneObject& root = engine.root();
    auto map = StoryLevel();
    SceneObject& level = root.CreateChild("MapContainer");
    SceneObject& hero = BuildFigure(level, map);
    auto& walker = *hero.GetComponent<MapMovementController>();
    DrawTiles(level, *map, walker);

    SceneObject& view = root.CreateChild("Main Camera");
    view.SetPosition({0, 0, -10});
    auto& camera = view.AddComponent<Camera>();
    camera.orthographicSize = 80.f;
    camera.backgroundColor = Color::FromBytes(0x1a, 0x1c, 0x2c);
    view.AddComponent<MoveCamera>().target = &hero;

    root.CreateChild("TouchManager").AddComponent<TouchManager>();
    SceneObject& canvas = root.CreateChild("Canvas");
    canvas.AddComponent<UiCanvas>().referenceResolution = {540.f, 960.f};
    auto& input = canvas.AddComponent<MoveInput>();
    input.currPlayer = hero.GetComponent<Player>();
    return {&hero, &walker, &input, &view};
}
