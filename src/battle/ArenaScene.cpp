/*
 * Builds the auto-battle window and wires it along the way: a control that changes later is stored
 * in the window, level or unit that drives it. The four pages are made first, because the layout
 * functions find their page through the window's fields. Lists are filled in index order, so a
 * place in a list matches the number its button passes on or the index a fighter uses as its
 * target. Fighters and window also point at the shared battle component, which is how they reach
 * each other during a fight.
 */
#include "battle/ArenaScene.h"

#include <string>

#include "battle/CampBattleWindow.h"
#include "battle/CampaignLevel.h"
#include "battle/CampaignWindow.h"
#include "battle/Enemy.h"
#include "battle/Hero.h"
#include "core/CoreScene.h"
#include "core/Palette.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
// The hero buttons of the arena's hero choice, one per hero record.
constexpr int arenaHeroCount = 12;
// Used for the monster pictures on a level button, the chosen faces and both lines of fighters.
// The positions are computed around three of them (-160, 0 and 160 in the arena), so another count
// also needs new offsets.
constexpr int arenaUnitCount = 3;

const Color sandColor = Color::FromBytes(92, 70, 48);
const Color wallColor = Color::FromBytes(52, 40, 36);
const Color panelColor = Color::FromBytes(36, 30, 44);
const Color buttonColor = Color::FromBytes(86, 64, 120);
const Color fightColor = palette::brick;
const Color barBackColor = Color::FromBytes(20, 16, 20);

// A coloured button with a centred label in the four languages.
Button& WordButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Color color,
                   const LangTexts& words, Language& language) {
    // The size is fixed at 150 by 52, and the label is 10 narrower and 8 lower, so long words have
    // 140 units to fit in.
    SceneObject& object = UiChild(parent, name, anchor, position, {150.f, 52.f});
    object.AddComponent<Image>().color = color;
    language.Bind(UiLabel(object, "Label", {0.5f, 0.5f}, {0.f, 0.f}, {140.f, 44.f}, words[0], 20), words);
    return object.AddComponent<Button>();
}

SceneObject& Panel(SceneObject& root, const char* name, Color color) {
    SceneObject& panel = Menu(root, name);
    panel.AddComponent<UiRect>().Stretch();
    panel.AddComponent<Image>().color = color;
    return panel;
}

// Three level buttons, each with its number, its monsters and their power.
void LayOutLevelChoice(CampaignWindow& window, Language& language) {
    SceneObject& menu = *window.levelChoiceMenu;
    language.Bind(UiLabel(menu, "Title", {0.5f, 1.f}, {0.f, -60.f}, {400.f, 48.f}, Language::battle[0], 32),
                  Language::battle);
    // The buttons sit at -210, -410 and -610; at 180 high, a step of 200 leaves a gap of 20. The
    // number k is both the handler's argument and the button's place in window.levels.
    for (int k = 0; k < 3; ++k) {
        SceneObject& button = UiChild(menu, ("Level" + std::to_string(k)).c_str(), {0.5f, 1.f},
                                      {0.f, -210.f - 200.f * k}, {460.f, 180.f});
        button.AddComponent<Image>().color = buttonColor;
        button.AddComponent<Button>().onClick.Add(&window, &CampaignWindow::LevelChoiceButton, k,
                                                  "CampaignWindow::LevelChoiceButton");
        CampaignLevel& level = button.AddComponent<CampaignLevel>();
        language.Bind(UiLabel(button, "LevelLabel", {0.f, 1.f}, {20.f, -24.f}, {120.f, 28.f}, Language::level[0]),
                      Language::level);
        // The number, the power and the monster pictures start empty; the level keeps pointers to
        // them so that they can be filled once its contents are known.
        level.level = &UiLabel(button, "LevelNumber", {0.f, 1.f}, {20.f, -60.f}, {120.f, 40.f}, "", 32);
        language.Bind(UiLabel(button, "PowerLabel", {0.f, 0.f}, {20.f, 60.f}, {120.f, 28.f}, Language::power[0]),
                      Language::power);
        level.power = &UiLabel(button, "Power", {0.f, 0.f}, {20.f, 28.f}, {120.f, 28.f}, "");
        for (int m = 0; m < arenaUnitCount; ++m) {
            // Pictures start at 150, 246 and 342, which clears the 120 wide labels on the left and
            // leaves 8 units between pictures.
            Image& monster = UiImage(button, ("Monster" + std::to_string(m)).c_str(), {0.f, 0.5f},
                                     {150.f + 96.f * m, 0.f}, {88.f, 88.f}, Color::White());
            monster.preserveAspect = true;
            level.monsters.push_back(&monster);
        }
        window.levels.push_back(&level);
    }
    // The number passed to BackButton tells the window which page was left: 0 here, 1 for the hero
    // choice and 2 for the result.
    WordButton(menu, "BackButton", {0.5f, 0.f}, {0.f, 60.f}, panelColor, Language::back, language)
        .onClick.Add(&window, &CampaignWindow::BackButton, 0, "CampaignWindow::BackButton");
}

