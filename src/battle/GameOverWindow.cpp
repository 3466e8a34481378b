/*
 * Settles a lost run as soon as the window opens: it works out the gold kept, shows the amounts,
 * clears the run's counter, sends the party home and pays the gold. Saving waits for OnNext.
 */
#include "battle/GameOverWindow.h"

#include <string>

#include "core/Actor.h"
#include "core/SaveLoad.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace {
// The leader whose passive keeps all of a lost run's gold.
constexpr int keepAllGoldHero = 3;
}  // namespace

void GameOverWindow::Open() {
    Display(true);
    OnFocus();
    if (!sl) return;
    const bool isStory = SaveLoad::currGameMode == GameMode::Story;
    // A reference, so clearing runGold below clears the counter in SaveLoad itself.
    int& runGold = isStory ? sl->lastStoryGold : sl->lastDungeonGold;
    const bool keepAll = runGold != 0 && sl->GetLastLeaderPassive(isStory, keepAllGoldHero);
    // Integer division rounds down: of 101 gold, 50 is kept.
    goldToAccept = keepAll ? runGold : runGold / 2;
    if (currGoldAmt) currGoldAmt->text = std::to_string(runGold);
    if (halfGoldAmt) halfGoldAmt->text = std::to_string(goldToAccept);
    if (passiveActive) passiveActive->SetShown(keepAll);
    // Cleared only after the share and the texts have used it; opening the window again then pays
    // nothing for this run.
    runGold = 0;
    if (isStory) {
        ResetGameOnDeath(HeroMode::Story);
    } else {
        sl->lastDungeonLevel = 1;
        ResetGameOnDeath(HeroMode::Dungeon);
    }
    sl->AddGold(goldToAccept);
}

void GameOverWindow::Close() { Display(false); }

void GameOverWindow::ResetGameOnDeath(HeroMode currMode) {
    for (const auto& hero : sl->heroActors) {
        if (!hero || hero->currMode != currMode) continue;
        hero->currMode = HeroMode::Castle;
        hero->health = hero->maxHealth / 4;
    }
}

void GameOverWindow::OnNext() {
    if (sl) sl->SaveOnlineOffline();
    OnNextWindow();
}
