/*
 * Builds the scene objects of the defence game and joins them to the save and the content. One
 * half is the menu under the castle window, where a kingdom, a level and a team are picked; the
 * other is the match window with its bar, popups and copy templates. The layout functions create
 * the objects, store pointers to them in DefenceMenu or DefenceMap and bind the buttons to
 * methods, often with a slot number. LayOutDefenceWindow needs neither save nor content and comes
 * first; WireDefence then works on the menu and map it returned.
 */
#include "defence/DefenceScene.h"

#include <string>

#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "core/CoreScene.h"
#include "core/Palette.h"
#include "core/RecordReader.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "battle/BattleWindow.h"
#include "battle/DamageText.h"
#include "core/Helpers.h"
#include "core/PlayAnim_SpriteRend.h"
#include "defence/Def_BattleOver.h"
#include "defence/Def_HeroChoice.h"
#include "defence/Def_PartChooser.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceMenu.h"
#include "defence/DefenceRecords.h"
#include "defence/Aoe_DefSkill.h"
#include "platform/Collider2D.h"
#include "defence/DefenceTile.h"
#include "defence/DefenceTutorialScene.h"
#include "defence/Shoot_DefSkill.h"
#include "defence/SkillCircle.h"
#include "defence/SkillCollide.h"
#include "defence/Def_Explode.h"
#include "defence/DefenceWindow.h"
#include "map/MapMovementController.h"
#include "map/MoveCamera.h"
#include "map/StoryMap.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiRect.h"

namespace {
// The world map's kingdom spots, offsets from the screen's centre; the map picture has an island under each.
constexpr Vec2 kingdomSpots[] = {{-150.f, 300.f}, {110.f, 330.f}, {160.f, 130.f}, {-140.f, 90.f},
                                 {-160.f, -120.f}, {130.f, -110.f}, {-80.f, -300.f}, {150.f, -330.f}};
// Counted from the spots, so the layout loop and the content check in WireDefence follow when a
// spot is added. A new spot also needs its own def_flag sprite set and a kingdom in the content.
constexpr int kingdomButtons = static_cast<int>(std::size(kingdomSpots));
// Ten columns by fifteen rows make 150 preview tiles, enough for the tall kingdoms; the small ones
// with ten rows use 100 of them.
constexpr int previewColumns = 10, previewRows = 15;
constexpr float previewTile = 24.f;
// The five reward slots match the five items a level record may list at most, so raise both
// together. teamSlots serves the team picker as well as the hero choice in the match.
constexpr int monsterSlots = 5, rewardSlots = 5, raidSlots = 3, teamSlots = 5;

const Color dimColor = Color::FromBytes(0, 0, 0, 160);
const Color panelColor = Color::FromBytes(34, 32, 52, 235);
const Color frameColor = Color::FromBytes(194, 138, 60);
const Color slotColor = palette::slate;
const Color buttonColor = palette::plum;
const Color goColor = palette::teal;

// The frame number goes straight to the loaded set, so it must exist there. Callers copy the
// sprite into their component.
const Sprite& Frame(const char* set, size_t frame = 0) { return SpriteSets::Load(set)[frame]; }

// White as the image's colour leaves the sprite's own colours unchanged.
Image& Picture(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, const Sprite& sprite) {
    Image& image = UiImage(parent, name, anchor, position, size, Color::White());
    image.sprite = sprite;
    return image;
}

// A square button on a coloured plate showing an icon.
Button& IconButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, float size, const Sprite& icon,
                   Color plate) {
    // The button sits on the plate, with the icon as its child 8 units smaller: a 48 button
    // carries a 40 icon. The Button is returned so that callers can add the click and reach the
    // object.
    SceneObject& object = UiChild(parent, name, anchor, position, {size, size});
    object.AddComponent<Image>().color = plate;
    Picture(object, "Icon", {0.5f, 0.5f}, {0.f, 0.f}, {size - 8.f, size - 8.f}, icon);
    return object.AddComponent<Button>();
}

// A panel framed in gold.
SceneObject& Panel(SceneObject& parent, const char* name, Vec2 position, Vec2 size) {
    // The frame is a sibling made before the panel, so that it lies behind it, and 8 units larger
    // each way, which leaves a 4 unit edge on every side. Hiding the panel alone would leave the
    // frame standing, so callers hide the parent of both.
    UiImage(parent, (std::string(name) + "Frame").c_str(), {0.5f, 0.5f}, position, {size.x + 8.f, size.y + 8.f}, frameColor);
    SceneObject& panel = UiChild(parent, name, {0.5f, 0.5f}, position, size);
    panel.AddComponent<Image>().color = panelColor;
    return panel;
}

// Builds the pieces for every state of a kingdom at once: flag button, star text, present, clouds
// and unlock button. Nothing is hidden here; Def_PartChooser gets a pointer to each piece so that
// it can choose among them. Both buttons carry k, so their handlers know which kingdom was tapped.
void LayOutKingdom(DefenceMenu& menu, SceneObject& map, int k) {
    SceneObject& group = UiChild(map, ("Kingdom" + std::to_string(k)).c_str(), {0.5f, 0.5f}, kingdomSpots[k], {120.f, 120.f});
    auto& part = group.AddComponent<Def_PartChooser>();
    SceneObject& level = UiChild(group, "LevelButton", {0.5f, 0.5f}, {0.f, 10.f}, {64.f, 64.f});
    // One name picks both the sprite set and the animator controller, so kingdom 3 needs
    // def_flag_3 as each of them.
    const std::string flagName = "def_flag_" + std::to_string(k);
    level.AddComponent<Image>().sprite = SpriteSets::Load(flagName)[0];
    part.flag = &level.AddComponent<Animator>(AnimatorController::Load(flagName));
    level.AddComponent<Button>().onClick.Add(&menu, &DefenceMenu::LevelButtonClicked, k, "DefenceMenu::LevelButtonClicked");
    part.levelButton = &level;
    part.levelStarText = &UiLabel(group, "StarText", {0.5f, 0.5f}, {0.f, -50.f}, {110.f, 22.f}, "");
    part.present = &Picture(group, "Present", {0.5f, 0.5f}, {38.f, 34.f}, {32.f, 32.f}, Frame("def_present")).object();
    SceneObject& clouds = UiChild(group, "Clouds", {0.5f, 0.5f}, {0.f, 0.f}, {120.f, 120.f});
    // The clouds stand at x -28, 0 and 28; c % 2 drops the middle one by 14, from y 12 to -2.
    for (int c = 0; c < 3; ++c)
        Picture(clouds, ("Cloud" + std::to_string(c)).c_str(), {0.5f, 0.5f}, {-28.f + 28.f * c, 12.f - 14.f * (c % 2)},
                {72.f, 72.f}, Frame("def_cloud"));
    part.cloudParent = &clouds;
    Button& unlock = IconButton(group, "UnlockButton", {0.5f, 0.5f}, {0.f, 6.f}, 44.f, Frame("def_lock"), buttonColor);
    unlock.onClick.Add(&menu, &DefenceMenu::UnlockLevelButtonClicked, k, "DefenceMenu::UnlockLevelButtonClicked");
    part.unlockButton = &unlock.object();
    part.unlockText = &UiLabel(unlock.object(), "UnlockText", {0.5f, 0.f}, {0.f, -20.f}, {80.f, 20.f}, "");
    // The push order makes defParts[k] belong to kingdom k, which WireDefence relies on when it
    // hands out the quest numbers.
    menu.defParts.push_back(&part);
}

