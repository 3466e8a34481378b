/*
 * Drives the arena's menus from level choice through hero choice and battle to the result panel.
 * Start-up resolves the fixed levels against the story monsters; a level click then copies that
 * button's monsters into enemyList, and hero clicks build heroChoices. CheckBattlePreReqs guards
 * StartBattle, which turns the chosen ids into playerList and hands both lists to the battle
 * component. heroChoices and heroChoiceFaces run in parallel: face i pictures choice i, so a
 * change of the list has to be matched by hiding or redrawing faces.
 */
#include "battle/CampaignWindow.h"

#include <algorithm>
#include <string>

#include "battle/CampBattleWindow.h"
#include "battle/CampaignLevel.h"
#include "core/SaveLoad.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace {
// At most three heroes fight in the arena.
constexpr size_t maxChoices = 3;

// The fixed levels, as indexes into the story monster list.
const std::vector<std::vector<int>> levelMonsters = {{0, 0, 0}, {1, 0, 1}, {1, 1}};
}  // namespace

void CampaignWindow::OnStart() {
    // Must come before the buttons are built, because CreateLevelButtons looks its monster indexes
    // up in mal.
    mal = sl->storyMonsterList;
    CreateLevelButtons();
}

void CampaignWindow::OnShow() { InitObjectsHeroChoices(); }

void CampaignWindow::CreateLevelButtons() {
    for (size_t level = 0; level < levels.size() && level < levelMonsters.size(); ++level) {
        std::vector<std::shared_ptr<Actor>> monsters;
        // An index past the end of mal is skipped, so a short story list gives a level fewer
        // monsters instead of a bad access.
        for (int index : levelMonsters[level])
            if (static_cast<size_t>(index) < mal.size()) monsters.push_back(mal[static_cast<size_t>(index)]);
        levels[level]->SetLevel(static_cast<int>(level) + 1, monsters);
    }
}

void CampaignWindow::InitObjectsHeroChoices() {
    for (auto& face : heroChoiceFaces) face->object().SetShown(false);
    // Position in heroLevelsText equals hero id. Level 0 means not hired, and hiding the text's
    // parent hides the whole button with it.
    for (size_t id = 0; id < heroLevelsText.size() && id < sl->heroActors.size(); ++id) {
        const int level = sl->heroActors[id]->level;
        heroLevelsText[id]->text = std::to_string(level);
        if (SceneObject* holder = heroLevelsText[id]->object().parent()) holder->SetShown(level > 0);
    }
}

void CampaignWindow::HeroSelection(int heroNumber) {
    const auto chosen = std::find(heroChoices.begin(), heroChoices.end(), heroNumber);
    if (chosen != heroChoices.end()) {
        // Removal closes the gap, so both the removed position and the last one are hidden while
        // the old size still holds. With choices {4, 7, 2}, taking back 7 hides faces 1 and 2,
        // leaves {4, 2}, and UpdateHeroChoices shows faces 0 and 1 again.
        HideFace(static_cast<size_t>(chosen - heroChoices.begin()));
        HideFace(heroChoices.size() - 1);
        heroChoices.erase(chosen);
    } else if (heroChoices.size() < maxChoices) {
        heroChoices.push_back(heroNumber);
    } else {
        heroChoices[maxChoices - 1] = heroNumber;
    }
    UpdateHeroChoices();
}

void CampaignWindow::UpdateHeroChoices() {
    for (size_t i = 0; i < heroChoices.size() && i < heroChoiceFaces.size(); ++i) {
        const auto id = static_cast<size_t>(heroChoices[i]);
        // An id without a hero record is passed over; a negative one becomes huge in the cast and
        // is caught here too.
        if (id >= sl->heroActors.size()) continue;
        heroChoiceFaces[i]->object().SetShown(true);
        heroChoiceFaces[i]->sprite = SpriteOf(sl->heroActors[id]->heroFace);
    }
}

void CampaignWindow::RemoveLastHero() {
    if (heroChoices.empty()) return;
    // The face position comes from the list's size, so it is hidden before the entry is popped.
    HideFace(heroChoices.size() - 1);
    heroChoices.pop_back();
}

void CampaignWindow::HideFace(size_t position) {
    if (position < heroChoiceFaces.size()) heroChoiceFaces[position]->object().SetShown(false);
}

void CampaignWindow::LevelChoiceButton(int level) {
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) return;
    // Copies the pointers, not the actors: the fight gets the same monster objects the button
    // holds.
    enemyList = levels[static_cast<size_t>(level)]->GetMonsterList();
    levelChoiceMenu->SetShown(false);
    heroChoiceMenu->SetShown(true);
}

void CampaignWindow::BattleButton(int /*level*/) { heroChoiceMenu->SetShown(true); }

void CampaignWindow::BackButton(int whichBack) {
    switch (whichBack) {
        case 2:
            levelChoiceMenu->SetShown(true);
            heroChoiceMenu->SetShown(false);
            battleOverMenu->SetShown(false);
            break;
        case 1:
            levelChoiceMenu->SetShown(true);
            heroChoiceMenu->SetShown(false);
            break;
        case 0: OnPreviousWindow(); break;
        default: break;
    }
}

int CampaignWindow::HiredHeroCount() const {
    return static_cast<int>(std::count_if(sl->heroActors.begin(), sl->heroActors.end(),
                                          [](const auto& hero) { return hero->level > 0; }));
}

void CampaignWindow::CheckBattlePreReqs() {
    // Every hired hero must come along, but no more than three can.
    const size_t needed = std::min(maxChoices, static_cast<size_t>(HiredHeroCount()));
    // With five hired heroes needed is 3, with two it is 2. With none hired it is 0, and the empty
    // test still stops the fight.
    if (heroChoices.empty() || heroChoices.size() < needed) return;
    StartBattle();
}

void CampaignWindow::StartBattle() {
    playerList.clear();
    // Every chosen id must have a hero record here, as at() throws for one outside the list.
    for (int id : heroChoices) playerList.push_back(sl->heroActors.at(static_cast<size_t>(id)));
    campaignBattleScreen->SetShown(true);
    heroChoiceMenu->SetShown(false);
    battle->StartBattle(playerList, enemyList);
}

Routine CampaignWindow::PopulateBattleOverScreen(std::vector<std::shared_ptr<Actor>> /*heroList*/,
                                                 std::vector<std::shared_ptr<Actor>> /*enemyList*/,
                                                 bool /*winLose*/) {
    co_await Wait::Seconds(3.f);
    campaignBattleScreen->SetShown(false);
    battleOverMenu->SetShown(true);
}
