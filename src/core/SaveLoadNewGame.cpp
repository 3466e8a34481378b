#include <algorithm>

#include "castle/Badges.h"
#include "castle/BlackSmithMenu.h"
#include "castle/Buildings.h"
#include "castle/CraftMenu.h"
#include "castle/DecoMenu.h"
#include "castle/FarmMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/Ability.h"
#include "core/SaveLoad.h"
#include "core/Weapon.h"
#include "defence/DefenceMap.h"
#include "map/CustomMap.h"
#include "map/MapEnemy.h"
#include "map/MapMode.h"
#include "map/StoryMap.h"
#include "map/Town.h"
#include "map/TownMenu.h"
#include "online/MailMenu.h"
#include "platform/PreferenceStore.h"

namespace {
constexpr int newGameBadge = 4;

void ResetHero(Actor& hero) {
    hero.level = 0;
    hero.exp = 0;
    hero.points = 0;
    hero.currMode = HeroMode::Castle;
    if (hero.weapon) {
        hero.weapon->level = 1;
        hero.weapon->evolveLevel = 0;
        hero.weapon->SetLevelStats();
    }
    if (hero.heroToken) hero.heroToken->itemQuantity = 0;
    hero.heroStars = 0;
    std::fill(hero.treeStats.begin(), hero.treeStats.end(), 0);
    for (Vec3& node : hero.skillTree.nodePoints) node.x = 0.f;
    for (const auto& ability : hero.abilities) {
        ability->exp = 0;
        ability->level = 0;
    }
    hero.SetHeroStats(false);
    hero.ResetHealthMagic();
}

// A kingdom as it stands before it is reached: locked, its present waiting and no star on any level.
void LockKingdom(CustomDefMap& kingdom) {
    kingdom.isPresentTaken = 0;
    kingdom.isUnlocked = false;
    for (Def_Levels& level : kingdom.defLevels) level.stars = 0;
}

// The house's decoration of a new save: (style, index, tile) of each placed decoration.
const std::vector<Vec3> defaultHouseDecos = {{0, 1, 72}, {0, 8, 78}, {0, 4, 18}, {0, 6, 12}, {0, 5, 22}};

// A decoration style's unlocked flag; the list grows to hold the style.
void SetStyleUnlocked(DecoMenu& deco, size_t style, int unlocked) {
    if (deco.decoTypeUnlocked.size() <= style) deco.decoTypeUnlocked.resize(style + 1, 0);
    deco.decoTypeUnlocked[style] = unlocked;
}

// Every stage series unplayed with the day's repeats; every town not yet freed and its taxes open. The towns'
// quests and stock stay as they were.
void ResetStageSeriesAndTowns(SaveLoad& sl) {
    if (sl.sm)
        for (const auto& level : sl.sm->storyMaps)
            for (const Ref<MapMode>& spot : level->campModes)
                if (spot) spot->currentLevel = 0, spot->dailyRepeats = 3;
    if (sl.townRef)
        for (Town* town : sl.townRef->townList)
            if (town) town->taxesCollectedThisWeek = false, town->townLiberated = 0;
}

// The first stage series of a level, when it has one.
MapMode* FirstStageSeries(const SaveLoad& sl, size_t level) {
    if (!sl.sm || level >= sl.sm->storyMaps.size() || sl.sm->storyMaps[level]->campModes.empty()) return nullptr;
    return sl.sm->storyMaps[level]->campModes.front().get();
}

void ResetQuestProgressFrom(std::vector<std::shared_ptr<Quest>>& quests, size_t first) {
    for (size_t q = first; q < quests.size(); ++q) quests[q]->goal.x = 0.f;
}
}  // namespace

void SaveLoad::SetUpNewGame(bool saveAfter) {
    gameActive = true;
    tutorial = 1;
    goldStorage = 0;
    currentQuest = 0;
    defenceEnergy = 5;
    lastDayLogin = Calendar::Now().Day();
    // Today's daily update is this new game: the next resume today renews nothing.
    lastLoginTime = Calendar::Now();
    highestDefMapLevel = 0;
    for (const auto& hero : heroActors) ResetHero(*hero);
    for (const auto& quest : mainQuests) quest->goal.x = 0.f;
    std::fill(miscQuests.begin(), miscQuests.end(), 0);
    for (const auto& item : inventory) {
        item->itemQuantity = 0;
        item->toolDurability.x = 0.f;
    }
    if (trmBadgeRef)
        for (const auto& badge : trmBadgeRef->badges)
            if (badge) badge->badgeLevel = 0, badge->badgeCurrAmount = 0;
    BadgeAddToGoal(newGameBadge, 1);
    if (farmMenu) farmMenu->farmPlots.fill(Vec3{0.f, 0.f, -1.f});
    if (sm)
        for (int level = 0; level < static_cast<int>(sm->storyMaps.size()); ++level)
            for (size_t k = 0; k < sm->storyMaps[static_cast<size_t>(level)]->summonObjs.size(); ++k)
                if (MapEnemy* record = sm->SummonRecord(level, k)) record->questGoal = 0;
    for (const auto& building : buildings)
        if (building) building->buildingLevel = 0;
    ResetStageSeriesAndTowns(*this);
    if (!heroActors.empty()) {
        Actor& first = *heroActors[0];
        first.level = 1;
        first.SetHeroStats(false);
        first.ResetHealthMagic();
        first.health = first.maxHealth - 2;
    }
    // A new game is a fresh state: the device's flags decide the migrations, as for a save from before the
    // saves were marked.
    loadedSaveChapter.reset();
    if (!saveAfter) return;
    CheckChapter3();
    CheckChapter4();
    if (DecoMenu* deco = DecoMenuOf()) deco->SaveAllDecoStuff();
    SaveAllInfoSecure();
}

