// The map's shots: the walk on a story level (its steps, town, stage menu or house editor) and a dungeon floor.
#include <cmath>
#include <stdexcept>

#include "Shots.h"
#include "castle/CastleWindow.h"
#include "castle/DecoMenu.h"
#include "core/Actor.h"
#include "core/DisplayWindow.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "defence/DefenceMap.h"
#include "map/CampModeMenu.h"
#include "map/DungeonTopUI.h"
#include "map/Map.h"
#include "map/MapMode.h"
#include "map/MapMovementController.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "map/TileType.h"
#include "map/TownMenu.h"
#include "platform/Input.h"

namespace {
Key ArrowKey(const std::string& name) {
    return name == "left" ? Key::Left : name == "right" ? Key::Right : name == "up" ? Key::Up : Key::Down;
}

// Where the walk starts: a town or a stage series without a level is RiverRun's level, as the help says.
WalkStart WalkStartOf(const ShotArguments& args) {
    constexpr int riverRun = 2;
    const bool town = args.Has("--town") || args.Has("--stage");
    const std::optional<int> level = args.Has("--level") ? args.Number("--level") : town ? std::optional{riverRun} : std::nullopt;
    return {level.value_or(WalkStart{}.level), args.Number("--tile").value_or(level ? -1 : WalkStart{}.tile),
            args.Number("--quest").value_or(WalkStart{}.quest)};
}

void SetStart(Shot& shot) {
    const auto& args = shot.args;
    if (args.scene == "walk") shot.scenes.SetWalkStart(WalkStartOf(args));
    if (args.scene == "dungeon")
        shot.scenes.SetDungeonStart({args.Number("--floor").value_or(1), static_cast<uint32_t>(args.Number("--seed").value_or(1))});
}

// Once the hero stands on the level: each key pressed for a frame, then the step it starts played to its end.
void Walk(const Shot& shot, const WalkScene& walk) {
    // The story window opens once the window manager has started, and the hero is placed the frame after.
    for (int frame = 0; frame < 10 && !walk.walker(); ++frame) shot.Play(1.0 / 60.0);
    shot.Play(1.0 / 60.0);
    for (const auto& name : shot.args.All("--key")) {
        const Key key = ArrowKey(name);
        Input::InjectKey(key, true);
        shot.Play(1.0 / 60.0);
        Input::InjectKey(key, false);
        shot.Play(walk.walker() ? walk.walker()->speed : 0.0);
    }
}

// The stage menu of the level's first stage series: its first stage, a repeat, or the repeats used up.
void ShowStage(StoryMap& story, const CustomMap& level, const std::string& stage) {
    SaveLoad& sl = *story.sl;
    if (level.campModes.empty()) throw std::runtime_error("story level " + level.name + " has no stage series");
    MapMode& spot = *level.campModes.front();
    if (stage == "first") {
        sl.currentQuest = spot.questReadyToEnter;
        story.cmm->LoadCampModeMenu(&spot);
        return;
    }
    sl.currentQuest = 40;
    spot.currentLevel = spot.GetNumberOfLevels();
    sl.dm->defenceMaps.at(static_cast<size_t>(spot.defModeUnlockId)).defLevels.back().stars = 3;
    if (stage == "reset") {
        spot.dailyRepeats = 0;
        sl.gemStorage = 2;
    }
    story.cmm->LoadCampModeAfterComplete(&spot);
}

// The town or the stage menu of the walk's level, as the party finds it: three heroes at level 12 with some gold
// and gems.
void ShowTownOrStage(const ShotArguments& args, const WalkScene& walk) {
    StoryMap& story = *walk.story;
    SaveLoad& sl = *story.sl;
    for (int hero = 0; hero < 3; ++hero) sl.heroActors.at(static_cast<size_t>(hero))->level = 12;
    story.SetCurrentActors({0, 1, 2});
    sl.goldStorage = 480;
    sl.gemStorage = 5;
    const CustomMap& level = *story.CurrentLevel();
    if (args.Has("--town")) {
        sl.currentQuest = 14;
        sl.miscQuests.at(3) = 1;  // the board was shown before
        if (sl.dti) sl.dti->CloseTopUIForBattle(false);  // as the town tile does
        sl.townRef->OpenTownMenu(level.townObject.townID);
        if (args.Text("--town") == "quests") sl.townRef->OnTownQuestMenuButton();
        if (args.Text("--town") == "merchant") sl.townRef->OpenMerchantMenu();
    }
    if (args.Has("--stage")) ShowStage(story, level, args.Text("--stage"));
}

// A house to decorate: the wood set open and two of each of its decorations in stock.
void StockDecorations(const WalkScene& walk) {
    DecoMenu* deco = walk.story ? walk.story->decoMenu.get() : nullptr;
    if (!deco) throw std::runtime_error("no decoration editor");
    deco->decoTypeUnlocked = {1, 0};
    for (const auto& each : deco->woodDecos) each->decoQuantity = 2;
}

// A party that needs its potions: the first hero hurt and tired, a few of every potion, bread and feather held.
void HandPotions(const WalkScene& walk) {
    SaveLoad& sl = *walk.story->sl;
    for (const auto& item : sl.inventory)
        if (item->type == Item::healthItem || item->type == Item::magicItem) item->itemQuantity = 3;
    Actor& hero = *sl.heroActors.at(0);
    hero.health = hero.maxHealth / 2;
    hero.magic = hero.maxMagic / 2;
}

// The new player's first battle, a rat of the first level at quest 0, with the battle lesson it starts and the
// first `lines` of its lines read.
void StartLesson(const Shot& shot, const WalkScene& walk, int lines) {
    StoryMap& story = *walk.story;
    SaveLoad& sl = *story.sl;
    sl.currentQuest = 0;
    sl.GetCurrentQuest()->goal.x = 0.f;
    story.StartPreDeterminedBattle({story.storyMaps.at(0)->levelMonsters.at(0)->Clone()}, 2);
    for (int line = 0; line < lines; ++line) {
        TypeOut(shot);
        sl.displayWindow->DisplayClick();
    }
    TypeOut(shot);
}

// The floor's wisp on the seen land nearest the figure, two tiles or more away.
void SummonWisp(RandomMapTest& dungeon) {
    const Map& map = *dungeon.map;
    const int hero = dungeon.player->GetComponent<MapMovementController>()->currentTile;
    const auto distance = [&](int tile) {
        return std::abs(tile % map.columns - hero % map.columns) + std::abs(tile / map.columns - hero / map.columns);
    };
    int best = -1;
    for (const Tile& tile : map.tiles)
        if (tile.visited && tile.autotileID == static_cast<int>(TileType::Grass) && distance(tile.id) >= 2 &&
            (best < 0 || distance(tile.id) < distance(best)))
            best = tile.id;
    if (best < 0) throw std::runtime_error("no open land for the wisp");
    dungeon.SummonMapMonster(*dungeon.mapMonsters.front(), best);
}

void PlayMap(Shot& shot) {
    if (const WalkScene* walk = shot.scenes.walk()) {
        Walk(shot, *walk);
        ShowTownOrStage(shot.args, *walk);
        if (shot.args.Has("--decorate")) StockDecorations(*walk);
        if (shot.args.Has("--potions")) HandPotions(*walk);
    }
    if (shot.args.scene != "dungeon") return;
    shot.Play(3.0 / 60.0);  // the floor, then its figure
    if (shot.args.Has("--wisp")) SummonWisp(*shot.core().scene().saveLoad->cw->rmt);
}
// The lesson starts once the language is chosen: its lines and the battle's commands are in it.
void PlayLesson(Shot& shot) {
    const WalkScene* walk = shot.scenes.walk();
    if (const auto lines = shot.args.Number("--lesson"); walk && lines) StartLesson(shot, *walk, *lines);
}
}  // namespace

