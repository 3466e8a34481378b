/*
 * Runs the three pages of the throne room: quest board, badges and buildings. Gold, materials, the
 * current quest and the tutorial step live in SaveLoad, reached through sl; the methods read them,
 * fill the widgets and write the results back. An opening method first sets the selection (quest,
 * currBadge or currBuilding), and the claim or upgrade then acts on it. Claims and upgrades test
 * their condition again at the tap, because a visible button says nothing about the present state.
 * Opening pages also moves sl->tutorial forward, so that a lesson is not repeated.
 */
#include "castle/ThroneRoomMenu.h"

#include <algorithm>

#include "castle/Buildings.h"
#include "castle/CastleWindow.h"
#include "core/Dialogue.h"
#include "core/Helpers.h"
#include "core/OptionalParts.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "online/OnlineHelper.h"
#include "online/Web.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "text/Language.h"

namespace {
constexpr int buildingsBadge = 3;
constexpr int badgeTutorialQuest = 8;
}  // namespace

void ThroneRoomMenu::OnShow() {
    if (skyDrop && sl) skyDrop->sprite = SpriteOf(sl->GetSkySprite());
    OnTutorialOpen();
    SetNotifications();
}

// Step 8 hides all three buttons, adds 1 to the quest's goal, lets the king speak and brings back
// the quest button alone, so the quest board is the one page on offer. OpenQuestMenu carries on
// from step 9. On other steps the badge and building buttons appear from quest 8.
void ThroneRoomMenu::OnTutorialOpen() {
    if (sl->tutorial == 8) {
        TurnOnOffButtons(false, false, false);
        if (cw) Show(cw->clickHelper, false);
        sl->AddToCurrentQuestGoal(1);
        KingSpeaks(Language::GetTutLang(8));
        sl->tutorial = 9;
        Show(menuButtons[0], true);
        return;
    }
    const bool past = sl->currentQuest > 7;
    TurnOnOffButtons(true, past, past);
}

// Makes one Dialogue per line with the same face and speaker. Without a helper, or with fewer than
// two faces, the picture is empty; without lines no story message is sent.
void ThroneRoomMenu::KingSpeaks(const std::vector<std::string>& lines) {
    const Picture face = helper && helper->npcFaces.size() > 1 ? helper->npcFaces[1] : Picture{};
    std::vector<Dialogue> dialogue;
    for (const auto& line : lines) dialogue.emplace_back(face, CurrentText(Language::KingCovid), line);
    if (!dialogue.empty()) sl->StoryMessage(dialogue);
}

void ThroneRoomMenu::SetNotifications() {
    SetText(questNum, "#" + std::to_string(sl->currentQuest));
    Show(upImagesMain[0], CastleWindow::UpImageQuests(*sl));
    if (sl->currentQuest >= 8) Show(upImagesMain[1], CastleWindow::UpImageBadges(*sl));
}

void ThroneRoomMenu::TurnOnOffButtons(bool questButton, bool badgeButton, bool upgradeButtons) {
    Show(menuButtons[0], questButton);
    Show(menuButtons[1], badgeButton);
    Show(menuButtons[2], upgradeButtons);
}

// goal.x is the progress and goal.y the target: 3 of 5 is not ready, 5 of 5 is. With no quest the
// answer is false, so AcceptFinishedQuest may use the pointer after this test.
bool ThroneRoomMenu::QuestReady() const { return quest && quest->goal.x >= quest->goal.y; }