void LayOutWorldMap(DefenceMenu& menu, SceneObject& root) {
    SceneObject& map = Stretched(root, "WorldMapMenu");
    map.AddComponent<Image>().sprite = Frame("def_worldmap");
    menu.worldMapMenu = &map;
    // Must run upwards from 0, because each call appends its kingdom to defParts.
    for (int k = 0; k < kingdomButtons; ++k) LayOutKingdom(menu, map, k);
    IconButton(map, "CloseButton", {0.f, 1.f}, {36.f, -36.f}, 48.f, Frame("def_back"), buttonColor)
        .onClick.Add(&menu, &DefenceMenu::CloseDefenceMenu, "DefenceMenu::CloseDefenceMenu");
}

// Makes a fixed set of slots once and leaves texts empty and pictures white. No level is known
// yet, so the menu keeps pointers to the slots to fill them in later.
void LayOutLevelMenu(DefenceMenu& menu, SceneObject& root) {
    SceneObject& level = Stretched(root, "LevelMenu");
    menu.levelMenu = &level;
    menu.skyDrop = &level.AddComponent<Image>();
    menu.skyDrop->color = Color::FromBytes(65, 166, 246);
    SceneObject& panel = Panel(level, "Panel", {0.f, -10.f}, {480.f, 860.f});
    menu.levelText = &UiLabel(panel, "LevelText", {0.5f, 1.f}, {0.f, -16.f}, {200.f, 32.f}, "", 32);
    SceneObject& preview = UiChild(panel, "Preview", {0.5f, 1.f}, {0.f, -60.f}, {previewTile * previewColumns, previewTile * previewRows});
    preview.AddComponent<Image>().color = slotColor;
    for (int i = 0; i < previewColumns * previewRows; ++i) {
        // Places tiles row by row from the top left corner, with y falling as the row grows. Tile
        // 37 is column 7 of row 3 and lands at 168, -72.
        const Vec2 at{previewTile * static_cast<float>(i % previewColumns), -previewTile * static_cast<float>(i / previewColumns)};
        menu.previewTiles.push_back(&UiImage(preview, ("Tile" + std::to_string(i)).c_str(), {0.f, 1.f}, at,
                                             {previewTile, previewTile}, Color::White()));
    }
    // Side 0 is the left arrow with frame 0 and passes false to CycleButtons, side 1 the right one
    // with frame 1 and passes true. cycleButtons keeps the same order, previous before next.
    for (int side = 0; side < 2; ++side) {
        Button& arrow = IconButton(panel, side ? "NextLevel" : "PreviousLevel", {0.5f, 1.f},
                                   {side ? 180.f : -180.f, -210.f}, 48.f, Frame("def_arrow", static_cast<size_t>(side)), buttonColor);
        arrow.onClick.Add(&menu, &DefenceMenu::CycleButtons, side == 1, "DefenceMenu::CycleButtons");
        menu.cycleButtons.push_back(&arrow.object());
    }
    // Filled before the loop because the stars take their first picture, frame 1, from this list.
    menu.starSprites = {Frame("def_star", 0), Frame("def_star", 1)};
    for (int s = 0; s < 3; ++s)
        menu.stars.push_back(&Picture(panel, ("Star" + std::to_string(s)).c_str(), {0.5f, 1.f}, {-48.f + 48.f * s, -430.f},
                                      {40.f, 40.f}, menu.starSprites[1]));
    // The click passes the slot number, not an enemy number. Only the slot is stored, so its
    // picture and its Count label have to be reached through it; keep the child's name when
    // changing this.
    for (int m = 0; m < monsterSlots; ++m) {
        SceneObject& slot = UiChild(panel, ("Monster" + std::to_string(m)).c_str(), {0.5f, 1.f}, {-160.f + 80.f * m, -480.f}, {56.f, 56.f});
        slot.AddComponent<Image>();
        slot.AddComponent<Button>().onClick.Add(&menu, &DefenceMenu::OnShowMonsterView, m, "DefenceMenu::OnShowMonsterView");
        UiLabel(slot, "Count", {1.f, 0.f}, {-6.f, 6.f}, {30.f, 18.f}, "");
        menu.monsters.push_back(&slot);
    }
    Picture(panel, "GoldIcon", {0.5f, 1.f}, {-70.f, -548.f}, {28.f, 28.f}, Frame("def_coin"));
    menu.goldText = &UiLabel(panel, "GoldText", {0.5f, 1.f}, {20.f, -548.f}, {140.f, 28.f}, "", 24);
    // Plate and picture are siblings at the same x, from -120 to 120 in steps of 60. Only the
    // picture is stored, so the plate stays visible when a reward picture is hidden.
    for (int r = 0; r < rewardSlots; ++r) {
        UiImage(panel, ("RewardPlate" + std::to_string(r)).c_str(), {0.5f, 1.f}, {-120.f + 60.f * r, -590.f}, {48.f, 48.f}, slotColor);
        menu.items.push_back(&UiImage(panel, ("Reward" + std::to_string(r)).c_str(), {0.5f, 1.f}, {-120.f + 60.f * r, -594.f},
                                      {40.f, 40.f}, Color::White()));
    }
    Picture(panel, "EnergyIcon", {0.5f, 1.f}, {-70.f, -650.f}, {28.f, 28.f}, Frame("def_energy"));
    menu.defEnergyText = &UiLabel(panel, "EnergyText", {0.5f, 1.f}, {20.f, -650.f}, {140.f, 28.f}, "", 24);
    Button& raid = IconButton(panel, "RaidButton", {0.5f, 0.f}, {-90.f, 60.f}, 72.f, Frame("def_raid"), buttonColor);
    raid.onClick.Add(&menu, &DefenceMenu::RaidButton, "DefenceMenu::RaidButton");
    menu.raidButton = &raid.object();
    Button& toHeroes = IconButton(panel, "ToHeroButton", {0.5f, 0.f}, {90.f, 60.f}, 72.f, Frame("def_start"), goColor);
    toHeroes.onClick.Add(&menu, &DefenceMenu::ToHeroesButton, "DefenceMenu::ToHeroesButton");
    menu.toHeroButton = &toHeroes.object();
    IconButton(panel, "BackButton", {0.f, 1.f}, {32.f, -32.f}, 44.f, Frame("def_back"), buttonColor)
        .onClick.Add(&menu, &DefenceMenu::CloseLevelMenu, "DefenceMenu::CloseLevelMenu");
    // The level, raid and hero pages are each hidden at the end of their layout, which leaves the
    // world map as the page that shows first.
    level.SetShown(false);
}

