/*
 * Runs a defence match from the chosen level to the return to the castle. Reset builds the map and
 * then sets the match values through ResetMatch; OnStartMatchButton starts a once-a-second clock,
 * which launches a separate routine for each wave that is due. TakeCastleDamage and EnemyDied both
 * lower totalEnemyCount: its fall to zero wins the match, the loss of the last heart ends it as
 * lost. The clock and the wave routines wait on paused, and CloseToCastle clears the match away
 * and stops its routines.
 */
#include "defence/DefenceMap.h"

#include <algorithm>

#include "battle/BattleAbilities.h"
#include "castle/Buildings.h"
#include "battle/DamageText.h"
#include "castle/DailyQuestMenu.h"
#include "core/Actor.h"
#include "core/GenericWindow.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "core/WindowManager.h"
#include "defence/Def_BattleOver.h"
#include "defence/Def_HeroChoice.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMenu.h"
#include "map/Map.h"
#include "map/Player.h"
#include "map/MapMovementController.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"

namespace {
constexpr int castleWallsBuilding = 7;
constexpr int defenceDailyQuest = 9;
constexpr int tutorialFirstMatch = 2, tutorialLoanEnds = 3;
}  // namespace

DefenceMap::DefenceMap() = default;
DefenceMap::DefenceMap(const DefenceMap& other) = default;
DefenceMap::~DefenceMap() = default;

// currLevel points into defenceMaps, so that list must not be resized or replaced while a level is
// chosen. A kingdom or level outside the lists makes at() throw.
void DefenceMap::SetDefMapVariables(int kingdom, int level) {
    currKingdom = kingdom;
    kingdomLevel = level;
    currLevel = &defenceMaps.at(static_cast<size_t>(kingdom)).defLevels.at(static_cast<size_t>(level));
}

// The order matters: SetCamera precedes MakeMap because slot buttons on tall screens are placed
// through the camera, and the tile pictures are loaded before the grid draws them. SummonStuff
// follows MakeMap, which empties the map container, and ResetMatch needs the finished grid for its
// route search.
void DefenceMap::Reset() {
    // Opened without a level chosen (no kingdoms, or straight from a navigation button): the first one.
    if (defenceMaps.empty()) return;
    if (!currLevel) SetDefMapVariables(currKingdom, kingdomLevel);
    if (startButton) startButton->SetShown(true);
    if (upgradeMenu) upgradeMenu->SetShown(false);
    SetCamera();
    if (helper && helper->exteriorClouds) helper->exteriorClouds->SetShown(true);
    islandTileSprites = SpriteSets::Load(Kingdom().texture).frames;
    map = std::make_shared<Map>();
    MakeMap(kingdomLevel);
    SummonStuff();
    TurnOffDamageTexts();
    ResetMatch();
    for (size_t i = 0; i < heroChoiceButtons.size(); ++i) {
        if (!heroChoiceButtons[i]) continue;
        if (i < currHeroes.size()) heroChoiceButtons[i]->InitHeroChoiceButton(this, *currHeroes[i]);
        else heroChoiceButtons[i]->object().SetShown(false);
    }
    for (const Ref<SceneObject>& indicator : uniquesActiveObjs)
        if (indicator) indicator->SetShown(false);
}

void DefenceMap::ResetMatch() {
    currWave = 0;
    totalWaves = static_cast<int>(currLevel->defWaves.size());
    ShowWaveText();
    currWaveTime = 0;
    defCoins = currLevel->startGold;
    ShowCoins();
    if (ba) ba->ResetUniqueAbilities();
    const size_t walls = castleWallsBuilding;
    // Three hearts plus the building's level: level 2 gives 5, and a building list that is too
    // short or empty at that place gives 3.
    currHealth = (sl && sl->buildings.size() > walls && sl->buildings[walls] ? sl->buildings[walls]->buildingLevel : 0) + 3;
    for (size_t i = 0; i < heartPlates.size(); ++i)
        if (heartPlates[i]) heartPlates[i]->SetShown(static_cast<int>(i) < currHealth);
    SetCurrHealth();
    matchIsOver = false;
    if (pauseMenu) pauseMenu->SetShown(false);
    for (const std::shared_ptr<Actor>& hero : currHeroes) hero->ResetForDefence();
    GetTotalEnemyCount();
    nextEnemyId = 0;
    CalculateMovePathOnce();
    // Flyers take the route stored with the kingdom, not a searched one; a level without them
    // leaves flyPath as it was.
    if (currLevel->HasFlyingUnit()) flyPath = Kingdom().flyPath;
}

void DefenceMap::CalculateMovePathOnce() { walkPath = SearchRoute(false); }

void DefenceMap::CalculateFlyingMovePathOnce() { flyPath = SearchRoute(true); }

