/*
 * Builds the widgets of the throne room and of the daily quest page in code, and ties them to
 * their menus. Each function creates objects under a parent, stores pointers to them in the menu's
 * public fields and adds the menu's methods as click listeners. After that the menus work through
 * those fields alone, so a widget that a menu fills or hides must be stored here. Array positions
 * carry meaning: the index given to a button or field is the one the menu later uses to look up
 * its data. LayOutThroneRoom calls the page builders, and the building page in turn builds its
 * upgrade window.
 */
#include <string>

#include "castle/CastleLayout.h"
#include "castle/CastleMenusScene.h"
#include "castle/DailyQuestMenu.h"
#include "castle/MenuPanel.h"
#include "castle/ThroneRoomMenu.h"
#include "core/Palette.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

using namespace castle_layout;

namespace {
// The panel's closer, made once.
MenuPanel* Closer(SceneObject& panel) {
    MenuPanel* closer = panel.GetComponent<MenuPanel>();
    return closer ? closer : &panel.AddComponent<MenuPanel>();
}

// A close button at the top right of a panel that hides it.
void CloseButton(SceneObject& panel, Vec2 position) {
    TextButton(panel, "CloseButton", position, {48.f, 32.f}, "X").onClick.Add(Closer(panel), &MenuPanel::Close,
                                                                               "MenuPanel::Close");
}

void LayOutQuestBoard(ThroneRoomMenu& room, Language& language) {
    SceneObject& board = Panel(room.object(), "QuestBoard", {0.f, -40.f}, {480.f, 600.f});
    room.subMenus[0] = &board;
    language.Bind(Label(board, "Title", {0.f, 270.f}, {300.f, 30.f}, CurrentText(Language::quest), 24), Language::quest);
    room.questNum = &Label(board, "QuestNum", {-180.f, 270.f}, {80.f, 30.f}, "#0", 20);
    room.questSummary = &Label(board, "Summary", {0.f, 150.f}, {440.f, 150.f}, "");
    room.questGoalText = &Label(board, "Goal", {0.f, 40.f}, {440.f, 30.f}, "", 20);
    Label(board, "GoldLabel", {-80.f, -20.f}, {160.f, 30.f}, CurrentText(Language::questGold));
    room.questGold = &Label(board, "Gold", {80.f, -20.f}, {160.f, 30.f}, "0", 20);
    // Holds the object and not the text, because OpenQuestMenu just shows or hides it, depending
    // on the level of building 0.
    room.doubleGoldObject = &Label(board, "DoubleGold", {0.f, -55.f}, {200.f, 24.f}, "x2").object();
    for (int i = 0; i < 3; ++i) {
        SceneObject& slot = PlaceChild(board, "ItemSlot" + std::to_string(i), {0.5f, 0.5f},
                                       {-100.f + 100.f * i, -120.f}, {72.f, 72.f}).object();
        slot.AddComponent<Image>().color = buttonColor;
        // The picture must stay a direct child of its slot: OpenQuestMenu hides an unused slot
        // through the picture's parent. Putting another object between them would leave the
        // coloured frame visible.
        room.questItems.push_back(&PictureAt(slot, "Item", {}, {64.f, 64.f}, {}));
    }
    Button& accept = TextButton(board, "AcceptButton", {0.f, -220.f}, {200.f, 48.f}, "", &language, &Language::accept);
    accept.onClick.Add(&room, &ThroneRoomMenu::AcceptFinishedQuest, "ThroneRoomMenu::AcceptFinishedQuest");
    room.acceptQuestButton = &accept.object();
    CloseButton(board, {210.f, 270.f});
}

// room.badges must be filled before this call, without null entries, because the loop makes one
// button for each badge and uses the badge directly. A badge added to the list later would have no
// button.
void LayOutBadgePage(ThroneRoomMenu& room, Language& language) {
    SceneObject& page = Panel(room.object(), "BadgePage", {0.f, -40.f}, {480.f, 600.f});
    room.subMenus[1] = &page;
    language.Bind(Label(page, "Title", {0.f, 270.f}, {300.f, 30.f}, CurrentText(Language::badge), 24), Language::badge);
    for (size_t b = 0; b < room.badges.size(); ++b) {
        Badges& badge = *room.badges[b];
        // Five badges to a row, 90 apart, with rows 110 apart going down. Badge 7 has column 2 and
        // row 1, which gives x = -180 + 180 = 0 and y = 190 - 110 = 80.
        const float x = -180.f + 90.f * static_cast<float>(b % 5), y = 190.f - 110.f * static_cast<float>(b / 5);
        Button& button = PictureButton(page, "Badge" + std::to_string(b), {x, y}, {64.f, 64.f}, badge.badgeImage);
        // The listener carries the badge's index, which OpenBadgeAcceptMenu checks and keeps as
        // currBadge for the later claim.
        button.onClick.Add(&room, &ThroneRoomMenu::OpenBadgeAcceptMenu, static_cast<int>(b),
                           "ThroneRoomMenu::OpenBadgeAcceptMenu");
        badge.badgeText = &Label(button.object(), "Level", {0.f, -40.f}, {64.f, 20.f}, "0");
        badge.upImage = &Mark(button.object(), "Ready", {26.f, 26.f});
    }
    SceneObject& claim = Panel(page, "ClaimWindow", {0.f, 0.f}, {420.f, 420.f});
    room.badgeAcceptMenu = &claim;
    room.badgeImage = &PictureAt(claim, "Picture", {0.f, 130.f}, {96.f, 96.f}, {});
    // Heights for name, level, description, reward and progress, in the order in which
    // OpenBadgeAcceptMenu writes badgeInfo. The gap from 0 to -50 sets reward and progress apart.
    // A longer badgeInfo needs more heights here, or the loop reads past the end.
    const float rows[] = {60.f, 30.f, 0.f, -50.f, -80.f};
    for (size_t i = 0; i < room.badgeInfo.size(); ++i)
        room.badgeInfo[i] = &Label(claim, "Info" + std::to_string(i), {0.f, rows[i]}, {400.f, 28.f}, "");
    Button& accept = TextButton(claim, "AcceptButton", {0.f, -160.f}, {200.f, 48.f}, "", &language, &Language::accept);
    accept.onClick.Add(&room, &ThroneRoomMenu::AcceptBadgeReward, "ThroneRoomMenu::AcceptBadgeReward");
    room.badgeAcceptButton = &accept.object();
    CloseButton(claim, {180.f, 180.f});
    CloseButton(page, {210.f, 270.f});
}

void LayOutUpgradeWindow(ThroneRoomMenu& room, SceneObject& page, Language& language) {
    SceneObject& window = Panel(page, "UpgradeWindow", {0.f, 0.f}, {440.f, 520.f});
    // Both fields point to the same window. ThroneRoomMenu hides it through upgradeMenu and shows
    // it through buildingUpMenu, so giving them different objects would leave the window open
    // after the last upgrade.
    room.upgradeMenu = &window;
    room.buildingUpMenu = &window;
    room.upgradeImage = &PictureAt(window, "Picture", {0.f, 160.f}, {128.f, 128.f}, {});
    for (size_t i = 0; i < room.upgradeTexts.size(); ++i)
        room.upgradeTexts[i] = &Label(window, "Text" + std::to_string(i), {0.f, 70.f - 32.f * i}, {420.f, 28.f}, "");
    const char* materials[] = {"item_ore_iron", "item_timber", "item_cloth", ""};
    // Four columns at x = -150, -50, 50 and 150, each with its cost text below. Their order must
    // match GetUpgradeCost: three materials, then gold. A column with no picture name gets the
    // gold label in place of a picture.
    for (size_t i = 0; i < room.upgradeMaterialsTexts.size(); ++i) {
        const float x = -150.f + 100.f * static_cast<float>(i);
        if (*materials[i]) PictureAt(window, "Material" + std::to_string(i), {x, -50.f}, {40.f, 40.f}, materials[i]);
        else Label(window, "GoldLabel", {x, -50.f}, {80.f, 40.f}, CurrentText(Language::gold));
        room.upgradeMaterialsTexts[i] = &Label(window, "Cost" + std::to_string(i), {x, -90.f}, {96.f, 24.f}, "");
    }
    Button& upgrade = TextButton(window, "UpgradeButton", {0.f, -170.f}, {200.f, 48.f}, "", &language,
                                 &Language::upgrade);
    upgrade.onClick.Add(&room, &ThroneRoomMenu::UpgradeBuildingButton, "ThroneRoomMenu::UpgradeBuildingButton");
    room.upgradeButton = &upgrade.object();
    room.upBuildingAnim = &Label(window, "UpgradeAnim", {0.f, 230.f}, {300.f, 30.f}, "* * *", 24).object();
    // Starts hidden; PlayUpgradeAnim shows it for a moment after each upgrade.
    room.upBuildingAnim->SetShown(false);
    CloseButton(window, {190.f, 230.f});
}

void LayOutBuildingPage(ThroneRoomMenu& room, Language& language) {
    SceneObject& page = Panel(room.object(), "BuildingPage", {0.f, -40.f}, {480.f, 600.f});
    room.subMenus[2] = &page;
    room.buildingImage = &PictureAt(page, "Picture", {0.f, 150.f}, {192.f, 192.f}, {});
    // The lines stand at y = 20, -20 and -60, and the first, the building's name, is set larger
    // than the other two.
    for (size_t i = 0; i < room.buildingInfo.size(); ++i)
        room.buildingInfo[i] = &Label(page, "Info" + std::to_string(i), {0.f, 20.f - 40.f * i}, {440.f, 36.f}, "",
                                      i == 0 ? 24 : 16);
    // The bound value is ChangeBuilding's isRight, so the two arrows share one method: false steps
    // back and true steps forward.
    TextButton(page, "LeftButton", {-200.f, 150.f}, {48.f, 64.f}, "<")
        .onClick.Add(&room, &ThroneRoomMenu::ChangeBuilding, false, "ThroneRoomMenu::ChangeBuilding");
    TextButton(page, "RightButton", {200.f, 150.f}, {48.f, 64.f}, ">")
        .onClick.Add(&room, &ThroneRoomMenu::ChangeBuilding, true, "ThroneRoomMenu::ChangeBuilding");
    TextButton(page, "InfoButton", {-110.f, -200.f}, {160.f, 48.f}, "", &language, &Language::info)
        .onClick.Add(&room, &ThroneRoomMenu::OpenBuildingInfoMenu, "ThroneRoomMenu::OpenBuildingInfoMenu");
    Button& toUpgrade = TextButton(page, "ToUpgradeButton", {110.f, -200.f}, {160.f, 48.f}, "", &language,
                                   &Language::upgrade);
    toUpgrade.onClick.Add(&room, &ThroneRoomMenu::OpenBuildingUpgradeMenu, "ThroneRoomMenu::OpenBuildingUpgradeMenu");
    room.toUpgradeMenuButton = &toUpgrade.object();
    // This window and the upgrade window are children of the page and not of the hall, since both
    // show details of the building selected on it.
    SceneObject& info = Panel(page, "InfoWindow", {0.f, 0.f}, {440.f, 520.f});
    room.buildInfoMenu = &info;
    room.buildInfoText = &Label(info, "Text", {0.f, 0.f}, {400.f, 460.f}, "");
    CloseButton(info, {190.f, 230.f});
    LayOutUpgradeWindow(room, page, language);
    // Built by hand instead of with CloseButton, because closing this page has two parts:
    // CloseBuildingMenu sends the building levels if something was upgraded, and MenuPanel::Close
    // hides the page. Without the first listener the upgrades would not be sent from here.
    Button& close = TextButton(page, "CloseButton", {210.f, 270.f}, {48.f, 32.f}, "X");
    close.onClick.Add(&room, &ThroneRoomMenu::CloseBuildingMenu, "ThroneRoomMenu::CloseBuildingMenu");
    close.onClick.Add(Closer(page), &MenuPanel::Close, "MenuPanel::Close");
}
}  // namespace