// Builds the raid result as a sheet over the level menu, with gold, three item slots and a close
// button. The two confetti objects are shown and hidden apart from the sheet.
void LayOutRaidMenu(DefenceMenu& menu, SceneObject& root) {
    SceneObject& raid = Stretched(root, "RaidMenu");
    raid.AddComponent<Image>().color = dimColor;  // takes the taps meant for the panel below
    menu.raidMenu = &raid;
    SceneObject& panel = Panel(raid, "Panel", {0.f, 40.f}, {380.f, 300.f});
    SceneObject& falling = UiChild(panel, "ConfettiFalling", {0.5f, 1.f}, {0.f, 0.f}, {380.f, 300.f});
    falling.AddComponent<Image>().sprite = Frame("def_confetti_fall");
    // Hidden on its own, so showing the raid menu does not start it; it has to be shown
    // separately.
    falling.SetShown(false);
    menu.confettiFalling = &falling;
    Picture(panel, "GoldIcon", {0.5f, 1.f}, {-60.f, -60.f}, {36.f, 36.f}, Frame("def_coin"));
    menu.raidGoldText = &UiLabel(panel, "RaidGoldText", {0.5f, 1.f}, {30.f, -60.f}, {140.f, 36.f}, "", 32);
    // Slots stand at x -100, 0 and 100. The menu stores the picture, and the Count label hangs
    // below it as a child, so hiding the picture hides the number too.
    for (int r = 0; r < raidSlots; ++r) {
        Image& slot = UiImage(panel, ("RaidItem" + std::to_string(r)).c_str(), {0.5f, 0.5f}, {-100.f + 100.f * r, -20.f},
                              {64.f, 64.f}, Color::White());
        UiLabel(slot.object(), "Count", {1.f, 0.f}, {-8.f, 8.f}, {36.f, 20.f}, "");
        menu.raidItems.push_back(&slot);
    }
    Button& close = IconButton(panel, "RaidCloseButton", {0.5f, 0.f}, {0.f, 40.f}, 56.f, Frame("def_close"), buttonColor);
    close.onClick.Add(&menu, &DefenceMenu::CloseRaidMenu, "DefenceMenu::CloseRaidMenu");
    menu.raidCloseButton = &close.object();
    // A child of the root and not of the raid sheet, so hiding the sheet does not hide it. That is
    // why it needs a SetShown call of its own.
    SceneObject& burst = UiChild(root, "Confetti", {0.5f, 0.5f}, {0.f, 0.f}, {96.f, 96.f});
    burst.AddComponent<Image>().sprite = Frame("def_confetti");
    menu.confetti = &burst.AddComponent<Animator>(AnimatorController::Load("def_confetti"));
    burst.SetShown(false);
    raid.SetShown(false);
}

// Builds the team picker: five avatar slots, a sideways scrolling row of heroes and the start
// button. The row stays empty here, because the number of heroes comes from the save;
// LayOutHeroButtons fills it during WireDefence.
void LayOutHeroChoice(DefenceMenu& menu, SceneObject& root) {
    SceneObject& choice = Stretched(root, "HeroChoiceMenu");
    choice.AddComponent<Image>().color = dimColor;
    menu.heroChoiceMenu = &choice;
    SceneObject& panel = Panel(choice, "Panel", {0.f, 0.f}, {500.f, 480.f});
    menu.hi_powerText = &UiLabel(panel, "PowerText", {0.5f, 1.f}, {0.f, -30.f}, {300.f, 30.f}, "", 24);
    menu.lockImg = Frame("def_lock");
    for (int s = 0; s < teamSlots; ++s) {
        const Vec2 at{-180.f + 90.f * s, -100.f};
        UiImage(panel, ("SlotPlate" + std::to_string(s)).c_str(), {0.5f, 1.f}, at, {76.f, 76.f}, slotColor);
        Image& avatar = UiImage(panel, ("Avatar" + std::to_string(s)).c_str(), {0.5f, 1.f}, at, {68.f, 68.f}, Color::White());
        // Passes the team slot, not the hero's id: tapping the third avatar calls RemoveHeroAvatar
        // with 2.
        avatar.object().AddComponent<Button>().onClick.Add(&menu, &DefenceMenu::RemoveHeroAvatar, s, "DefenceMenu::RemoveHeroAvatar");
        menu.avatarImages.push_back(&avatar);
    }
    SceneObject& view = UiChild(panel, "HeroScroll", {0.5f, 1.f}, {0.f, -200.f}, {470.f, 110.f});
    view.AddComponent<Image>().color = slotColor;
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.horizontal = true;
    scroll.vertical = false;
    SceneObject& list = UiChild(view, "HeroButtonList", {0.f, 0.5f}, {0.f, 0.f}, {470.f, 110.f});
    // With the pivot on the left edge, a list made wider grows to the right and its first hero
    // keeps its place.
    list.GetComponent<UiRect>()->pivot = {0.f, 0.5f};
    scroll.content = list.GetComponent<UiRect>();
    menu.heroScrollRect = &scroll;
    menu.heroButtonList = &list;
    // Copied in frame order, so the place in this list equals the frame number in def_roles.
    menu.defTypeSprites = {Frame("def_roles", 0), Frame("def_roles", 1), Frame("def_roles", 2)};
    Button& start = IconButton(panel, "StartDefButton", {0.5f, 0.f}, {60.f, 30.f}, 72.f, Frame("def_start"), goColor);
    start.onClick.Add(&menu, &DefenceMenu::StartDefence, "DefenceMenu::StartDefence");
    menu.startDefButton = &start.object();
    IconButton(panel, "BackButton", {0.5f, 0.f}, {-60.f, 38.f}, 56.f, Frame("def_back"), buttonColor)
        .onClick.Add(&menu, &DefenceMenu::CloseHeroChoice, "DefenceMenu::CloseHeroChoice");
    LayOutPickerTutorial(menu, panel);
    choice.SetShown(false);
}

