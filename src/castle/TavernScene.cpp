/*
 * Builds the tavern page in code and hands TavernMenu references to the parts it later fills,
 * shows or hides. LayOutTavern is the entry: it lays the roster first, then the item list and the
 * pop-ups, and this order matters because later siblings lie over earlier ones. Buttons are wired
 * to TavernMenu methods as they are made, so the layout holds no game logic. Many texts start in
 * the current language and are also bound to it, while values such as names, levels and prices
 * start blank or at 0 for the menu to fill.
 */
#include <string>

#include "castle/CastleLayout.h"
#include "castle/CastleMenusScene.h"
#include "castle/MenuPanel.h"
#include "castle/TavernMenu.h"
#include "core/Helpers.h"
#include "core/Palette.h"
#include "core/PlayAnim.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

using namespace castle_layout;

namespace {
constexpr Color barBack = palette::abyss;
constexpr Color magicBlue = Color::FromBytes(0x00, 0x99, 0xdb);
constexpr Color expGold = palette::amber;
constexpr Color rowColor = Color::FromBytes(0x5a, 0x3a, 0x2c);
constexpr Color woodColor = Color::FromBytes(0x73, 0x3e, 0x39);
constexpr Color frameColor = Color::FromBytes(0xc2, 0x85, 0x69);
constexpr Color popUpColor = palette::deepSea;
// Slightly smaller than the row step of 78 by 122 set in LayOutRoster, which leaves gaps of 2
// across and 4 down between neighbours.
constexpr Vec2 rowSize{76.f, 118.f};

// A frame number past the end gives an empty sprite instead of reading outside the set.
Sprite Frame(const char* set, size_t frame = 0) {
    const auto frames = SpriteSets::Load(set).frames;
    return frame < frames.size() ? frames[frame] : Sprite{};
}

// Reuses the panel's MenuPanel if it has one, so a second closing button would not add another.
// The item list closes this way, while the other pop-ups here go through TavernMenu's own methods.
void Closes(Button& button, SceneObject& panel) {
    MenuPanel* closer = panel.GetComponent<MenuPanel>();
    button.onClick.Add(closer ? closer : &panel.AddComponent<MenuPanel>(), &MenuPanel::Close, "MenuPanel::Close");
}

// A pop-up panel of the tavern, framed so it stands out from the roster below it.
SceneObject& PopUp(SceneObject& parent, const char* name, Vec2 position, Vec2 size) {
    SceneObject& panel = Panel(parent, name, position, size);
    panel.GetComponent<Image>()->color = frameColor;
    // The inner picture is 8 smaller each way and centred, so a border 4 wide shows around it: a
    // 360 by 300 panel gets a 352 by 292 inside. It does not block the pointer, which leaves that
    // to the panel behind.
    UiImage(panel, "Inside", {0.5f, 0.5f}, {}, {size.x - 8.f, size.y - 8.f}, popUpColor).blocksPointer = false;
    return panel;
}

Button& CloseX(SceneObject& panel, Vec2 position) { return TextButton(panel, "CloseButton", position, {40.f, 32.f}, "X"); }

// The three stars of a row or of the panel, hidden until earned.
void Stars(SceneObject& parent, std::array<Ref<Image>, 3>& stars, Vec2 centre, float size) {
    // Star 1 sits on the centre and the others one size plus 2 to either side: for size 12 the
    // offsets are -14, 0 and 14. The index matters, because the menu lights the stars below
    // heroStars.
    for (size_t k = 0; k < stars.size(); ++k) {
        Image& star = PictureAt(parent, "Star" + std::to_string(k),
                                {centre.x + (static_cast<float>(k) - 1.f) * (size + 2.f), centre.y}, {size, size},
                                "fx_star");
        star.blocksPointer = false;
        star.object().SetShown(false);
        stars[k] = &star;
    }
}

// One hero's row: face, level badge, mode icon, stars, tokens and three bars; a tap opens its menu.
void LayOutRow(TavernMenu& tavern, SaveLoad& sl, Language& language, int heroId) {
    // Hero 0 starts among the owned heroes and the rest among the locked ones. Both lists must
    // already exist, since they are dereferenced without a test.
    SceneObject& list = heroId == 0 ? *tavern.unlockedList : *tavern.lockedList;
    UiRect& rect = PlaceChild(list, "Hero" + std::to_string(heroId), {0.f, 1.f}, {}, rowSize);
    // With anchor and pivot both at the upper left, a row's position is its corner measured from
    // the list's corner. All rows start there, one on top of another, until they are given places.
    rect.pivot = {0.f, 1.f};
    SceneObject& row = rect.object();
    row.AddComponent<Image>().color = rowColor;
    auto& hero = row.AddComponent<TavernHero>();
    hero.sl = &sl;
    hero.heroID = heroId;
    hero.modes = {Sprite{}, Frame("badge_9"), Frame("badge_15"), Frame("castle_ship")};
    // The face at three times its pixels, below the level badge.
    hero.face = &PictureAt(row, "Face", {-4.f, 18.f}, {48.f, 48.f}, {});
    // The pictures laid on the row let the pointer through, so a tap on the face or badge still
    // reaches the button on the row itself.
    hero.face->blocksPointer = false;
    // The experience bars are taller than wide and are the ones made with the final true. Health
    // and magic bars lie flat and leave it out.
    hero.expBar = &UiBar(row, "ExpBar", {32.f, 18.f}, {5.f, 48.f}, barBack, expGold, true);
    Image& badge = UiImage(row, "LevelBack", {0.5f, 0.5f}, {-14.f, 51.f}, {46.f, 14.f}, Helpers::phyColor);
    badge.blocksPointer = false;
    hero.levelBack = &badge;
    // Title and number are children of the badge, so their positions are measured from its centre
    // and they move along with it.
    hero.levelTitleText = &Label(badge.object(), "Title", {-10.f, 0.f}, {24.f, 14.f}, CurrentText(Language::levelAbbr), 12);
    language.BindCommon(*hero.levelTitleText, Language::levelAbbr);
    hero.level = &Label(badge.object(), "Level", {12.f, 0.f}, {20.f, 14.f}, "", 12);
    hero.currModeImage = &PictureAt(row, "Mode", {24.f, 48.f}, {22.f, 22.f}, {});
    hero.currModeImage->blocksPointer = false;
    hero.currModeImage->object().SetShown(false);
    hero.readyLevelImage = &PictureAt(row, "Ready", {24.f, 0.f}, {20.f, 20.f}, "battle_levelup");
    hero.readyLevelImage->blocksPointer = false;
    hero.readyLevelImage->object().SetShown(false);
    Stars(row, hero.stars, {-4.f, -14.f}, 12.f);
    hero.tokens = &Label(row, "Tokens", {-4.f, -28.f}, {70.f, 14.f}, "", 12);
    hero.healthBar = &UiBar(row, "HealthBar", {0.f, -40.f}, {66.f, 5.f}, barBack, Helpers::green);
    hero.magicBar = &UiBar(row, "MagicBar", {0.f, -48.f}, {66.f, 5.f}, barBack, magicBlue);
    Button& button = row.AddComponent<Button>();
    // One tap has two listeners: one is given the hero's id, the other the row object. Both values
    // are stored with the button, so the same methods serve every row.
    button.onClick.Add(&tavern, &TavernMenu::HeroMenu, heroId, "TavernMenu::HeroMenu");
    button.onClick.Add(&tavern, &TavernMenu::GetHeroButtonIndex, &row, "TavernMenu::GetHeroButtonIndex");
    // heroList is indexed by hero id, so it grows to fit: id 4 in a list of 2 makes it 5 long.
    // Slots not yet filled stay empty, and loops over the list test for that.
    if (tavern.heroList.size() <= static_cast<size_t>(heroId)) tavern.heroList.resize(static_cast<size_t>(heroId) + 1);
    tavern.heroList[static_cast<size_t>(heroId)] = &hero;
}

void LayOutRoster(TavernMenu& tavern, SaveLoad& sl, int heroCount, Language& language) {
    SceneObject& page = tavern.object();
    PictureAt(page, "Sign", {-200.f, 400.f}, {72.f, 72.f}, "bld_3#1").blocksPointer = false;
    language.Bind(Label(page, "Title", {0.f, 400.f}, {300.f, 40.f}, CurrentText(Language::heroes), 24), Language::heroes);
    SceneObject& owned = Panel(page, "Owned", {0.f, 175.f}, {480.f, 270.f});
    owned.GetComponent<Image>()->color = woodColor;
    owned.SetShown(true);
    // Room for two lines of six rows: 6 times 78 is 468 and 2 times 122 is 244, which fits inside
    // the 480 by 270 panel.
    UiRect& unlocked = PlaceChild(owned, "UnlockedList", {0.5f, 0.5f}, {0.f, 0.f}, {6.f * 78.f, 2.f * 122.f});
    tavern.unlockedList = &unlocked.object();
    SceneObject& locked = Panel(page, "Locked", {0.f, -118.f}, {480.f, 300.f});
    locked.GetComponent<Image>()->color = woodColor;
    locked.SetShown(true);
    Text& lockedTitle = Label(locked, "Title", {0.f, 134.f}, {300.f, 24.f}, CurrentText(Language::lockedHeroes), 16);
    language.Bind(lockedTitle, Language::lockedHeroes);
    // Lowered by 12 to clear the title: the list's top edge comes to 110, while the title's lower
    // edge is at 122.
    UiRect& lockedRows = PlaceChild(locked, "LockedList", {0.5f, 0.5f}, {0.f, -12.f}, {6.f * 78.f, 2.f * 122.f});
    // The menu gets only the holder of the rows, not the panel around it. Hiding lockedList in
    // item mode therefore leaves the wooden panel and its title in view.
    tavern.lockedList = &lockedRows.object();
    tavern.rowsPerLine = 6;
    tavern.rowStep = {78.f, 122.f};
    // Comes after both lists are stored, because LayOutRow places its row in one of them. Ids run
    // from 0 to heroCount - 1.
    for (int id = 0; id < heroCount; ++id) LayOutRow(tavern, sl, language, id);
    Button& recallAll = TextButton(page, "RecallAllButton", {-130.f, -340.f}, {200.f, 48.f}, "", &language,
                                   &Language::recallAll);
    recallAll.onClick.Add(&tavern, &TavernMenu::OpenRecallAllMenu, "TavernMenu::OpenRecallAllMenu");
    recallAll.object().SetShown(false);
    tavern.recallAllButton = &recallAll.object();
    Button& use = TextButton(page, "UseItemButton", {130.f, -340.f}, {200.f, 48.f}, "", &language, &language.use);
    use.onClick.Add(&tavern, &TavernMenu::OnUseItemMainButton, "TavernMenu::OnUseItemMainButton");
    tavern.useItemButton = &use.object();
    TextButton(page, "BackButton", {0.f, -420.f}, {200.f, 48.f}, "", &language, &Language::back)
        .onClick.Add(&tavern, &TavernMenu::CloseTavernMenu, "TavernMenu::CloseTavernMenu");
}

void LayOutCareMenu(TavernMenu& tavern, Language& language) {
    SceneObject& menu = PopUp(tavern.object(), "TavernHeroClickMenu", {0.f, -60.f}, {360.f, 300.f});
    tavern.tavernHeroClickMenu = &menu;
    PictureAt(menu, "Coin", {-40.f, 110.f}, {24.f, 24.f}, "castle_coin");
    // Slot 1 is the gold held and slot 0, further down, the price of healing. HealHeroButton and
    // UpdateHealButton write them by these numbers.
    tavern.totalCurrGoldAmts[1] = &Label(menu, "GoldHeld", {30.f, 110.f}, {120.f, 28.f}, "0", 20);
    Button& heal = TextButton(menu, "HealButton", {0.f, 50.f}, {240.f, 56.f}, "", &language, &Language::heal);
    heal.onClick.Add(&tavern, &TavernMenu::HealHeroButton, "TavernMenu::HealHeroButton");
    // Moves the caption left to make room for the coin and the price. The lookup is not tested, so
    // the button's text child must keep the name Label.
    heal.object().Find("Label")->GetComponent<UiRect>()->SetAnchoredPosition({-50.f, 0.f});
    PictureAt(heal.object(), "Coin", {30.f, 0.f}, {20.f, 20.f}, "castle_coin").blocksPointer = false;
    tavern.totalCurrGoldAmts[0] = &Label(heal.object(), "Price", {80.f, 0.f}, {80.f, 28.f}, "0", 20);
    tavern.tavernChoiceButtons[0] = &heal.object();
    // Recall has the same place and size as heal, so the two must not be shown together. Slot 0 of
    // tavernChoiceButtons is heal and slot 1 recall.
    Button& recall = TextButton(menu, "RecallButton", {0.f, 50.f}, {240.f, 56.f}, "", &language, &Language::recall);
    recall.onClick.Add(&tavern, &TavernMenu::RecallHeroButton, "TavernMenu::RecallHeroButton");
    tavern.tavernChoiceButtons[1] = &recall.object();
    TextButton(menu, "InfoButton", {0.f, -30.f}, {240.f, 56.f}, "", &language, &Language::info)
        .onClick.Add(&tavern, &TavernMenu::HeroInfo, "TavernMenu::HeroInfo");
    CloseX(menu, {150.f, 120.f}).onClick.Add(&tavern, &TavernMenu::CloseHeroChoiceMenu, "TavernMenu::CloseHeroChoiceMenu");
    // Centred on the heal button and added after it, so it plays on top. Since it does not block
    // the pointer, the button can still be pressed underneath. HealHeroButton shows it.
    Image& sparkle = PictureAt(menu, "HealAnim", {0.f, 50.f}, {64.f, 64.f}, "fx_spark");
    sparkle.blocksPointer = false;
    PlayAnim& anim = sparkle.object().AddComponent<PlayAnim>();
    anim.anims = SpriteSets::Load("fx_spark").frames;
    sparkle.object().SetShown(false);
    tavern.healAnim = &sparkle.object();
}

void LayOutHireMenu(TavernMenu& tavern, Language& language) {
    SceneObject& menu = PopUp(tavern.object(), "HeroHireMenu", {0.f, -40.f}, {400.f, 380.f});
    tavern.heroHireMenu = &menu;
    // The face and both texts are left blank, because one panel serves whichever hero is being
    // looked at.
    tavern.hireFace = &PictureAt(menu, "Face", {0.f, 110.f}, {112.f, 112.f}, {});
    tavern.hireTexts[0] = &Label(menu, "Name", {0.f, 30.f}, {360.f, 32.f}, "", 24);
    tavern.hireTexts[1] = &Label(menu, "How", {0.f, -40.f}, {360.f, 90.f}, "");
    Button& hire = TextButton(menu, "HireButton", {0.f, -140.f}, {200.f, 52.f}, "", &language, &Language::hire);
    hire.onClick.Add(&tavern, &TavernMenu::HireHero, "TavernMenu::HireHero");
    // Kept apart from the panel so that the menu can show or hide the button by itself.
    tavern.hireButton = &hire.object();
    CloseX(menu, {170.f, 160.f}).onClick.Add(&tavern, &TavernMenu::CloseHireMenu, "TavernMenu::CloseHireMenu");
}

// The stat names beside the panel's eight stat lines, in the lines' order.
std::string StatNames() {
    // The line break goes in front of each name but the first, so the text has no empty line at
    // the end and stays level with the values beside it.
    std::string names;
    for (const LangTexts* name : {&Language::health, &Language::attack, &Language::phyDef, &Language::magic,
                                  &Language::magDef, &Language::agility, &Language::accuracy, &Language::luck})
        names += (names.empty() ? "" : "\n") + CurrentText(*name);
    return names;
}

void LayOutStatPages(TavernMenu& tavern, SceneObject& panel, Language& language) {
    SceneObject& frame = PopUp(panel, "StatInfoMenu", {0.f, 0.f}, {460.f, 640.f});
    // Slot 0 is the frame and slots 1 and 2 are its pages, hence the p + 1 below.
    tavern.statInfoMenus[0] = &frame;
    const LangTexts* pages[2][4] = {{&Language::healthInfo, &Language::magicInfo, &Language::phyAttInfo,
                                     &Language::phyDefInfo},
                                    {&Language::magAttInfo, &Language::magDefInfo, &Language::agilityInfo,
                                     &Language::luckInfo}};
    for (size_t p = 0; p < 2; ++p) {
        SceneObject& page = UiChild(frame, p == 0 ? "PageOne" : "PageTwo", {0.5f, 0.5f}, {0.f, 20.f}, {420.f, 560.f});
        // Lines are 120 high and 130 apart, at 200, 70, -60 and -190. The last one ends at -250,
        // inside the page's lower edge at -280.
        for (size_t i = 0; i < 4; ++i) {
            Text& line = Label(page, "Info" + std::to_string(i), {0.f, 200.f - 130.f * i}, {400.f, 120.f},
                               CurrentText(*pages[p][i]));
            language.Bind(line, *pages[p][i]);
        }
        // The pages share one place, so only the first is shown to begin with.
        page.SetShown(p == 0);
        tavern.statInfoMenus[p + 1] = &page;
    }
    TextButton(frame, "NextButton", {0.f, -290.f}, {160.f, 40.f}, "", &language, &Language::next)
        .onClick.Add(&tavern, &TavernMenu::NextStatMenu, "TavernMenu::NextStatMenu");
    CloseX(frame, {200.f, 295.f}).onClick.Add(&tavern, &TavernMenu::CloseStatMenu, "TavernMenu::CloseStatMenu");
}

void LayOutInfoPanel(TavernMenu& tavern, Language& language) {
    SceneObject& panel = PopUp(tavern.object(), "HeroInfoMenu", {0.f, 0.f}, {540.f, 960.f});
    tavern.heroInfoMenu = &panel;
    tavern.heroName = &Label(panel, "Name", {0.f, 380.f}, {300.f, 36.f}, "", 24);
    Image& badge = UiImage(panel, "LevelBack", {0.5f, 0.5f}, {-190.f, 380.f}, {72.f, 28.f}, Helpers::phyColor);
    tavern.heroLevelBack = &badge;
    language.BindCommon(Label(badge.object(), "Title", {-16.f, 0.f}, {36.f, 28.f}, CurrentText(Language::levelAbbr)),
                        Language::levelAbbr);
    tavern.heroLevel = &Label(badge.object(), "Level", {18.f, 0.f}, {36.f, 28.f}, "", 20);
    tavern.expBarInfoMenu = &UiBar(panel, "ExpBar", {-210.f, 240.f}, {10.f, 150.f}, barBack, expGold, true);
    tavern.heroPortrait = &PictureAt(panel, "Portrait", {-110.f, 240.f}, {160.f, 160.f}, {});
    tavern.heroPortrait->preserveAspect = true;
    // Made before the weapon at the same place, so it lies behind. At 110 against the weapon's 80
    // it stands out by 15 on each side.
    Image& glow = PictureAt(panel, "LegendParticle", {90.f, 260.f}, {110.f, 110.f}, "fx_glow");
    glow.object().SetShown(false);
    tavern.legendParticle = &glow;
    tavern.heroWeapon = &PictureAt(panel, "Weapon", {90.f, 260.f}, {80.f, 80.f}, {});
    tavern.heroWeaponLevel = &Label(panel, "WeaponLevel", {90.f, 205.f}, {80.f, 24.f}, "", 20);
    tavern.physOrMagSprites = {Frame("battle_attack", 0), Frame("battle_attack", 1)};
    tavern.attackRangeImage = &PictureAt(panel, "AttackType", {180.f, 260.f}, {36.f, 36.f}, {});
    Text& powerTitle = Label(panel, "PowerTitle", {-60.f, 135.f}, {120.f, 28.f}, CurrentText(Language::power), 20);
    language.BindCommon(powerTitle, Language::power);
    tavern.heroPwr = &Label(panel, "Power", {60.f, 135.f}, {120.f, 28.f}, "", 20);
    Stars(panel, tavern.stars, {0.f, 95.f}, 28.f);
    // Picture and count get a group of their own because UpdateStarsAndTokens hides the count's
    // parent at three stars. With the count placed directly on the panel, that would hide the
    // whole panel.
    SceneObject& tokenGroup = UiChild(panel, "TokenGroup", {0.5f, 0.5f}, {-60.f, 50.f}, {200.f, 40.f});
    tavern.tokenImage = &PictureAt(tokenGroup, "Token", {-60.f, 0.f}, {32.f, 32.f}, {});
    tavern.tokens = &Label(tokenGroup, "Tokens", {20.f, 0.f}, {120.f, 32.f}, "", 20);
    // Has no caption, as the star, coin and price added below fill it. It lies outside the token
    // group because it is shown or hidden by a separate test.
    Button& star = TextButton(panel, "UpgradeStarButton", {140.f, 50.f}, {130.f, 40.f}, "");
    star.onClick.Add(&tavern, &TavernMenu::UpgradeStarsButton, "TavernMenu::UpgradeStarsButton");
    PictureAt(star.object(), "Star", {-44.f, 0.f}, {20.f, 20.f}, "fx_star").blocksPointer = false;
    PictureAt(star.object(), "Coin", {-18.f, 0.f}, {18.f, 18.f}, "castle_coin").blocksPointer = false;
    tavern.upgradeStarPrice = &Label(star.object(), "Price", {28.f, 0.f}, {70.f, 28.f}, "", 20);
    tavern.upgradeStarObj = &star.object();
    // Names and values are two labels of equal height at the same level, both aligned to the top,
    // so line n of one faces line n of the other. Any change to size or order has to be made to
    // both.
    Text& names = Label(panel, "StatNames", {-100.f, -90.f}, {200.f, 200.f}, StatNames());
    names.alignment = TextAnchor::UpperLeft;
    tavern.heroStats = &Label(panel, "Stats", {100.f, -90.f}, {200.f, 200.f}, "");
    tavern.heroStats->alignment = TextAnchor::UpperRight;
    TextButton(panel, "StatInfoButton", {215.f, 30.f}, {36.f, 36.f}, "?")
        .onClick.Add(&tavern, &TavernMenu::OpenStatMenu, "TavernMenu::OpenStatMenu");
    for (size_t i = 0; i < tavern.abilities.size(); ++i) {
        // The pictures stand 120 apart from the left: index 0 is at -120, 1 at 0 and 2 at 120.
        const float x = -120.f + 120.f * static_cast<float>(i);
        tavern.abilities[i] = &PictureAt(panel, "Ability" + std::to_string(i), {x, -250.f}, {56.f, 56.f}, {});
        // A child of the picture, so it follows when that is moved or hidden. It begins 2 below
        // the picture's lower edge.
        tavern.abilityLevels[i] = &Label(tavern.abilities[i]->object(), "Level", {0.f, -40.f}, {64.f, 20.f}, "");
    }
    // Both arrows call the same method, and the stored flag gives the direction: false for
    // previous, true for next.
    TextButton(panel, "PreviousButton", {-200.f, -360.f}, {56.f, 56.f}, "<")
        .onClick.Add(&tavern, &TavernMenu::NextOrPreviousActor, false, "TavernMenu::NextOrPreviousActor");
    TextButton(panel, "NextButton", {200.f, -360.f}, {56.f, 56.f}, ">")
        .onClick.Add(&tavern, &TavernMenu::NextOrPreviousActor, true, "TavernMenu::NextOrPreviousActor");
    CloseX(panel, {225.f, 395.f}).onClick.Add(&tavern, &TavernMenu::CloseHeroInfoMenu, "TavernMenu::CloseHeroInfoMenu");
    // Laid out last so that the stat pages cover the rest of the panel when open.
    LayOutStatPages(tavern, panel, language);
}

void LayOutRecallAll(TavernMenu& tavern, Language& language) {
    SceneObject& menu = PopUp(tavern.object(), "RecallAllMenu", {0.f, -40.f}, {400.f, 300.f});
    tavern.recallAllMenu = &menu;
    Text& title = Label(menu, "Title", {0.f, 110.f}, {360.f, 32.f}, CurrentText(Language::recallAll), 24);
    language.Bind(title, Language::recallAll);
    Text& total = Label(menu, "TotalTitle", {-70.f, 50.f}, {200.f, 28.f}, CurrentText(Language::totalGoldGained));
    language.Bind(total, Language::totalGoldGained);
    // Slot 0 shows the full total and slot 1 the part the player keeps. OpenRecallAllMenu fills
    // both each time the menu opens.
    tavern.recallMenuGold[0] = &Label(menu, "Total", {120.f, 50.f}, {100.f, 28.f}, "0", 20);
    PictureAt(menu, "Coin", {-20.f, 0.f}, {28.f, 28.f}, "castle_coin");
    tavern.recallMenuGold[1] = &Label(menu, "Kept", {40.f, 0.f}, {100.f, 32.f}, "0", 24);
    TextButton(menu, "ConfirmButton", {-90.f, -90.f}, {150.f, 48.f}, "", &language, &Language::confirm)
        .onClick.Add(&tavern, &TavernMenu::ConfirmRecallAll, "TavernMenu::ConfirmRecallAll");
    TextButton(menu, "CancelButton", {90.f, -90.f}, {150.f, 48.f}, "", &language, &Language::back)
        .onClick.Add(&tavern, &TavernMenu::CloseRecallAllMenu, "TavernMenu::CloseRecallAllMenu");
}

// The item list (rows made from a hidden template after each load) and the chosen item of item mode.
void LayOutItems(TavernMenu& tavern, Language& language) {
    SceneObject& page = tavern.object();
    // UseItemTypeSprite picks from these by item type, so their order must follow the type values
    // and must not be changed alone.
    tavern.useItemTypeSprites = {Frame("item_flask_red"), Frame("item_flask_blue"), Frame("item_tome")};
    UiRect& prefab = PlaceChild(page, "UseItemPrefab", {0.5f, 1.f}, {}, {400.f, 52.f});
    // Anchored and pivoted at the top centre, so the heights StackItemRows hands out are the rows'
    // upper edges.
    prefab.pivot = {0.5f, 1.f};
    SceneObject& row = prefab.object();
    row.AddComponent<Image>().color = rowColor;
    auto& item = row.AddComponent<TavUseItem>();
    item.itemImage = &PictureAt(row, "Item", {-160.f, 0.f}, {40.f, 40.f}, {});
    item.itemQtyText = &Label(row, "Quantity", {-70.f, 0.f}, {100.f, 40.f}, "", 20);
    item.itemAmtText = &Label(row, "Amount", {60.f, 0.f}, {120.f, 40.f}, "", 20);
    item.itemTypeImage = &PictureAt(row, "Type", {160.f, 0.f}, {28.f, 28.f}, {});
    row.AddComponent<Button>().onClick.Add(&item, &TavUseItem::OnUseItemClicked, "TavUseItem::OnUseItemClicked");
    // The template itself stays hidden, and SetUpUseItemsFirstTime shows each copy it makes.
    row.SetShown(false);
    tavern.useItemPrefab = &row;

    SceneObject& list = PopUp(page, "UseItemMenu", {0.f, 0.f}, {440.f, 640.f});
    tavern.useItemMenu = &list;
    Text& title = Label(list, "Title", {0.f, 290.f}, {300.f, 32.f}, CurrentText(language.use), 24);
    language.Bind(title, language.use);
    SceneObject& view = UiChild(list, "View", {0.5f, 0.5f}, {0.f, -20.f}, {420.f, 560.f});
    ScrollView& scroll = view.AddComponent<ScrollView>();
    // Starts as high as the view, but StackItemRows later sets the height to the sum of the
    // visible rows. The top pivot keeps the first row in place when that happens.
    UiRect& content = PlaceChild(view, "Content", {0.5f, 1.f}, {}, {420.f, 560.f});
    content.pivot = {0.5f, 1.f};
    scroll.content = &content;
    tavern.useItemContentParent = &content.object();
    // Closing the list only hides it. Item mode begins when an item is chosen, so there is nothing
    // to undo here.
    Closes(CloseX(list, {195.f, 295.f}), list);

    // Takes the level of the recall-all and use buttons at -340. UseItemClicked hides those before
    // it shows this panel, so they do not overlap.
    SceneObject& chosen = Panel(page, "ItemInUse", {0.f, -340.f}, {440.f, 56.f});
    chosen.GetComponent<Image>()->color = rowColor;
    tavern.itemInUseObject = &chosen;
    tavern.itemInUseImage = &PictureAt(chosen, "Item", {-170.f, 0.f}, {44.f, 44.f}, {});
    tavern.itemInUseQtyText = &Label(chosen, "Quantity", {-80.f, 0.f}, {100.f, 40.f}, "", 20);
    tavern.itemInUseAmtText = &Label(chosen, "Amount", {50.f, 0.f}, {120.f, 40.f}, "", 20);
    tavern.itemInUseTypeImg = &PictureAt(chosen, "Type", {170.f, 0.f}, {32.f, 32.f}, {});

    // Belongs to the page at first, and AddExpCo moves it into the row of the hero that levels up.
    // It lets the pointer through so that it does not take that row's taps.
    Image& levelUp = PictureAt(page, "LevelUpAnim", {}, {28.f, 28.f}, "battle_levelup");
    levelUp.blocksPointer = false;
    levelUp.object().SetShown(false);
    tavern.useItemAnim = &levelUp.object();
}
}  // namespace

// Call it once the daily quest page is in place, since that page is looked up by name and can only
// be raised over the roster if it is found. The info panel comes last and so lies over the other
// pop-ups.
void LayOutTavern(TavernMenu& tavern, SaveLoad& sl, int heroCount, Language& language) {
    tavern.tavernMenu = &tavern.object();
    LayOutRoster(tavern, sl, heroCount, language);
    // The daily quest page lies over the roster, under the tavern's own pop-ups.
    if (SceneObject* dailies = tavern.object().FindChild("DailyQuestMenu")) dailies->SetAsLastSibling();
    LayOutItems(tavern, language);
    LayOutCareMenu(tavern, language);
    LayOutHireMenu(tavern, language);
    LayOutRecallAll(tavern, language);
    LayOutInfoPanel(tavern, language);
}
