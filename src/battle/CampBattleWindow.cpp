/*
 * Puts two lists of fighters on a fixed set of unit objects, starts their attacks and stops them
 * when one side has won. Fighter i always belongs to unit i, so the indexes of the living fit both
 * the lists and the units. The battleOver flag is cleared by StartBattle and set by EndBattle,
 * which then passes both lists to the campaign window for the result.
 */
#include "battle/CampBattleWindow.h"

#include "battle/CampaignWindow.h"
#include "battle/Enemy.h"
#include "battle/Hero.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"

namespace {
// count keeps spare units out: with 3 units and 2 fighters only 0 and 1 are asked, whatever the
// third still holds.
template <class Unit>
std::vector<int> Alive(const std::vector<Ref<Unit>>& units, size_t count) {
    std::vector<int> alive;
    for (size_t i = 0; i < count && i < units.size(); ++i)
        if (!units[i]->IsDead()) alive.push_back(static_cast<int>(i));
    return alive;
}
}  // namespace

void CampBattleWindow::StartBattle(std::vector<std::shared_ptr<Actor>> players,
                                   std::vector<std::shared_ptr<Actor>> enemies) {
    battleOver = false;
    playerList = std::move(players);
    enemyList = std::move(enemies);
    for (size_t i = 0; i < heroObjs.size(); ++i) {
        Hero& hero = *heroObjs[i];
        const bool fights = i < playerList.size();
        hero.object().SetShown(fights);
        hero.faceImage->object().SetShown(fights);
        hero.healthBar->parent()->SetShown(fights);  // the bar with its frame
        if (fights) hero.StartBattleUpdateInfo(playerList[i]);
    }
    for (size_t i = 0; i < enemyObjs.size(); ++i) {
        const bool fights = i < enemyList.size();
        enemyObjs[i]->object().SetShown(fights);
        if (fights) enemyObjs[i]->StartBattleUpdateInfo(enemyList[i]);
    }
    // Attacks start only when both sides are set up, so no unit meets an opponent still holding
    // the last fight's data.
    for (size_t i = 0; i < heroObjs.size() && i < playerList.size(); ++i) heroObjs[i]->StartBattle();
    for (size_t i = 0; i < enemyObjs.size() && i < enemyList.size(); ++i) enemyObjs[i]->StartBattle();
}

void CampBattleWindow::EndBattle(bool winOrLose) {
    if (battleOver) return;  // two last blows in one frame end the fight once
    battleOver = true;
    for (auto& hero : heroObjs) hero->StopAttackingGameOver();
    for (auto& enemy : enemyObjs) enemy->StopAttackingGameOver();
    cw->StartRoutine(cw->PopulateBattleOverScreen(playerList, enemyList, winOrLose));
}

std::vector<int> CampBattleWindow::GetAliveHeroes() const { return Alive(heroObjs, playerList.size()); }

std::vector<int> CampBattleWindow::GetAliveEnemies() const { return Alive(enemyObjs, enemyList.size()); }