// One button per hero in the team picker's row: face, level, role and the picked marker.
void LayOutHeroButtons(DefenceMenu& menu, size_t heroes) {
    // The id is the hero's place in the save's heroActors. It names the object, goes into heroId
    // and into the click, and equals the index in heroButtons, so the loop must start at 0 with an
    // empty list. All buttons start at the same position; they are not spread out here.
    for (size_t id = 0; id < heroes; ++id) {
        SceneObject& object = UiChild(*menu.heroButtonList, ("Hero" + std::to_string(id)).c_str(), {0.f, 0.5f}, {0.f, 0.f}, {84.f, 96.f});
        object.AddComponent<Image>().color = panelColor;
        auto& button = object.AddComponent<Def_HeroChoice>();
        button.heroId = static_cast<int>(id);
        // As large as the button itself and made before the face, so it lies behind face, role and
        // level as a coloured backing.
        button.chosen = &UiImage(object, "Chosen", {0.5f, 0.5f}, {0.f, 0.f}, {84.f, 96.f}, frameColor).object();
        button.chosen->SetShown(false);
        button.face = &UiImage(object, "Face", {0.5f, 1.f}, {0.f, -6.f}, {60.f, 60.f}, Color::White());
        button.defTypeImage = &UiImage(object, "Role", {1.f, 1.f}, {-12.f, -12.f}, {22.f, 22.f}, Color::White());
        button.levelText = &UiLabel(object, "LevelText", {0.5f, 0.f}, {0.f, 6.f}, {80.f, 20.f}, "");
        object.AddComponent<Button>().onClick.Add(&menu, &DefenceMenu::HeroButtons, static_cast<int>(id), "DefenceMenu::HeroButtons");
        menu.heroButtons.push_back(&button);
    }
}

// --- The match ---

constexpr int heartSlots = 8, damageTexts = 10, rewardSlotsWon = 3;

// The strip over the grid: the castle's hearts, the coins, the waves left and the pause button.
void LayOutMatchBar(DefenceMap& map, SceneObject& window) {
    SceneObject& bar = UiChild(window, "TopBar", {0.5f, 1.f}, {0.f, -34.f}, {540.f, 68.f});
    bar.AddComponent<Image>().color = panelColor;
    // The whole bar is the target, so hearts, coins and wave count move together with it.
    map.shakeTarget = bar.GetComponent<UiRect>();
    // Eight hearts from x 14 to 196, 26 apart. Each Heart is a child of its plate: hiding the
    // heart leaves the plate with frame 1 in view, hiding the plate removes both. heartPlates and
    // healthImages share the index h.
    for (int h = 0; h < heartSlots; ++h) {
        const Vec2 at{14.f + 26.f * static_cast<float>(h), 14.f};
        Image& plate = Picture(bar, ("HeartSlot" + std::to_string(h)).c_str(), {0.f, 0.5f}, at, {24.f, 21.f},
                               Frame("defm_heart", 1));
        map.heartPlates.push_back(&plate.object());
        map.healthImages.push_back(&Picture(plate.object(), "Heart", {0.5f, 0.5f}, {0.f, 0.f}, {24.f, 21.f},
                                            Frame("defm_heart")).object());
    }
    Picture(bar, "CoinIcon", {0.f, 0.5f}, {24.f, -16.f}, {24.f, 24.f}, Frame("def_coin"));
    map.defCoinText = &UiLabel(bar, "CoinText", {0.f, 0.5f}, {90.f, -16.f}, {90.f, 26.f}, "", 22);
    Picture(bar, "WaveIcon", {0.f, 0.5f}, {160.f, -16.f}, {24.f, 24.f}, Frame("defm_wave"));
    map.waveText = &UiLabel(bar, "WaveText", {0.f, 0.5f}, {210.f, -16.f}, {60.f, 26.f}, "", 22);
    IconButton(bar, "PauseButton", {1.f, 0.5f}, {-36.f, 0.f}, 52.f, Frame("defm_pause"), buttonColor)
        .onClick.Add(&map, &DefenceMap::OpenPauseMenu, "DefenceMap::OpenPauseMenu");
}

// The dim sheet is the menu's root, so one SetShown covers sheet, frame, panel and both buttons.
void LayOutPauseMenu(DefenceMap& map, SceneObject& window) {
    SceneObject& pause = Stretched(window, "PauseMenu");
    pause.AddComponent<Image>().color = dimColor;
    SceneObject& panel = Panel(pause, "Panel", {0.f, 0.f}, {300.f, 140.f});
    IconButton(panel, "ResumeButton", {0.5f, 0.5f}, {-70.f, 0.f}, 80.f, Frame("defm_play"), goColor)
        .onClick.Add(&map, &DefenceMap::OnLeavePauseMenu, "DefenceMap::OnLeavePauseMenu");
    IconButton(panel, "LeaveButton", {0.5f, 0.5f}, {70.f, 0.f}, 80.f, Frame("defm_home"), buttonColor)
        .onClick.Add(&map, &DefenceMap::CloseToCastle, "DefenceMap::CloseToCastle");
    map.pauseMenu = &pause;
    pause.SetShown(false);
}