void AddMapShots(ShotBook& book) {
    book.AddScene("walk", SceneKind::Walk, "the walk on the story map, by default in the house at quest 3");
    book.AddScene("dungeon", SceneKind::Dungeon, "a dungeon floor, the first hero on its castle");
    book.AddOption({"--level", Takes::Number, "N", "the story level the walk starts on (3, the house)", {"walk"}});
    book.AddOption({"--tile", Takes::Number, "T", "the tile it starts on (the level's arrival tile)", {"walk"}});
    book.AddOption({"--quest", Takes::Number, "Q", "the main quest of the walk (3; from 42 with a raft)", {"walk"}});
    book.AddOption({"--key", Takes::Word, "", "takes one step", {"walk"}, {"left", "right", "up", "down"}, true});
    book.AddOption({"--town", Takes::Word, "", "opens the level's town (2, RiverRun), freed: its square, board or merchant",
                    {"walk"}, {"square", "quests", "merchant"}});
    book.AddOption({"--stage", Takes::Word, "",
                    "the stage menu of the level's first series: its first stage, a repeat, the repeats used up",
                    {"walk"}, {"first", "repeat", "reset"}});
    book.AddOption({"--decorate", Takes::Nothing, "", "two of each wood decoration in stock for the house's editor", {"walk"}});
    book.AddOption({"--potions", Takes::Nothing, "", "the first hero hurt, a few of every potion in the bag", {"walk"}});
    book.AddOption({"--lesson", Takes::Number, "LINES", "the first quest's rat battle and its lesson, LINES lines read",
                    {"walk"}});
    book.AddOption({"--floor", Takes::Number, "L", "the dungeon's floor (1)", {"dungeon"}});
    book.AddOption({"--seed", Takes::Number, "S", "the seed the floor is built from (1)", {"dungeon"}});
    book.AddOption({"--wisp", Takes::Nothing, "", "the floor's wisp on open land near the hero, drifting", {"dungeon"}});
    book.AddStep(ShotMoment::Start, SetStart);
    book.AddStep(ShotMoment::Scene, PlayMap);
    book.AddStep(ShotMoment::Menu, PlayLesson);
}