std::vector<int> DefenceMap::SearchRoute(bool flying) const {
    const CustomDefMap& kingdom = Kingdom();
    // The walker's own tables of the kinds a defence enemy may cross (or, flying, must avoid).
    const MapMovementController walker;
    std::vector<int> path;
    MapMovementController::SearchPath(*map, kingdom.startTile, kingdom.endTile,
                                      flying ? walker.noFlyTileTypes : walker.defMoveTileTypes, flying, path);
    return path;
}

void DefenceMap::GetTotalEnemyCount() {
    totalEnemyCount = 0;
    for (const DefenceWave& wave : currLevel->defWaves) totalEnemyCount += wave.totalEnemies;
}

void DefenceMap::OnStartMatchButton() {
    // The lesson's script and the real button may both press it: one clock, one energy point per match.
    if (clock.IsRunning() || matchIsOver) return;
    if (defMenu) defMenu->ReduceDefEnergy();
    clock = StartRoutine(StartWave());
    if (startButton) startButton->SetShown(false);
    if (mapMoveButton && currKingdom >= 4 && Helpers::GetDeviceType() == 0) mapMoveButton->SetShown(true);
    // MatchOver leaves paused set and ResetMatch does not touch it, so without this line the clock
    // of the next match would stand still.
    paused = false;
}

// Waves are matched by equality with currWaveTime, which takes each whole second once: start time
// 0 goes out on the first pass, 10 ten ticks later, and waves with equal times go out together.
// The pause is tested once per pass, so a second already under way still counts.
Routine DefenceMap::StartWave() {
    while (true) {
        if (paused) co_await Wait::While([this] { return paused; });
        for (size_t w = 0; w < currLevel->defWaves.size(); ++w) {
            if (currLevel->defWaves[w].waveStartTime != currWaveTime) continue;
            StartRoutine(SpawnEnemyWave(static_cast<int>(w)));
            ++currWave;
            ShowWaveText();
        }
        // Every wave released and nothing left (a level without enemies): the match is won.
        if (currWave >= totalWaves) CheckIfNoMoreEnemies();
        co_await Wait::RealSeconds(1.f);
        ++currWaveTime;
        if (currWaveTime % 3 == 0) {
            UniqueAbilityAndRecurringCountdown();
            for (const std::shared_ptr<Actor>& hero : currHeroes)
                if (hero->defPlayerObject) {
                    hero->ReduceRecurAbilityTurns();
                    if (Player* figure = hero->defPlayerObject->GetComponent<Player>()) figure->UpdateRecurringIcons();
                }
        }
    }
}

Routine DefenceMap::SpawnEnemyWave(int waveIndex) {
    const DefenceWave wave = currLevel->defWaves[static_cast<size_t>(waveIndex)];
    const CustomDefMap& kingdom = Kingdom();
    const int spawnTile = wave.defEnemy->canFly && !flyPath.empty() ? flyPath.front() : kingdom.startTile;
    const SceneObject& prefab = EnemyPrefab(*wave.defEnemy);
    for (int i = 0; i < wave.totalEnemies; ++i) {
        if (paused) co_await Wait::While([this] { return paused; });
        SceneObject* copy = SummonMapObject(prefab, spawnTile, nullptr, true);
        // InitEnemy receives the id before AddEnemy runs, because AddEnemy files the enemy under
        // its uniqueId, which is -1 until set.
        copy->GetComponent<DefenceEnemy>()->InitEnemy(kingdom.endTile, NextEnemyId(), this);
        AddEnemy(*copy);
        co_await Wait::RealSeconds(wave.GetEnemySpawnTime());
    }
}

// In each entry y is non-zero while the ability is active and x counts its steps left: from 3 the
// steps give 2, 1, 0, and the third switches it off. The test is for exactly 0, so x must start as
// a whole number of at least 1.
void DefenceMap::UniqueAbilityAndRecurringCountdown() {
    if (ba) {
        for (size_t j = 0; j < ba->uniquesActive.size(); ++j) {
            Vec3& entry = ba->uniquesActive[j];
            if (entry.y == 0.f) continue;
            entry.x -= 1.f;
            if (entry.x != 0.f) continue;
            entry.y = 0.f;
            if (j < uniquesActiveObjs.size() && uniquesActiveObjs[j]) uniquesActiveObjs[j]->SetShown(false);
        }
    }
    for (const std::shared_ptr<Actor>& hero : currHeroes)
        if (hero->defPlayerObject) hero->ReduceRecurAbilityTurns();
}

void DefenceMap::SetCurrHealth() {
    for (size_t i = 0; i < healthImages.size(); ++i)
        if (healthImages[i]) healthImages[i]->SetShown(static_cast<int>(i) < currHealth);
}