// Builds the pieces for a win and for a loss together, and Def_BattleOver holds pointers to both
// sets. The returned reference belongs to the scene; LayOutMatch stores its address in the map.
Def_BattleOver& LayOutResults(DefenceMap& map, SceneObject& window) {
    SceneObject& screen = Stretched(window, "BattleOverMenu");
    auto& over = screen.AddComponent<Def_BattleOver>();
    over.defMap = &map;
    over.fader = &screen.AddComponent<Image>();
    over.fader->color = {0.f, 0.f, 0.f, 0.6f};
    SceneObject& panel = Panel(screen, "Panel", {0.f, 40.f}, {400.f, 500.f});
    over.winSwords = &Picture(panel, "WinSwords", {0.5f, 1.f}, {0.f, -80.f}, {128.f, 128.f}, Frame("defm_swords")).object();
    // The holder fixes the place and the sword sits at 0, 0 inside it, so the sword can be moved
    // or turned without losing the spot to come back to.
    SceneObject& drop = UiChild(panel, "LoseHolder", {0.5f, 1.f}, {0.f, -80.f}, {128.f, 128.f});
    over.loseSword = &Picture(drop, "LoseSword", {0.5f, 0.5f}, {0.f, 0.f}, {96.f, 96.f}, Frame("defm_sword")).object();
    // The stars stand at x -64, 0 and 64, with the middle one 10 units lower than its neighbours.
    for (int s = 0; s < 3; ++s)
        over.stars.push_back(&Picture(panel, ("Star" + std::to_string(s)).c_str(), {0.5f, 1.f},
                                      {-64.f + 64.f * static_cast<float>(s), s == 1 ? -180.f : -170.f}, {56.f, 56.f},
                                      Frame("def_star")).object());
    Picture(panel, "GoldIcon", {0.5f, 1.f}, {-40.f, -240.f}, {32.f, 32.f}, Frame("def_coin"));
    over.goldText = &UiLabel(panel, "GoldText", {0.5f, 1.f}, {30.f, -240.f}, {100.f, 32.f}, "", 28);
    SceneObject& rewards = UiChild(panel, "Items", {0.5f, 1.f}, {0.f, -310.f}, {300.f, 70.f});
    for (int r = 0; r < rewardSlotsWon; ++r) {
        const Vec2 at{-90.f + 90.f * static_cast<float>(r), 0.f};
        UiImage(rewards, ("Plate" + std::to_string(r)).c_str(), {0.5f, 0.5f}, at, {64.f, 64.f}, slotColor);
        over.items.push_back(&UiImage(rewards, ("Item" + std::to_string(r)).c_str(), {0.5f, 0.5f}, at, {56.f, 56.f},
                                      Color::White()));
    }
    over.itemParent = &rewards;
    // Has the same place and size as the Items row, so only one of the two should be shown at a
    // time.
    SceneObject& fail = UiChild(panel, "Fail", {0.5f, 1.f}, {0.f, -310.f}, {300.f, 70.f});
    fail.AddComponent<Image>().color = Color::FromBytes(177, 62, 83);
    Picture(fail, "BrokenHeart", {0.5f, 0.5f}, {0.f, 0.f}, {48.f, 42.f}, Frame("defm_heart", 1));
    over.failParent = &fail;
    SceneObject& sparks = UiChild(panel, "Sparks", {0.5f, 1.f}, {0.f, -80.f}, {160.f, 160.f});
    over.sparks = &sparks;
    IconButton(panel, "LeaveButton", {0.5f, 0.f}, {0.f, 40.f}, 56.f, Frame("defm_home"), goColor)
        .onClick.Add(&map, &DefenceMap::CloseToCastle, "DefenceMap::CloseToCastle");
    screen.SetShown(false);
    return over;
}

// A world sprite template that stands on a tile.
std::shared_ptr<SceneObject> WorldTemplate(const char* name, const char* sprite, int order) {
    // The template gets no parent, so the returned pointer has to be kept by the caller, here in
    // map.vfx. The movement controller is part of the template so that its copies can be put on
    // tiles.
    auto prefab = SceneObject::Create(name);
    auto& look = prefab->AddComponent<SpriteRenderer>();
    look.sprite = Frame(sprite);
    look.sortingOrder = order;
    prefab->AddComponent<MapMovementController>();
    return prefab;
}

// The aim of a skill: the box's own picture and circle, a mark at the finger for shots and the shape in front of
// the hero; the circle and the shape mark what they touch. Drawn over the figures and the fader.
constexpr Vec3 faderCentre{72.f, -112.f, 0.f};
constexpr float faderTiles = 40.f;  // the dim sheet reaches past every grid and screen

// Sorting orders in this file form one ladder: castle and range box 1, hero effects 4, sparkles
// and fader 5, aim, skill areas and shots 6, finger mark and whole-map effect 7. Keep the aim
// above the fader's 5, or the dim sheet would cover it.
std::shared_ptr<SceneObject> MakeSkillBox() {
    auto box = WorldTemplate("SkillBox", "defm_aim", 6);
    auto& aim = box->AddComponent<SkillCircle>();
    aim.mainSprite = box->GetComponent<SpriteRenderer>();
    // Place 0 holds the normal aim and place 1 the one for shots, so the order matters to whoever
    // picks by index.
    aim.skillTypeImages = {Frame("defm_aim"), Frame("defm_aimshot")};
    auto& circle = box->AddComponent<CircleCollider2D>(8.f);
    // Off from the start, so the box touches nothing until its circle is switched on for an aim.
    circle.SetEnabled(false);
    aim.circleArea = &circle;
    aim.circleCollide = &box->AddComponent<SkillCollide>();
    // Finger mark and shape are children, so they follow the box when it moves, yet each is hidden
    // by itself and can be shown without the other.
    SceneObject& finger = box->CreateChild("ShootSprite");
    auto& mark = finger.AddComponent<SpriteRenderer>();
    mark.sprite = Frame("defm_aimfinger");
    mark.sortingOrder = 7;
    finger.SetShown(false);
    aim.shootSprite = &finger;
    SceneObject& shape = box->CreateChild("ShapeSprite");
    auto& front = shape.AddComponent<SpriteRenderer>();
    front.sprite = Frame("defm_aimfront");
    // Takes the colour from the SkillCircle just made, so the shape starts in the same red that
    // component defines.
    front.color = aim.redAlpha;
    front.sortingOrder = 6;
    // In front of the hero, where a front area lands, and as wide as it.
    shape.SetLocalPosition({0.f, 8.f, 0.f});
    shape.AddComponent<CircleCollider2D>(6.f);
    shape.AddComponent<SkillCollide>();
    shape.SetShown(false);
    aim.shapeSprite = &shape;
    return box;
}

