/*
 * Fills a loaded game with varied progress, or makes and saves a small early one. FillLateGame
 * only changes memory and leaves saving to its caller; its values come from fixed numbers, indexes
 * and the calendar, so under a fixed calendar the same data gives the same state. SaveCastleGame
 * starts afresh, sets a few fields and waits for the save.
 */
#include "support/LateGame.h"

#include <algorithm>

#include "castle/Badges.h"
#include "castle/Buildings.h"
#include "castle/DailyQuestMenu.h"
#include "castle/DecoMenu.h"
#include "castle/FarmMenu.h"
#include "castle/ShipMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/Ability.h"
#include "core/SaveLoad.h"
#include "core/Weapon.h"
#include "defence/DefenceMap.h"
#include "map/CustomMap.h"

void FillLateGame(SaveLoad& sl) {
    sl.gameActive = true;
    // The fixed numbers from here to defTimeLeft all differ, so that two fields swapped by a save
    // and load would show.
    sl.goldStorage = 123456;
    sl.gemStorage = 789;
    sl.mPlayerLevel = 31;
    sl.currentQuest = 52;
    sl.GetCurrentQuest()->goal.x = 2.f;
    sl.tutorial = 40;
    sl.repelStepsLeft = 17;
    sl.dayFreeTreasureTaken = 12;
    sl.lastDayLogin = Calendar::Now().Day();  // saved today: the load runs no daily update
    sl.lastDungeonLevel = 14;
    sl.lastStoryLevel = 21;
    sl.lastDungeonGold = 345;
    sl.lastStoryGold = 678;
    sl.lastStoryTileNum = 44;
    sl.highestDefMapLevel = 9;
    sl.defenceEnergy = 3;
    sl.defTimeLeft = 77;
    for (int q = 0; q < DailyQuestMenu::questCount; ++q)
        sl.dqm->questAmounts[static_cast<size_t>(q)] = {static_cast<float>(q % 4), 5.f, static_cast<float>(q % 2)};
    sl.dqm->chestsCollected = {1.f, 0.f, 1.f};
    // Values follow the hero's index, so neighbours differ: hero 5 gets level 15, weapon level 7,
    // mode 1 and one star.
    for (size_t h = 0; h < sl.heroActors.size(); ++h) {
        Actor& hero = *sl.heroActors[h];
        const int n = static_cast<int>(h);
        hero.level = 10 + n;
        // Comes after the level and before health and magic, so that whatever it sets, the values
        // below are the ones that stay.
        hero.SetHeroStats(false);
        hero.exp = n;
        hero.health = 5 + n;
        hero.magic = 3 + n;
        hero.points = n % 3;
        hero.currMode = static_cast<HeroMode>(n % 4);
        hero.spotInMap = n % 3;
        hero.weapon->level = 2 + n % 8;
        hero.weapon->evolveLevel = n % 4;
        hero.battleIndex = 20 + n;
        if (hero.heroToken) hero.heroToken->itemQuantity = 4 + n;
        hero.heroStars = n % 4;  // a hero holds at most three stars
        // Odd nodes get one point and even nodes none, never above the node's own y: an odd node
        // whose y is 0 stays at 0.
        for (size_t node = 0; node < hero.skillTree.nodePoints.size(); ++node)
            hero.skillTree.nodePoints[node].x = std::min(hero.skillTree.nodePoints[node].y, static_cast<float>(node % 2));
        for (size_t a = 0; a < hero.abilities.size(); ++a) {
            hero.abilities[a]->level = static_cast<int>(a) + 1;
            hero.abilities[a]->exp = static_cast<int>(a) * 7;
        }
    }
    // Quantities run from 1 to 9 and start over, so no item is left at zero: item 8 has 9, item 9
    // has 1.
    for (size_t i = 0; i < sl.inventory.size(); ++i) sl.inventory[i]->itemQuantity = static_cast<int>(i % 9) + 1;
    for (size_t b = 0; b < sl.trmBadgeRef->badges.size(); ++b) {
        sl.trmBadgeRef->badges[b]->badgeLevel = static_cast<int>(b % 3);
        sl.trmBadgeRef->badges[b]->badgeCurrAmount = static_cast<int>(b) * 11;
    }
    for (size_t p = 0; p < FarmMenu::plotCount; ++p)
        sl.farmMenu->farmPlots[p] = {static_cast<float>(p % 5), static_cast<float>(p % 2), static_cast<float>(p % 3)};
    // The wanted levels cycle through 1 to 4, but a building stops at its own maximum: the fourth
    // one, with a maximum of 3, gets 3.
    for (size_t k = 0; k < sl.buildings.size(); ++k)
        sl.buildings[k]->buildingLevel = std::min(static_cast<int>(k % 4) + 1, sl.buildings[k]->MaxLevel());
    for (size_t f = 0; f < sl.miscQuests.size(); ++f) sl.miscQuests[f] = static_cast<int>(f) * 3;
    // The four tools get 3, 4, 5 and 6, each its own value. The inventory must reach index 47.
    for (size_t tool : {30u, 31u, 46u, 47u}) sl.inventory[tool]->toolDurability.x = static_cast<float>(tool % 7 + 1);
    sl.shipMenu->isOnVoyage = true;
    sl.shipMenu->currVoyageID = 2;
    // The voyage is half an hour old by the calendar in force, so the calendar must be set before
    // this call.
    sl.shipMenu->voyageStartTime = Calendar::Now().AddMinutes(-30);
    sl.shipMenu->currentActors = {4, 6};
    for (size_t d = 0; d < sl.dm->defenceMaps.size(); ++d) {
        CustomDefMap& kingdom = sl.dm->defenceMaps[d];
        // Kingdoms 0, 2, 4 are unlocked, and presents are taken in 0, 3, 6, so a locked kingdom
        // with its present taken occurs as well. In kingdom 2, level 3 gets (2 + 3) % 4 = 1 star.
        kingdom.isUnlocked = d % 2 == 0;
        kingdom.isPresentTaken = static_cast<int>(d % 3 == 0);
        // A locked kingdom's stars are not read back: it keeps its authored ones.
        for (size_t l = 0; l < kingdom.defLevels.size(); ++l)
            kingdom.defLevels[l].stars = kingdom.isUnlocked ? static_cast<int>((d + l) % 4) : 0;
    }
    DecoMenu& deco = *sl.DecoMenuOf();
    deco.currDecoStyle = 1;
    deco.decoTypeUnlocked = {1, 1};
    CustomMap& house = *deco.houseMaps[DecoMenu::decoratedHouse];
    house.decos = {{0, 1, 72}, {0, 8, 78}, {1, 3, 44}};
    house.SetTile(55, 11);
    deco.woodDecos[3]->decoQuantity = 4;
    deco.treeHouseDecos[13]->decoQuantity = 2;
    // In each book entries 1, 4, 7 and so on stay locked and the others are unlocked, so both
    // states are present.
    for (auto* book : {&sl.storyMonsterList, &sl.dungeonMonsterList, &sl.specialMonsterList})
        for (size_t i = 0; i < book->size(); ++i) (*book)[i]->isUnlocked = i % 3 != 1;
}

bool SaveCastleGame(SaveLoad& sl, int gold) {
    // The new game is set up first, so that its starting values cannot replace the fields set
    // below.
    sl.SetUpNewGame(false);
    sl.gameActive = true;
    sl.tutorial = 9;
    sl.currentQuest = 12;
    sl.SetMiscQuest(7, 1);
    sl.goldStorage = gold;
    sl.SaveAllInfoSecure();
    // Waiting here means the caller goes on only once the local save has ended, with its outcome
    // as the result.
    return sl.WaitForLocalSave();
}
