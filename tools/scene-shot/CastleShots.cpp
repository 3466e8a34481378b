// The castle's shots: the castle hub over a save fixture (bosses beaten where asked), one of its menus, the farm
// or fishing.
#include <iterator>
#include <string>

#include "Shots.h"
#include "castle/Badges.h"
#include "castle/Buildings.h"
#include "castle/CastleWindow.h"
#include "castle/DecoMenu.h"
#include "castle/FarmMenu.h"
#include "castle/FishingMenu.h"
#include "core/Actor.h"
#include "core/Item.h"
#include "core/SaveLoad.h"
#include "map/StoryMap.h"
#include "platform/EncryptedPreferenceStore.h"

namespace {
// The save the castle's pictures are taken from: a player at quest 40 with four heroes, some buildings up,
// badges to claim and daily quests under way.
void LoadCastleFixture(SaveLoad& sl) {
    sl.gameActive = true;
    sl.tutorial = 30;
    sl.currentQuest = 40;
    sl.goldStorage = 1500;
    sl.defenceEnergy = 4;
    sl.miscQuests.assign(20, 1);
    for (size_t hero = 0; hero < sl.heroActors.size(); ++hero) sl.heroActors[hero]->level = hero < 4 ? 6 : 0;
    for (const auto& hero : sl.heroActors) {
        hero->SetHeroStats(false);
        hero->health = hero->maxHealth;
    }
    const int levels[] = {1, 2, 0, 1, 3, 1, 0, 2};
    for (size_t b = 0; b < sl.buildings.size() && b < std::size(levels); ++b) sl.buildings[b]->buildingLevel = levels[b];
    for (int item : {5, 6, 7}) sl.inventory[static_cast<size_t>(item)]->itemQuantity = 30;
    for (int b = 0; b < 20; ++b)
        if (Badges* badge = sl.GetBadge(b)) badge->SetLoadedProgress(b % 3, 40 * (b + 1));
    sl.dqm->questAmounts[0].x = sl.dqm->questAmounts[0].y;
    sl.dqm->questAmounts[3].x = 1.f;
    // The tavern's and the mage tower's: a hurt knight with a star, its first ability and points to spend, the
    // jester on a dungeon run, potions and a tome.
    Actor& knight = *sl.heroActors[0];
    knight.heroStars = 1;
    knight.points = 3;
    for (int node : {0, 2, 3, 4}) knight.skillTree.nodePoints[static_cast<size_t>(node)].x = knight.skillTree.nodePoints[static_cast<size_t>(node)].y;
    knight.SetHeroStats(false);
    knight.health = knight.maxHealth / 3;
    knight.heroToken->itemQuantity = 40;
    sl.heroActors[2]->currMode = HeroMode::Dungeon;
    sl.lastDungeonGold = 240;
    for (int item : {0, 1, 3, 13, 52}) sl.inventory[static_cast<size_t>(item)]->itemQuantity = 4;
    if (sl.cw && sl.cw->tavern) sl.cw->tavern->SetUpUseItemsFirstTime();
    // The monster book: the first story monsters and every third dungeon monster met.
    for (size_t m = 0; m < sl.storyMonsterList.size() && m < 8; ++m) sl.storyMonsterList[m]->isUnlocked = true;
    for (size_t m = 0; m < sl.dungeonMonsterList.size(); m += 3) sl.dungeonMonsterList[m]->isUnlocked = true;
    if (sl.cw && sl.cw->tower) sl.cw->tower->SetUpMonstersOneTime();
}

// The farm on its first plot (a watered tomato a day old), or fishing at the meadow's pond with the simple rod cast.
void StartActivity(SaveLoad& sl, const std::string& activity) {
    if (activity == "farm") {
        sl.farmMenu->farmPlots[0] = {1.f, 1.f, 0.f};
        sl.farmMenu->EnterFarm(sl.farmMenu->farmTileIndex[0]);
    } else if (activity == "fishing") {
        sl.inventory.at(30)->itemQuantity = 1;
        sl.inventory.at(30)->toolDurability.x = 5.f;
        FishingMenu& fishing = *Engine::Get().Find("FishingMenu")->GetComponent<FishingMenu>();
        fishing.OpenFishingMenu(*sl.sm->storyMaps.at(0));
        fishing.RodButtonClicked(0);
    }
}

void ShowCastle(Shot& shot) {
    if (shot.args.scene != "castle") return;
    CoreSession& core = shot.core();
    SaveLoad& sl = *core.scene().saveLoad;
    LoadCastleFixture(sl);
    if (const auto quest = shot.args.Number("--quest")) {
        // A player further on, with the wood house's decorations open as the game opens them.
        sl.currentQuest = *quest;
        if (DecoMenu* deco = sl.DecoMenuOf(); deco && *quest > 46) deco->decoTypeUnlocked = {1, 0};
    }
    for (int boss = 1; boss <= shot.args.Number("--bosses").value_or(0); ++boss)
        EncryptedPreferenceStore::Shared().SetInt("DungBoss" + std::to_string(boss), 1);
    core.Open(static_cast<int>(Windows::CastleWindow));
    sl.cw->SetCastleUpgradeImages();
}

// Opened once the language is chosen, so that what the menu says on opening is in that language.
void OpenCastleMenu(Shot& shot) {
    if (shot.args.scene != "castle") return;
    SaveLoad& sl = *shot.core().scene().saveLoad;
    if (const auto menu = shot.args.Number("--menu")) sl.cw->OpenMenu(*menu);
    StartActivity(sl, shot.args.Text("--activity"));
}
}  // namespace

void AddCastleShots(ShotBook& book) {
    book.AddScene("castle", SceneKind::Core,
                  "the castle hub over a save fixture: quest 40, four heroes, one hurt and one in the dungeon");
    book.AddOption({"--menu", Takes::Number, "N", "opens the castle menu of that number (7 the ship, 9 the blacksmith)",
                    {"castle"}});
    book.AddOption({"--quest", Takes::Number, "Q", "sets the main quest", {"castle"}});
    book.AddOption({"--bosses", Takes::Number, "N", "the dungeon's first N check-point bosses beaten today (0)",
                    {"castle"}});
    book.AddOption({"--activity", Takes::Word, "", "opens the farm on its first plot or fishing at the meadow's pond",
                    {"castle"}, {"farm", "fishing"}});
    book.AddStep(ShotMoment::Scene, ShowCastle);
    book.AddStep(ShotMoment::Menu, OpenCastleMenu);
}