void ThroneRoomMenu::OpenQuestMenu() {
    if (sl->tutorial == 9) {
        sl->tutorial = 10;
        sl->LocalMessage(Language::GetTutLang(9));
    }
    Show(subMenus[0], true);
    quest = sl->GetCurrentQuest();
    if (!quest) return;
    SetText(questSummary, quest->GetSummaryText());
    SetText(questGoalText, quest->GetQuestGoalString());
    SetText(questGold, std::to_string(quest->goldAmount));
    // The slots are fixed while a quest may give fewer items: with three slots and two items, slot
    // 2 is hidden. Hiding goes through the picture's parent, so the frame disappears with it.
    for (size_t i = 0; i < questItems.size(); ++i) {
        if (!questItems[i]) continue;
        const bool shown = i < quest->items.size() && quest->items[i];
        if (shown) questItems[i]->sprite = SpriteOf(quest->items[i]->itemImage);
        if (SceneObject* slot = questItems[i]->object().parent()) slot->SetShown(shown);
    }
    Show(doubleGoldObject, sl->BuildingLevel(0) > 0);
    Show(acceptQuestButton, QuestReady());
    if (quest->questType == Quest::QuestType::Release) quest->CheckQuestOnStart(*sl);
}

void ThroneRoomMenu::AcceptFinishedQuest() {
    // The button is only shown for a reached goal; a second tap after the board moved on finds the next quest
    // unfinished and pays nothing.
    if (!QuestReady() || quest != sl->GetCurrentQuest()) return;
    // Building 0 doubles the reward from its first level: 50 gold pays 50 at level 0 and 100 at
    // level 1. OpenQuestMenu shows its double sign by the same test, so change both together.
    sl->AddGold(sl->BuildingLevel(0) > 0 ? quest->goldAmount * 2 : quest->goldAmount);
    Show(subMenus[0], false);
    Show(acceptQuestButton, false);
    sl->AcceptCurrentNextQuest();
    // Makes QuestReady false until OpenQuestMenu fetches the next quest.
    quest = nullptr;
    if (sl->currentQuest == badgeTutorialQuest) TurnOnOffButtons(true, true, false);
    SetNotifications();
}

// Gives null for an index outside the list and for an empty entry, so callers must test the
// result. UpgradeBuildingButton leaves that test to CanUpgrade.
Buildings* ThroneRoomMenu::CurrentBuilding() const {
    if (currBuilding < 0 || currBuilding >= static_cast<int>(sl->buildings.size())) return nullptr;
    return sl->buildings[static_cast<size_t>(currBuilding)].get();
}

void ThroneRoomMenu::ShowToUpgradeButton() {
    const Buildings* building = CurrentBuilding();
    Show(toUpgradeMenuButton, building && building->buildingLevel < building->MaxLevel());
}

void ThroneRoomMenu::OpenBuildingMenu() {
    Show(upgradeMenu, false);
    Show(subMenus[2], true);
    currBuilding = 0;
    PopulateBuildingInfo(0);
    ShowToUpgradeButton();
}

void ThroneRoomMenu::ChangeBuilding(bool isRight) {
    const int count = static_cast<int>(sl->buildings.size());
    if (count == 0) return;
    // In C++ the remainder keeps the sign, so count is added before the second one. With 4
    // buildings, left from 0 gives (-1 + 4) % 4 = 3, and right from 3 gives (0 + 4) % 4 = 0.
    currBuilding = ((isRight ? currBuilding + 1 : currBuilding - 1) % count + count) % count;
    ShowToUpgradeButton();
    PopulateBuildingInfo(currBuilding);
}

void ThroneRoomMenu::PopulateBuildingInfo(int bIndex) {
    if (bIndex < 0 || bIndex >= static_cast<int>(sl->buildings.size()) || !sl->buildings[static_cast<size_t>(bIndex)])
        return;
    const Buildings& building = *sl->buildings[static_cast<size_t>(bIndex)];
    if (buildingImage) buildingImage->sprite = SpriteOf(building.GetMainImage());
    SetText(buildingInfo[0], building.GetBuildingName());
    SetText(buildingInfo[1], building.buildingLevel == building.MaxLevel() ? CurrentText(Language::max)
                                                                           : building.GetBuildingLevelText());
    SetText(buildingInfo[2], building.GetBuildingInfo(0));
}