bool SaveLoad::MigrationDue(int chapter, const char* deviceFlag) const {
    if (loadedSaveChapter) return *loadedSaveChapter < chapter;
    // An unmarked save already played past the chapter's first quest was written after its migration.
    const int firstQuestOfChapter = chapter == 3 ? 35 : 44;
    if (currentQuest > firstQuestOfChapter) return false;
    return !PreferenceStore::Shared().HasKey(deviceFlag);
}

void SaveLoad::CheckChapter3() {
    if (!MigrationDue(3, "Chapter3")) return;
    if (miscQuests.size() > 6) miscQuests[6] = 0;
    defenceEnergy = 5;
    if (townRef && townRef->townList.size() > 2 && townRef->townList[2]) townRef->townList[2]->townLiberated = 0;
    if (dm)
        for (CustomDefMap& kingdom : dm->defenceMaps) LockKingdom(kingdom);
    ResetQuestProgressFrom(mainQuests, 35);
    PreferenceStore::Shared().SetInt("Chapter3", 1);
    if (loadedSaveChapter) loadedSaveChapter = 3;
}

void SaveLoad::CheckChapter4() {
    if (!MigrationDue(4, "Ch4")) return;
    if (dm)
        for (size_t d : {6u, 7u})
            if (d < dm->defenceMaps.size()) LockKingdom(dm->defenceMaps[d]);
    ResetQuestProgressFrom(mainQuests, 44);
    for (size_t i = 67; i < inventory.size(); ++i) inventory[i]->itemQuantity = 0;
    for (int kind = 0; kind < 4; ++kind)
        if (const auto* book = MonsterBook(kind))
            for (const auto& monster : *book) monster->isUnlocked = false;
    if (miscQuests.size() > 8) miscQuests[8] = 0;
    if (DecoMenu* deco = DecoMenuOf()) {
        SetStyleUnlocked(*deco, 0, 0);
        deco->currDecoStyle = 0;
        ResetDecoHouse();
    }
    if (mailMenu) mailMenu->CreateNewMail("Discord", "Looking for like-minded warriors? Join our discord!", 0, 0, 0);
    PreferenceStore::Shared().SetInt("Ch4", 1);
    if (loadedSaveChapter) loadedSaveChapter = 4;
}

void SaveLoad::ResetDecoHouse() {
    DecoMenu* deco = DecoMenuOf();
    if (!deco) return;
    if (deco->houseMaps.size() > DecoMenu::decoratedHouse && deco->houseMaps[DecoMenu::decoratedHouse])
        deco->houseMaps[DecoMenu::decoratedHouse]->decos = defaultHouseDecos;
    deco->ResetDecoQuantities();
    deco->SaveAllDecoStuff();
}

DecoMenu* SaveLoad::DecoMenuOf() const {
    if (!bm || !bm->craftMenu) return nullptr;
    return bm->craftMenu->decoMenu.get();
}

void SaveLoad::UnlockWoodenStyle() {
    constexpr int fairyQuest = 46;
    if (DecoMenu* deco = DecoMenuOf(); deco && currentQuest > fairyQuest) SetStyleUnlocked(*deco, 0, 1);
}

void SaveLoad::TempFix() {
    // The goblin camp was won before its quest counted it.
    const MapMode* camp = FirstStageSeries(*this, 2);
    Quest* quest = GetCurrentQuest();
    if (currentQuest == 10 && camp && camp->currentLevel == 3 && quest) quest->goal.x = quest->goal.y;
    if (currentQuest == 7 && tutorial <= 16) tutorial = 17;
    UnlockWoodenStyle();
    DecoMenu* deco = DecoMenuOf();
    // The fairy queen's style is kept once her shadows are banished.
    constexpr int queenLevel = 25, queenDone = 50;
    const MapEnemy* queen = sm ? sm->SummonRecord(queenLevel, 0) : nullptr;
    if (queen && queen->questGoal > queenDone && deco) SetStyleUnlocked(*deco, 1, 1);
    if (currentQuest == 39 && !heroActors.empty() && heroActors[0]->heroStars > 0 &&
        static_cast<size_t>(currentQuest) < mainQuests.size())
        mainQuests[39]->goal.x = 1.f;
}