void LayOutThroneRoom(ThroneRoomMenu& room, Language& language) {
    SceneObject& hall = room.object();
    PlaceChild(hall, "Backdrop", {0.5f, 0.5f}, {}, {540.f, 960.f});
    room.skyDrop = &hall.Find("Backdrop")->AddComponent<Image>();
    PictureAt(hall, "Throne", {0.f, 330.f}, {160.f, 160.f}, "bld_0#3");
    // names and opens are read side by side, and their order must also match subMenus and the
    // arguments of TurnOnOffButtons: 0 quests, 1 badges, 2 buildings. The three methods share one
    // signature, which lets a single list hold them.
    const LangTexts* names[] = {&Language::quest, &Language::badge, &Language::building};
    const auto opens = {&ThroneRoomMenu::OpenQuestMenu, &ThroneRoomMenu::OpenBadgeMenu,
                        &ThroneRoomMenu::OpenBuildingMenu};
    int i = 0;
    for (auto open : opens) {
        Button& button = TextButton(hall, "MenuButton" + std::to_string(i), {-170.f + 170.f * i, 260.f},
                                    {150.f, 48.f}, "", &language, names[i]);
        button.onClick.Add(&room, open, "ThroneRoomMenu::Open");
        room.menuButtons[static_cast<size_t>(i)] = &button.object();
        ++i;
    }
    // The marks hang on the menu buttons, so they can be made only after the loop has stored those
    // buttons. SetNotifications switches them.
    room.upImagesMain[0] = &Mark(*room.menuButtons[0], "Mark", {70.f, 20.f});
    room.upImagesMain[1] = &Mark(*room.menuButtons[1], "Mark", {70.f, 20.f});
    LayOutQuestBoard(room, language);
    LayOutBadgePage(room, language);
    LayOutBuildingPage(room, language);
    TextButton(hall, "LeaveButton", {0.f, -420.f}, {200.f, 48.f}, "", &language, &Language::leave)
        .onClick.Add(Closer(hall), &MenuPanel::Close, "MenuPanel::Close");
}