void ThroneRoomMenu::OpenBuildingInfoMenu() {
    const Buildings* building = CurrentBuilding();
    if (!building) return;
    std::string text;
    for (size_t level = 0; level < building->buildingInfo.size(); ++level) {
        if (level > 0) text += "\n\n";
        text += "Lv. " + std::to_string(level) + " - " + building->GetBuildingInfoString(static_cast<int>(level));
    }
    SetText(buildInfoText, text);
    Show(buildInfoMenu, true);
}

// The price grows with step, the present level plus 1: 5 of each material and 200 gold per step,
// with the main material doubled. Level 2 with main material 0 gives step 3 and {30, 15, 15, 600}.
// A main material outside 0 to 2 doubles nothing, which also keeps the gold entry at its plain
// price.
std::array<int, 4> ThroneRoomMenu::GetUpgradeCost() const {
    const Buildings* building = CurrentBuilding();
    const int step = (building ? building->buildingLevel : 0) + 1;
    std::array<int, 4> cost{5 * step, 5 * step, 5 * step, 200 * step};
    if (building && building->mainUpgradeMaterial >= 0 && building->mainUpgradeMaterial < 3)
        cost[static_cast<size_t>(building->mainUpgradeMaterial)] *= 2;
    return cost;
}

bool ThroneRoomMenu::CanUpgrade() const {
    const Buildings* building = CurrentBuilding();
    if (!building || building->buildingLevel >= building->MaxLevel()) return false;
    const auto cost = GetUpgradeCost();
    // Cost entry i belongs to inventory item buildingMaterial + i. A missing item fails the test,
    // so UpgradeBuildingButton can take the materials without looking for gaps itself.
    for (int i = 0; i < 3; ++i) {
        const size_t item = static_cast<size_t>(buildingMaterial + i);
        if (item >= sl->inventory.size() || !sl->inventory[item] || sl->inventory[item]->itemQuantity < cost[i])
            return false;
    }
    return sl->goldStorage >= cost[3];
}

void ThroneRoomMenu::OpenBuildingUpgradeMenu() {
    const Buildings* building = CurrentBuilding();
    if (!building) return;
    if (upgradeImage) upgradeImage->sprite = SpriteOf(building->GetNextLevelImage());
    SetText(upgradeTexts[0], building->GetBuildingName());
    SetText(upgradeTexts[1], CurrentText(Language::next) + " : " + std::to_string(building->buildingLevel));
    SetText(upgradeTexts[2], building->GetBuildingInfo(1));
    const auto cost = GetUpgradeCost();
    for (int i = 0; i < 3; ++i) {
        const size_t item = static_cast<size_t>(buildingMaterial + i);
        const int owned = item < sl->inventory.size() && sl->inventory[item] ? sl->inventory[item]->itemQuantity : 0;
        SetText(upgradeMaterialsTexts[static_cast<size_t>(i)], std::to_string(cost[static_cast<size_t>(i)]) + "/" + std::to_string(owned));
    }
    SetText(upgradeMaterialsTexts[3], std::to_string(cost[3]) + "/" + std::to_string(sl->goldStorage));
    Show(upgradeButton, CanUpgrade());
    Show(buildingUpMenu, true);
}

void ThroneRoomMenu::UpgradeBuildingButton() {
    // The button shows only when affordable, but a second tap in the same frame must not pay twice.
    if (!CanUpgrade()) return;
    Buildings& building = *CurrentBuilding();
    // Taken before the level rises, because GetUpgradeCost works from the present level: the step
    // from 0 to 1 costs 200 gold, but asked afterwards it would say 400.
    const auto cost = GetUpgradeCost();
    for (int i = 0; i < 3; ++i) sl->inventory[static_cast<size_t>(buildingMaterial + i)]->itemQuantity -= cost[static_cast<size_t>(i)];
    sl->UseGold(cost[3]);
    building.buildingLevel += 1;
    StartRoutine(PlayUpgradeAnim());
    PopulateBuildingInfo(currBuilding);
    sl->BadgeAddToGoal(buildingsBadge, 1);
    // Below the top level the window is filled again with the next costs and a new look at whether
    // they can be paid. At the top there is nothing left to buy, so the window and the button
    // leading to it go.
    if (building.buildingLevel < building.MaxLevel()) {
        OpenBuildingUpgradeMenu();
    } else {
        Show(upgradeMenu, false);
        Show(toUpgradeMenuButton, false);
        Show(upBuildingAnim, false);
    }
    didUpgradeBuilding = true;
}