// The chosen faces on top, a button per hero below, and the fight, undo and back buttons.
void LayOutHeroChoice(CampaignWindow& window, Language& language) {
    SceneObject& menu = *window.heroChoiceMenu;
    language.Bind(UiLabel(menu, "Title", {0.5f, 1.f}, {0.f, -50.f}, {400.f, 40.f}, Language::heroes[0], 24),
                  Language::heroes);
    for (int i = 0; i < arenaUnitCount; ++i) {
        SceneObject& slot = UiChild(menu, ("Choice" + std::to_string(i)).c_str(), {0.5f, 1.f},
                                    {-120.f + 120.f * i, -150.f}, {104.f, 104.f});
        slot.AddComponent<Image>().color = barBackColor;
        // Only the inner face is handed to the window; the slot behind it is 8 units larger and
        // stays as a dark frame.
        window.heroChoiceFaces.push_back(
            &UiImage(slot, "Face", {0.5f, 0.5f}, {0.f, 0.f}, {96.f, 96.f}, Color::White()));
    }
    // Four heroes to a row: id % 4 is the column and id / 4 the row. Hero 6 falls in column 2 of
    // row 1, at x = -180 + 240 = 60 and y = -300 - 130 = -430.
    for (int id = 0; id < arenaHeroCount; ++id) {
        const std::string name = "Hero" + std::to_string(id);
        SceneObject& holder = UiChild(menu, name.c_str(), {0.5f, 1.f},
                                      {-180.f + 120.f * (id % 4), -300.f - 130.f * (id / 4)}, {100.f, 120.f});
        holder.AddComponent<Image>().color = buttonColor;
        holder.AddComponent<Button>().onClick.Add(&window, &CampaignWindow::HeroSelection, id,
                                                  "CampaignWindow::HeroSelection");
        // The picture is looked up by the hero's id, so hero 6 needs a sprite named "hero6_face".
        UiImage(holder, "Face", {0.5f, 1.f}, {0.f, -6.f}, {72.f, 72.f}, Color::White()).sprite =
            SpriteOf("hero" + std::to_string(id) + "_face");
        // Added in id order, so the text at index 6 belongs to hero 6.
        window.heroLevelsText.push_back(&UiLabel(holder, "Level", {0.5f, 0.f}, {0.f, 14.f}, {90.f, 24.f}, ""));
    }
    WordButton(menu, "BackButton", {0.5f, 0.f}, {-170.f, 70.f}, panelColor, Language::back, language)
        .onClick.Add(&window, &CampaignWindow::BackButton, 1, "CampaignWindow::BackButton");
    WordButton(menu, "RemoveButton", {0.5f, 0.f}, {0.f, 70.f}, panelColor, Language::remove, language)
        .onClick.Add(&window, &CampaignWindow::RemoveLastHero, "CampaignWindow::RemoveLastHero");
    WordButton(menu, "FightButton", {0.5f, 0.f}, {170.f, 70.f}, fightColor, Language::battle, language)
        .onClick.Add(&window, &CampaignWindow::CheckBattlePreReqs, "CampaignWindow::CheckBattlePreReqs");
}

// Returns the inner fill, not the dark back, because the fill is what a fighter scales and
// recolours as its health changes.
SceneObject& Bar(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    SceneObject& back = UiChild(parent, name, anchor, position, size);
    back.AddComponent<Image>().color = barBackColor;
    UiRect& fill = PlaceChild(back, "Fill", pivot, {0.f, 0.f}, size - Vec2{4.f, 4.f});
    fill.pivot = pivot;  // the bar shrinks towards this edge
    // The fill is 4 units smaller than the back both ways. On an axis with pivot 0 it is shifted
    // by 2 to leave an even rim; with pivot 0.5 it is centred already. A 110 by 14 bar with pivot
    // {0, 0.5} gets a 106 by 10 fill starting 2 from the left.
    fill.SetAnchoredPosition({pivot.x == 0.f ? 2.f : 0.f, pivot.y == 0.f ? 2.f : 0.f});
    fill.object().AddComponent<Image>().color = Color::FromBytes(0, 255, 0);
    return fill.object();
}