// The bar at the top of the screen that cancels an aim released over it: red, yellow while the finger is there.
void LayOutSkillStopper(DefenceMap& map, SceneObject& window) {
    SceneObject& stopper = UiChild(window, "SkillStopper", {0.5f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
    UiRect& rect = *stopper.GetComponent<UiRect>();
    // The anchors span the full width and the top 12 percent of the window, from 0.88 to 1. With
    // sizeDelta at zero the bar is exactly that span on any screen; on a height of 960 it is about
    // 115 units.
    rect.anchorMin = {0.f, 0.88f};
    rect.anchorMax = {1.f, 1.f};
    rect.sizeDelta = {0.f, 0.f};
    rect.SetAnchoredPosition({0.f, 0.f});
    Image& tint = UiImage(stopper, "Tint", {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}, Color{1.f, 0.f, 0.f, 1.f});
    tint.object().GetComponent<UiRect>()->Stretch();
    tint.color.a = 0.55f;
    Picture(stopper, "Cancel", {0.5f, 0.5f}, {0.f, 0.f}, {64.f, 64.f}, Frame("defm_cancel"));
    map.skillStopper = &stopper;
    stopper.SetShown(false);
}

// The effects over a placed hero, hidden until the match shows them; the fainted, poisoned and skill-ready ones
// loop, the slash plays the frames of the hit once.
std::shared_ptr<SceneObject> MakeTowerEffects() {
    struct Effect {
        const char* name;
        const char* sprite;
        Vec3 at;
    };
    // Without a parent, as this is a template too; the map keeps it in towerEffects. The four
    // effects are its children and differ only in name, sprite set and offset until the slash is
    // adjusted at the end.
    auto effects = SceneObject::Create("TowerEffects");
    for (auto [name, sprite, at] : {Effect{"TakeDmgAnim", "defm_slash", {0.f, 0.f, 0.f}},
                                    Effect{"DizzyAnim", "defm_dizzy", {0.f, 14.f, 0.f}},
                                    Effect{"PoisonAnim", "defm_poison", {0.f, 0.f, 0.f}},
                                    Effect{"MagicReadyAnim", "defm_ready", {8.f, 6.f, 0.f}}}) {
        SceneObject& effect = effects->CreateChild(name);
        effect.SetLocalPosition(at);
        auto& look = effect.AddComponent<SpriteRenderer>();
        look.sprite = Frame(sprite);
        look.sortingOrder = 4;
        // The animation runs through the same set that gave the first picture, so look and
        // animation start on the same frame.
        effect.AddComponent<PlayAnim_SpriteRend>().anims = SpriteSets::Load(sprite).frames;
        effect.SetShown(false);
    }
    // Found by name after the loop has made it, so this text must match the table's first entry;
    // the result is used without a check. The other three effects keep the component's default
    // speed and end behaviour.
    auto& slash = *effects->FindChild("TakeDmgAnim")->GetComponent<PlayAnim_SpriteRend>();
    slash.animSpeed = 0.08f;
    slash.deactivateOnEnd = true;
    return effects;
}

// The copy templates of a match: hero-slot buttons, damage texts, effects, the range box and the castle marker.
void MakeMatchTemplates(DefenceMap& map) {
    map.defTilePrefab = SceneObject::Create("Slot");
    SceneObject& slot = *map.defTilePrefab;
    UiRect& rect = slot.AddComponent<UiRect>();
    // Anchored to the top left, like the pivot of the DefButtons parent set in LayOutMatch, so a
    // slot's position counts from that corner.
    rect.SetAnchors({0.f, 1.f});
    rect.SetSize({54.f, 54.f});
    slot.AddComponent<Image>().sprite = Frame("defm_slot");
    auto& tile = slot.AddComponent<DefenceTile>();
    slot.AddComponent<Button>().onClick.Add(&tile, &DefenceTile::TileClicked, "DefenceTile::TileClicked");

    map.dmgTxtPrefab = SceneObject::Create("DamageText");
    UiRect& textRect = map.dmgTxtPrefab->AddComponent<UiRect>();
    textRect.SetSize({120.f, 32.f});
    Text& text = map.dmgTxtPrefab->AddComponent<Text>("", DamageText::normalSize);
    text.alignment = TextAnchor::MiddleCenter;
    map.dmgTxtPrefab->AddComponent<DamageText>().text = &text;
    // Hidden before LayOutMatch makes its ten copies, so that no empty text shows at the start of
    // a match.
    map.dmgTxtPrefab->SetShown(false);

    auto castle = WorldTemplate("Castle", "defm_castle", 1);
    // The places are fixed: 0 placement, 1 upgrade, 2 range box, 3 skill box, 4 fader, 5 castle.
    // All six are made as null first, so they can be filled in any order.
    map.vfx.assign(6, nullptr);
    map.vfx[5] = castle;
    // Placement and upgrade look the same, but each place gets an object of its own, so one can be
    // changed without the other.
    for (int v : {0, 1}) map.vfx[static_cast<size_t>(v)] = WorldTemplate(v == 0 ? "Placement" : "Upgrade", "defm_sparkle", 5);
    map.vfx[2] = WorldTemplate("RangeBox", "defm_range", 1);
    map.vfx[2]->GetComponent<SpriteRenderer>()->color = Color{1.f, 1.f, 1.f, 0.7f};
    map.vfx[3] = MakeSkillBox();
    map.vfx[4] = WorldTemplate("SkillFader", "defm_fader", 5);
    map.vfx[4]->SetLocalPosition(faderCentre);
    map.vfx[4]->SetLocalScale({faderTiles, faderTiles, 1.f});
    map.vfx[4]->GetComponent<SpriteRenderer>()->color = Color{0.f, 0.f, 0.f, 0.45f};
    // The place is the kind of skill: 0 a shot, 1 an area in front of the hero, 2 an area at the
    // finger, 3 the whole map. The lines below fill them out of order, so check the index when
    // adding a kind.
    map.skillTypes.assign(4, nullptr);
    // Both area kinds are built alike and differ in name and reach: the front area has a radius of
    // 12, the finger area one of 10.
    for (size_t kind : {size_t{1}, size_t{2}}) {
        auto area = SceneObject::Create(kind == 1 ? "FrontArea" : "FingerArea");
        auto& look = area->AddComponent<SpriteRenderer>();
        look.sprite = Frame("defm_boom", 2);
        look.sortingOrder = 6;
        area->AddComponent<CircleCollider2D>(kind == 1 ? 12.f : 10.f);
        area->AddComponent<Aoe_DefSkill>();
        area->AddComponent<PlayAnim_SpriteRend>();
        map.skillTypes[kind] = area;
    }
    // The whole-map skill's effect on each figure it reaches: the skill's pictures, then gone.
    auto effect = SceneObject::Create("WholeMapEffect");
    effect->AddComponent<SpriteRenderer>().sortingOrder = 7;
    effect->SetShown(false);
    map.skillTypes[3] = effect;
    auto shot = SceneObject::Create("SkillShot");
    auto& shotLook = shot->AddComponent<SpriteRenderer>();
    shotLook.sprite = Frame("defm_orb");
    shotLook.sortingOrder = 6;
    shot->AddComponent<CircleCollider2D>(4.f);
    auto& skillShot = shot->AddComponent<Shoot_DefSkill>();
    // The burst is a hidden child that travels with the shot. Its circle has a radius of 8 against
    // the shot's 4, so the explosion reaches further than the orb itself.
    SceneObject& burst = shot->CreateChild("Explosion");
    burst.AddComponent<SpriteRenderer>().sprite = Frame("defm_boom");
    burst.GetComponent<SpriteRenderer>()->sortingOrder = 6;
    burst.AddComponent<CircleCollider2D>(8.f);
    skillShot.explosion = &burst.AddComponent<Def_Explode>();
    burst.SetShown(false);
    map.skillTypes[0] = shot;
    map.towerEffects = MakeTowerEffects();
}

// The hero choice: one button per hero of the team, with its face and price.
void LayOutHeroChoiceMenu(DefenceMap& map, SceneObject& window) {
    // Sits at the lower edge of the window, where the upgrade menu has its group too. All five
    // choices are made whatever the size of the team, at x 56 to 440 in steps of 96.
    SceneObject& panel = UiChild(window, "HeroChoiceMenu", {0.5f, 0.f}, {0.f, 150.f}, {520.f, 130.f});
    panel.AddComponent<Image>().color = panelColor;
    for (int s = 0; s < teamSlots; ++s) {
        SceneObject& object = UiChild(panel, ("Choice" + std::to_string(s)).c_str(), {0.f, 0.5f},
                                      {56.f + 96.f * static_cast<float>(s), 0.f}, {88.f, 112.f});
        object.AddComponent<Image>().color = slotColor;
        // The same component as in the team picker, but heroId is not set here, since the team is
        // not known when the window is laid out.
        auto& choice = object.AddComponent<Def_HeroChoice>();
        choice.face = &UiImage(object, "Face", {0.5f, 1.f}, {0.f, -8.f}, {60.f, 60.f}, Color::White());
        choice.levelText = &UiLabel(object, "LevelText", {0.5f, 0.f}, {0.f, 30.f}, {84.f, 18.f}, "", 14);
        Picture(object, "Coin", {0.f, 0.f}, {16.f, 12.f}, {16.f, 16.f}, Frame("def_coin"));
        choice.costText = &UiLabel(object, "Cost", {0.5f, 0.f}, {8.f, 12.f}, {60.f, 18.f}, "", 16);
        // An object of 1 by 1 without a picture: it gives the component's chosen pointer something
        // to show and hide, with nothing to see in this menu.
        choice.chosen = &UiChild(object, "Chosen", {0.5f, 0.5f}, {0.f, 0.f}, {1.f, 1.f});
        choice.chosen->SetShown(false);
        // The click goes to the choice itself and not to the map, so it needs no slot number.
        object.AddComponent<Button>().onClick.Add(&choice, &Def_HeroChoice::HeroChosen, "Def_HeroChoice::HeroChosen");
        map.heroChoiceButtons.push_back(&choice);
    }
    IconButton(panel, "CloseButton", {1.f, 1.f}, {-18.f, -18.f}, 32.f, Frame("def_close"), buttonColor)
        .onClick.Add(&map, &DefenceMap::CloseHeroChoiceMenu, "DefenceMap::CloseHeroChoiceMenu");
    map.heroChoiceMenu = &panel;
    panel.SetShown(false);
}

// The upgrade menu of a placed hero: its face, the price, the upgrade, rest and close buttons.
void LayOutUpgradeMenu(DefenceMap& map, SceneObject& window) {
    // The stretched root has no image of its own; only the group below it is drawn, so the map
    // stays undimmed while the menu is open.
    SceneObject& menu = Stretched(window, "UpgradeMenu");
    SceneObject& group = UiChild(menu, "Images", {0.5f, 0.f}, {0.f, 150.f}, {250.f, 120.f});
    group.AddComponent<Image>().color = panelColor;
    map.upImageParent = &group;
    // Two places for the group, left and right of the centre at the height it is built at, so it
    // can stand on either side.
    map.upMenuSpots = {{-130.f, 150.f}, {130.f, 150.f}};
    map.shakeRect = group.GetComponent<UiRect>();
    map.upMenuAvatar = &UiImage(group, "Avatar", {0.f, 0.5f}, {40.f, 10.f}, {56.f, 56.f}, Color::White());
    Picture(group, "Coin", {0.f, 0.f}, {18.f, 18.f}, {18.f, 18.f}, Frame("def_coin"));
    map.upMenuUpCostText = &UiLabel(group, "Cost", {0.f, 0.f}, {60.f, 18.f}, {60.f, 20.f}, "", 18);
    IconButton(group, "UpgradeButton", {0.f, 0.5f}, {120.f, 0.f}, 56.f, Frame("def_arrow", 1), goColor)
        .onClick.Add(&map, &DefenceMap::OnUpgradeHeroButton, "DefenceMap::OnUpgradeHeroButton");
    Button& idle = IconButton(group, "IdleButton", {0.f, 0.5f}, {184.f, 0.f}, 56.f, Frame("defm_play"), buttonColor);
    idle.onClick.Add(&map, &DefenceMap::IdleButton, "DefenceMap::IdleButton");
    map.meleeIdleButton = &idle.object();
    // Place 0 is the attacking picture, place 1 the resting one. Both lie on the same spot of the
    // button and neither is hidden here, so the map has to choose one.
    map.idleImages = {&Picture(idle.object(), "Attacking", {0.5f, 0.5f}, {0.f, 0.f}, {40.f, 40.f}, Frame("defm_swords")).object(),
                      &Picture(idle.object(), "Resting", {0.5f, 0.5f}, {0.f, 0.f}, {40.f, 40.f}, Frame("defm_heart")).object()};
    IconButton(group, "SkillButton", {1.f, 0.f}, {-14.f, 14.f}, 28.f, Frame("defm_aim", 1), buttonColor)
        .onClick.Add(&map, &DefenceMap::OnSkillChange, "DefenceMap::OnSkillChange");
    // The selected skill's picture above the group, the other skill's smaller beside it.
    map.currSkillTypeImage = &UiImage(group, "SkillImage", {0.f, 1.f}, {40.f, 22.f}, {40.f, 40.f}, Color::White());
    map.secondSkillTypeImage = &UiImage(group, "SecondSkillImage", {0.f, 1.f}, {80.f, 16.f}, {28.f, 28.f}, Color::White());
    // Only the two pictures are hidden; the SkillButton beside them stays as built.
    map.currSkillTypeImage->object().SetShown(false);
    map.secondSkillTypeImage->object().SetShown(false);
    IconButton(group, "CloseButton", {1.f, 1.f}, {-14.f, -14.f}, 28.f, Frame("def_close"), buttonColor)
        .onClick.Add(&map, &DefenceMap::CloseUpgradeHeroMenu, "DefenceMap::CloseUpgradeHeroMenu");
    map.upgradeMenu = &menu;
    menu.SetShown(false);
}

// Lays out the match window and gives the map its parents. mapContainer and skillParent are
// top-level objects outside the window, so hiding the window does not hide what is put below them.
void LayOutMatch(SceneAssembly& scene, DefenceMap& map, SceneObject& window) {
    map.mapContainer = &scene.TopLevel("DefenceMapContainer");
    map.mainCanvas = window.GetComponent<UiRect>();
    SceneObject& slots = UiChild(window, "DefButtons", {0.f, 1.f}, {0.f, 0.f}, {540.f, 960.f});
    // The pivot in the top left corner makes that corner the origin for the hero slots, matching
    // the anchors of the slot template.
    slots.GetComponent<UiRect>()->pivot = {0.f, 1.f};
    map.defButtonParent = &slots;
    map.skillParent = &scene.TopLevel("DefenceSkills");
    LayOutMatchBar(map, window);
    Button& start = IconButton(window, "StartButton", {0.5f, 0.f}, {0.f, 90.f}, 96.f, Frame("def_start"), goColor);
    start.onClick.Add(&map, &DefenceMap::OnStartMatchButton, "DefenceMap::OnStartMatchButton");
    map.startButton = &start.object();
    Button& scroll = IconButton(window, "MapMoveButton", {1.f, 0.f}, {-50.f, 90.f}, 56.f, Frame("def_arrow"), buttonColor);
    scroll.onClick.Add(&map, &DefenceMap::MoveMapButton, "DefenceMap::MoveMapButton");
    map.mapMoveButton = &scroll.object();
    scroll.object().SetShown(false);
    SceneObject& texts = Stretched(window, "DamageTexts");
    map.dmgTxtParent = &texts;
    // Has to come before the loop, which copies dmgTxtPrefab.
    MakeMatchTemplates(map);
    for (int t = 0; t < damageTexts; ++t)
        map.dmgTxts.push_back(Instantiate(*map.dmgTxtPrefab, &texts)->GetComponent<DamageText>());
    // Made after the bar, the buttons and the damage texts, so the popups lie over them. Among
    // themselves the order is also from back to front, with the results on top.
    LayOutHeroChoiceMenu(map, window);
    LayOutUpgradeMenu(map, window);
    LayOutSkillStopper(map, window);
    LayOutPauseMenu(map, window);
    LayOutMatchTutorial(map, window);
    map.battleOverMenu = &LayOutResults(map, window);
}
}  // namespace

// Puts the map on a window of its own and the menu below the castle window. The returned struct
// only points at components the scene owns. Texts stay empty and the hero row has no buttons until
// WireDefence has run.
DefenceScene LayOutDefenceWindow(SceneAssembly& scene, SceneObject& castleWindow) {
    SceneObject& window = scene.AddWindow<DefenceWindow>(Windows::DefenceWindow).object();
    DefenceScene defence;
    defence.map = &window.AddComponent<DefenceMap>();
    LayOutMatch(scene, *defence.map, window);
    SceneObject& root = Menu(castleWindow, "DefenceMenu");
    root.AddComponent<UiRect>().Stretch();
    defence.menu = &root.AddComponent<DefenceMenu>();
    LayOutWorldMap(*defence.menu, root);
    LayOutLevelMenu(*defence.menu, root);
    LayOutRaidMenu(*defence.menu, root);
    LayOutHeroChoice(*defence.menu, root);
    return defence;
}

// Joins menu and map to each other, the save, the castle window and the daily quests, then hands
// over the kingdoms. Call it once: the hero buttons and the slash frame names are appended, so a
// second call would double them.
void WireDefence(const DefenceScene& defence, const DefenceRecords* content, SaveLoad& sl, CastleWindow& castle,
                 DailyQuestMenu* dailyQuests) {
    DefenceMenu& menu = *defence.menu;
    menu.sl = &sl;
    menu.cw = &castle;
    menu.dm = defence.map;
    menu.dqm = dailyQuests;
    // Waits until here because the save tells how many heroes there are; heroActors must be loaded
    // by now.
    LayOutHeroButtons(menu, sl.heroActors.size());
    DefenceMap& map = *defence.map;
    map.sl = &sl;
    map.defMenu = &menu;
    map.dqm = dailyQuests;
    map.helper = sl.helper;
    for (const Sprite& frame : SpriteSets::Load("defm_slash").frames) sl.helper->dmgAnim.slashAnim.push_back(frame.name);
    // The camera parts are joined only when the save has its sm; without it the map keeps the
    // camera it had.
    if (sl.sm) {
        map.mainCam = sl.sm->mainCam;
        if (auto* window = map.object().GetComponent<DefenceWindow>()) window->cameraFollow = Ref<Component>(sl.sm->cameraFollow.get());
    }
    if (Helpers* helper = sl.helper.get(); helper && helper->bw) map.ba = helper->bw->ba;
    // Without content the links above still stand, but the map gets no kingdoms and currMap is not
    // set here.
    if (!content) return;
    // The loop below indexes defParts and unlockQuestNums with the same k, so a shorter list would
    // be read past its end. Counting the kingdoms is enough, since Read adds one quest number with
    // each kingdom.
    if (static_cast<int>(content->kingdoms.size()) != kingdomButtons)
        throw RecordError(std::string(DefenceRecords::fileName) + ": the world map has " + std::to_string(kingdomButtons) +
                          " kingdom spots for " + std::to_string(content->kingdoms.size()) + " kingdoms");
    // The map receives its own copy of the kingdoms, but the enemy templates in the waves are
    // shared pointers, so the copy still uses the same templates as content.
    defence.map->defenceMaps = content->kingdoms;
    for (int k = 0; k < kingdomButtons; ++k) menu.defParts[static_cast<size_t>(k)]->unlockQuestNum = content->unlockQuestNums[static_cast<size_t>(k)];
    // Points into the map's list, so it is taken after the assignment, which may move the
    // elements. Replacing or growing that list later would leave it dangling.
    menu.currMap = &defence.map->defenceMaps[0];
}