// A coroutine: it hands back control while the 0.6 seconds pass, so the game does not stand still
// for the sign.
Routine ThroneRoomMenu::PlayUpgradeAnim() {
    Show(upBuildingAnim, true);
    co_await Wait::Seconds(0.6f);
    Show(upBuildingAnim, false);
}

void ThroneRoomMenu::CloseBuildingMenu() {
    // Once anything was built this run, every close sends the levels (nothing while nobody is logged in).
    if (didUpgradeBuilding) Web::web->SaveBuildings(sl->oh->GetBuildingSaveData());
}

void ThroneRoomMenu::OpenBadgeMenu() {
    Show(subMenus[1], true);
    SetBadgeInfo();
    // The new step, 27, lies past the bound of 26, so opening the page again skips the lesson.
    // OpenBadgeAcceptMenu does the same with 28 and 27.
    if (sl->currentQuest == badgeTutorialQuest && sl->tutorial <= 26) {
        sl->LocalMessage(Language::GetTutLang(25));
        sl->tutorial = 27;
    }
}

void ThroneRoomMenu::SetBadgeInfo() {
    for (auto& badge : badges)
        if (badge) badge->SetBadgeInfo();
}

void ThroneRoomMenu::OpenBadgeAcceptMenu(int badgeIndex) {
    if (badgeIndex < 0 || badgeIndex >= static_cast<int>(badges.size()) || !badges[static_cast<size_t>(badgeIndex)])
        return;
    if (sl->currentQuest == badgeTutorialQuest && sl->tutorial <= 27) {
        sl->LocalMessage(Language::GetTutLang(26));
        sl->tutorial = 28;
    }
    currBadge = badgeIndex;
    Show(badgeAcceptMenu, true);
    const Badges& badge = *badges[static_cast<size_t>(badgeIndex)];
    SetText(badgeInfo[0], badge.GetBadgeName());
    SetText(badgeInfo[1], CurrentText(Language::level) + " : " + std::to_string(badge.badgeLevel));
    SetText(badgeInfo[2], badge.GetBadgeInfo());
    if (badgeImage) badgeImage->sprite = SpriteOf(badge.GetBadgeImage());
    if (badge.IsComplete()) {
        SetText(badgeInfo[3], "-");
        SetText(badgeInfo[4], "COMPLETE");
        Show(badgeAcceptButton, false);
    } else {
        SetText(badgeInfo[3], std::to_string(badge.GetCurrRewardAmount()));
        SetText(badgeInfo[4], badge.GetGoalXandY());
        Show(badgeAcceptButton, badge.IsReadyToLevel());
    }
}

void ThroneRoomMenu::AcceptBadgeReward() {
    if (currBadge < 0 || currBadge >= static_cast<int>(badges.size()) || !badges[static_cast<size_t>(currBadge)]) return;
    Badges& badge = *badges[static_cast<size_t>(currBadge)];
    // Only a ready badge pays: a second tap finds it claimed.
    if (!badge.IsReadyToLevel()) return;
    // The reward is read before badgeLevel rises, while the badge is still in the state that made
    // it ready.
    sl->AddGold(badge.GetCurrRewardAmount());
    badge.badgeLevel += 1;
    SetBadgeInfo();
    Show(badgeAcceptMenu, false);
    if (sl->currentQuest == badgeTutorialQuest) sl->AddToCurrentQuestGoal(1);
    SetNotifications();
}