// The monsters along the top, the heroes below them hopping up to strike, and the heroes' faces and bars.
void LayOutArena(CampaignWindow& window) {
    SceneObject& arena = *window.campaignBattleScreen;
    UiImage(arena, "Wall", {0.5f, 1.f}, {0.f, -110.f}, {540.f, 220.f}, wallColor);
    // Added before the fighters, since each of them is given a pointer to it in the loop below.
    CampBattleWindow& battle = arena.AddComponent<CampBattleWindow>();
    battle.cw = &window;
    window.battle = &battle;
    SceneObject& strip = UiChild(arena, "HeroStrip", {0.5f, 0.f}, {0.f, 90.f}, {540.f, 180.f});
    strip.AddComponent<Image>().color = panelColor;
    for (int i = 0; i < arenaUnitCount; ++i) {
        const std::string index = std::to_string(i);
        SceneObject& monster = UiChild(arena, ("Enemy" + index).c_str(), {0.5f, 1.f},
                                       {-160.f + 160.f * i, -300.f}, {120.f, 120.f});
        Enemy& enemy = monster.AddComponent<Enemy>();
        enemy.cbw = &battle;
        enemy.avatar = &monster.AddComponent<Image>();
        enemy.avatar->preserveAspect = true;
        // A monster's bar lies flat with its pivot on the left, a hero's stands upright with its
        // pivot at the bottom. ArenaUnit::UpdateHealth scales x for monsters and y for heroes, so
        // pivots, shapes and that method have to change together.
        enemy.healthBar = &Bar(monster, "HealthBar", {0.5f, 0.f}, {0.f, -14.f}, {110.f, 14.f}, {0.f, 0.5f});
        battle.enemyObjs.push_back(&enemy);

        SceneObject& avatar = UiChild(arena, ("Hero" + index).c_str(), {0.5f, 0.f},
                                      {-160.f + 160.f * i, 330.f}, {120.f, 120.f});
        Hero& hero = avatar.AddComponent<Hero>();
        hero.cbw = &battle;
        // A hero has two pictures: this figure, which hops in the arena, and the face in the
        // strip, which stays put beside its bar.
        hero.heroAvatar = &avatar;
        avatar.AddComponent<Image>().preserveAspect = true;
        hero.faceImage = &UiImage(strip, ("Face" + index).c_str(), {0.5f, 0.5f}, {-180.f + 160.f * i, 0.f},
                                  {96.f, 96.f}, Color::White());
        hero.healthBar = &Bar(strip, ("HealthBar" + index).c_str(), {0.5f, 0.5f}, {-110.f + 160.f * i, 0.f},
                              {18.f, 110.f}, {0.5f, 0.f});
        // The index in this list is what a monster keeps as its target, so the order must not
        // change during a fight.
        battle.heroObjs.push_back(&hero);
    }
}

void LayOutBattleOver(CampaignWindow& window, Language& language) {
    SceneObject& menu = *window.battleOverMenu;
    SceneObject& panel = UiChild(menu, "Panel", {0.5f, 0.5f}, {0.f, 0.f}, {380.f, 260.f});
    panel.AddComponent<Image>().color = panelColor;
    language.Bind(UiLabel(panel, "Title", {0.5f, 1.f}, {0.f, -60.f}, {340.f, 48.f}, Language::battle[0], 32),
                  Language::battle);
    WordButton(panel, "BackButton", {0.5f, 0.f}, {0.f, 60.f}, buttonColor, Language::back, language)
        .onClick.Add(&window, &CampaignWindow::BackButton, 2, "CampaignWindow::BackButton");
}
}  // namespace

CampaignWindow& LayOutCampaignWindow(SceneAssembly& scene) {
    CampaignWindow& window = scene.AddWindow<CampaignWindow>(Windows::CampaignWindow);
    // The save and its language are used at once, so both must be in place before this window is
    // laid out.
    Language& language = *scene.core.saveLoad->language;
    window.sl = scene.core.saveLoad;
    SceneObject& root = window.object();
    // Created before the pages so that it comes first among the siblings and lies behind them.
    SceneObject& backdrop = root.CreateChild("Backdrop");
    backdrop.AddComponent<UiRect>().Stretch();
    backdrop.AddComponent<Image>().color = sandColor;
    window.levelChoiceMenu = &Panel(root, "LevelChoiceMenu", sandColor);
    // Only the level choice is switched on here; the other pages stay as Menu made them.
    window.levelChoiceMenu->SetShown(true);
    window.heroChoiceMenu = &Panel(root, "HeroChoiceMenu", sandColor);
    window.campaignBattleScreen = &Panel(root, "CampaignBattleScreen", sandColor);
    // Black at 150 of 255, about 59 percent, so what lies behind the result is dimmed but still
    // visible.
    window.battleOverMenu = &Panel(root, "BattleOverMenu", Color::FromBytes(0, 0, 0, 150));
    LayOutLevelChoice(window, language);
    LayOutHeroChoice(window, language);
    LayOutArena(window);
    LayOutBattleOver(window, language);
    return window;
}

void LayOutArenaEntrance(SceneObject& castle, GenericWindow& castleWindow, Language& language) {
    // A new child joins at the end of its siblings, which would put it over the castle's menu
    // pages; the move at the end takes it back beside the settings button. Without such a button
    // it stays last.
    Button& arena = WordButton(castle, "ArenaButton", {0.f, 0.f}, {140.f, 36.f}, fightColor, Language::battle,
                               language);
    arena.onClick.Add(&castleWindow, &GenericWindow::OnFifthWindow, "GenericWindow::OnFifthWindow");
    // Beside the castle's settings button, under the castle's menu pages.
    if (const SceneObject* settings = castle.FindChild("SettingsButton"))
        arena.object().SetSiblingIndex(settings->siblingIndex() + 1);
}