// The rows, chests, dots and reward slots are stored by index, so the arrays in DailyQuestMenu
// must have room for its own counts. The chest window is made last and starts with its confetti
// and reward slots hidden.
void LayOutDailyQuests(DailyQuestMenu& menu, Language& language) {
    SceneObject& page = menu.object();
    page.AddComponent<Image>().color = panelColor;
    std::vector<Ref<Text>> names;
    for (int i = 0; i < DailyQuestMenu::questCount; ++i) {
        SceneObject& row = PlaceChild(page, "Quest" + std::to_string(i), {0.5f, 0.5f}, {0.f, 300.f - 48.f * i},
                                      {460.f, 44.f}).object();
        row.AddComponent<Image>().color = buttonColor;
        names.push_back(&Label(row, "Name", {-100.f, 0.f}, {240.f, 40.f}, ""));
        menu.currAmts[static_cast<size_t>(i)] = &Label(row, "Amount", {80.f, 0.f}, {100.f, 40.f}, "0/0");
        menu.readyImgs[static_cast<size_t>(i)] = &PictureAt(row, "Ready", {200.f, 0.f}, {32.f, 32.f}, "castle_coin").object();
        // The whole row acts as the button, and i tells GetReward which quest was tapped.
        row.AddComponent<Button>().onClick.Add(&menu, &DailyQuestMenu::GetReward, i, "DailyQuestMenu::GetReward");
        menu.quests[static_cast<size_t>(i)] = &row;
    }
    // Handed over once all rows exist, with the name labels in the same order as the quests.
    language.BindDailyQuests(names);
    // Must be set before the chest loop, which takes the first picture of each set as the chest's
    // starting look.
    menu.normalChestsImgs = {"daily_chest#0", "daily_chest#1"};
    menu.fancyChestsImgs = {"daily_chest_fancy#0", "daily_chest_fancy#1"};
    for (int c = 0; c < DailyQuestMenu::chestCount; ++c) {
        const Vec2 place{-150.f + 150.f * c, -230.f};
        // The glow shares the chest's centre but is 84 wide against 64, so it reaches 10 beyond
        // each edge. Its alpha is 144 / 255, about 0.56.
        SceneObject& glow = PlaceChild(page, "ChestGlow" + std::to_string(c), {0.5f, 0.5f}, place, {84.f, 84.f}).object();
        glow.AddComponent<Image>().color = palette::gold.WithAlpha(0x90 / 255.f);
        glow.SetShown(false);
        menu.chestReadyAnim[static_cast<size_t>(c)] = &glow;
        Button& chest = PictureButton(page, "Chest" + std::to_string(c), place, {64.f, 64.f},
                                      c == 2 ? menu.fancyChestsImgs[0] : menu.normalChestsImgs[0]);
        chest.onClick.Add(&menu, &DailyQuestMenu::GetChestReward, c, "DailyQuestMenu::GetChestReward");
        menu.chests[static_cast<size_t>(c)] = chest.object().GetComponent<Image>();
    }
    for (int j = 0; j < DailyQuestMenu::dotCount; ++j)
        menu.chestReadyDots[static_cast<size_t>(j)] =
            &PictureAt(page, "Dot" + std::to_string(j), {-180.f + 40.f * j, -300.f}, {16.f, 16.f}, {});
    SceneObject& window = Panel(page, "ChestWindow", {0.f, 0.f}, {440.f, 400.f});
    menu.treasureConfirmMenu = &window;
    menu.confetti = &Label(window, "Confetti", {0.f, 0.f}, {440.f, 40.f}, "* . * . * . *", 24).object();
    menu.confetti->SetShown(false);
    // Indexed by reward slot, so it needs at least as many entries as menu.rewards. The slots
    // stand 80 apart from x = -160, which puts five of them evenly around the centre.
    const char* slotPictures[] = {"castle_coin", "castle_gem", "", "", ""};
    for (size_t s = 0; s < menu.rewards.size(); ++s) {
        SceneObject& slot = PlaceChild(window, "Reward" + std::to_string(s), {0.5f, 0.5f},
                                       {-160.f + 80.f * s, 40.f}, {72.f, 72.f}).object();
        slot.SetShown(false);
        menu.rewards[s] = {&slot, &PictureAt(slot, "Picture", {0.f, 10.f}, {48.f, 48.f}, slotPictures[s]),
                           &Label(slot, "Amount", {0.f, -30.f}, {72.f, 20.f}, "")};
    }
    Button& back = TextButton(window, "BackButton", {0.f, -150.f}, {160.f, 48.f}, "", &language, &Language::back);
    back.onClick.Add(Closer(window), &MenuPanel::Close, "MenuPanel::Close");
    menu.backButtonChest = &back.object();
}