// An arriving enemy leaves the count just as a dead one does, so letting the last one through with
// a heart to spare still wins the match.
void DefenceMap::TakeCastleDamage() {
    if (!Device::IsDesktop()) Device::Vibrate();
    --currHealth;
    --totalEnemyCount;
    SetCurrHealth();
    if (currHealth <= 0 && !matchIsOver) {
        paused = true;
        StartRoutine(MatchOver(false));
    }
    CheckIfNoMoreEnemies();
    if (helper && helper->shakeManager && shakeTarget) helper->shakeManager->Shake(shakeTarget.get(), 0.5f, 1.f);
}

void DefenceMap::EnemyDied(int reward) {
    defCoins += reward;
    ShowCoins();
    --totalEnemyCount;
    CheckIfNoMoreEnemies();
    CheckHeroAndUpgradeMenuGoldText();
}

// The count starts as the sum over the level's waves, released or not, so an empty map between
// waves does not end the match: with waves of 5 and 8, killing the first 5 leaves 8.
void DefenceMap::CheckIfNoMoreEnemies() {
    if (totalEnemyCount <= 0 && !matchIsOver) StartRoutine(MatchOver(true));
}

Routine DefenceMap::MatchOver(bool didWin) {
    // Set before the one-second wait, so enemies falling or arriving during it cannot start a
    // second ending.
    matchIsOver = true;
    paused = true;
    co_await Wait::RealSeconds(1.f);
    if (didWin && dqm) dqm->AddToQuest(defenceDailyQuest);
    if (battleOverMenu) battleOverMenu->OpenDefBattleOverScreen(didWin);
}

void DefenceMap::OpenPauseMenu() {
    paused = true;
    if (pauseMenu) pauseMenu->SetShown(true);
}

void DefenceMap::OnLeavePauseMenu() {
    paused = false;
    if (pauseMenu) pauseMenu->SetShown(false);
}

void DefenceMap::CloseToCastle() {
    for (const std::shared_ptr<Actor>& hero : currHeroes) hero->ResetAfterDefence();
    // At this tutorial step the two defMenu flags mark what was only lent to the second hero: its
    // level goes back to 0, and so does the x of its skill node 4. Each flag is cleared once used,
    // so a later return does not take the same thing again.
    if (defMenu && sl && sl->miscQuests.size() > DefenceMenu::tutorialQuest &&
        sl->miscQuests[DefenceMenu::tutorialQuest] == tutorialLoanEnds && sl->heroActors.size() > 1) {
        Actor& archer = *sl->heroActors[1];
        if (defMenu->archressNotUnlocked) {
            archer.level = 0;
            defMenu->archressNotUnlocked = false;
        }
        if (defMenu->archSkillNotUnlocked) {
            if (archer.skillTree.nodePoints.size() > 4) archer.skillTree.nodePoints[4].x = 0.f;
            defMenu->archSkillNotUnlocked = false;
        }
    }
    DestroySummonedEnemies();
    DestroySummonedHeroes();
    DestroySummonedButtons();
    DestroySkillsAndVFX();
    ClearMapContainer();
    if (distanceBox) Destroy(distanceBox.get());
    // Stops the clock and any wave still releasing, which would otherwise put new enemies on the
    // cleared map. Running damage texts lose their routines too, hence the call after it that
    // hides them.
    StopAllRoutines();
    TurnOffDamageTexts();
    CloseHeroChoiceMenu();
    if (upgradeMenu) upgradeMenu->SetShown(false);
    if (battleOverMenu) battleOverMenu->object().SetShown(false);
    if (GenericWindow::manager) GenericWindow::manager->Open(WindowIndex(Windows::CastleWindow), true);
    if (defMenu) defMenu->WonMatchAddStars();
}

void DefenceMap::AddEnemy(SceneObject& enemy) {
    summonedEnemies.push_back(&enemy);
    if (DefenceEnemy* unit = enemy.GetComponent<DefenceEnemy>()) enemiesById[unit->uniqueId] = unit;
}

DefenceEnemy* DefenceMap::GetEnemyByUniqueID(int id) const {
    const auto found = enemiesById.find(id);
    return found == enemiesById.end() ? nullptr : found->second.get();
}

bool DefenceMap::CheckIfEnemyExists(int id) const { return GetEnemyByUniqueID(id) != nullptr; }

// Also drops list entries whose object is gone or carries no DefenceEnemy. The enemy's object is
// not destroyed here and totalEnemyCount stays as it is; that falls in EnemyDied and
// TakeCastleDamage.
void DefenceMap::RemoveEnemyByUniqueID(int id) {
    enemiesById.erase(id);
    std::erase_if(summonedEnemies, [id](const Ref<SceneObject>& entry) {
        const DefenceEnemy* enemy = entry ? entry->GetComponent<DefenceEnemy>() : nullptr;
        return !enemy || enemy->uniqueId == id;
    });
}

void DefenceMap::ShowWaveText() {
    if (waveText) waveText->text = std::to_string(totalWaves - currWave);
}

void DefenceMap::ShowCoins() {
    if (defCoinText) defCoinText->text = std::to_string(defCoins);
}
