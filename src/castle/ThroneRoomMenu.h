#pragma once
#include <array>
#include <vector>

#include "castle/Badges.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"

class Buildings;
class CastleWindow;
class Quest;

// The throne room: the king's quest board, the badges and the building upgrades.
class ThroneRoomMenu : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<Helpers> helper;
    Ref<CastleWindow> cw;
    // 0 quest board, 1 badges, 2 buildings; and the buttons that open them.
    std::array<Ref<SceneObject>, 3> subMenus;
    std::array<Ref<SceneObject>, 3> menuButtons;
    Ref<Image> skyDrop;
    // Mark 0: the quest's goal is reached; mark 1: a badge is ready.
    std::array<Ref<SceneObject>, 2> upImagesMain;

    // The quest board.
    Ref<Text> questNum, questSummary, questGoalText, questGold;
    std::vector<Ref<Image>> questItems;
    Quest* quest = nullptr;
    Ref<SceneObject> acceptQuestButton;
    Ref<SceneObject> doubleGoldObject;

    // The badges (index = badge id) and their claim window: texts 0 name, 1 level, 2 description, 3 reward,
    // 4 progress.
    std::vector<Ref<Badges>> badges;
    Ref<SceneObject> badgeAcceptMenu;
    Ref<SceneObject> badgeAcceptButton;
    std::array<Ref<Text>, 5> badgeInfo;
    Ref<Image> badgeImage;
    int currBadge = 0;

    // The building page: picture; name, level, info.
    Ref<Image> buildingImage;
    std::array<Ref<Text>, 3> buildingInfo;
    int currBuilding = 0;
    // The upgrade window (hidden by upgradeMenu, shown by buildingUpMenu): next picture; name, next level, next
    // info; the costs in ore, timber, cloth and gold.
    Ref<SceneObject> upgradeMenu, buildingUpMenu;
    Ref<Image> upgradeImage;
    std::array<Ref<Text>, 3> upgradeTexts;
    std::array<Ref<Text>, 4> upgradeMaterialsTexts;
    Ref<SceneObject> toUpgradeMenuButton, upgradeButton;
    Ref<SceneObject> upBuildingAnim;
    // Every level's info of the building on the page.
    Ref<SceneObject> buildInfoMenu;
    Ref<Text> buildInfoText;
    // Some building was upgraded since the room was made.
    bool didUpgradeBuilding = false;

    // Entering the room: its sky, the king's welcome at the tutorial's step, the marks.
    void OnShow() override;
    void OnTutorialOpen();
    void SetNotifications();
    void TurnOnOffButtons(bool questButton, bool badgeButton, bool upgradeButtons);

    // The quest board: the current quest with its reward; accepting pays it and moves on.
    void OpenQuestMenu();
    void AcceptFinishedQuest();

    // The buildings: pages that wrap around, their info, and the upgrade paid in materials and gold.
    void OpenBuildingMenu();
    void ChangeBuilding(bool isRight);
    void PopulateBuildingInfo(int bIndex);
    void OpenBuildingInfoMenu();
    void OpenBuildingUpgradeMenu();
    // Ore, timber, cloth and gold for the next level of the building on the page.
    std::array<int, 4> GetUpgradeCost() const;
    void UpgradeBuildingButton();
    void CloseBuildingMenu();

    // The badges: the list, a badge's claim window and the claim.
    void OpenBadgeMenu();
    void SetBadgeInfo();
    void OpenBadgeAcceptMenu(int badgeIndex);
    void AcceptBadgeReward();

private:
    static constexpr int buildingMaterial = 5;  // items 5, 6, 7: ore, timber, cloth

    Buildings* CurrentBuilding() const;
    bool CanUpgrade() const;
    bool QuestReady() const;
    void ShowToUpgradeButton();
    void KingSpeaks(const std::vector<std::string>& lines);
    Routine PlayUpgradeAnim();
};
