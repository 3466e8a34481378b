/*
 * Builds the object tree of the battle screen and of the screen for a lost run, and stores
 * references to its parts in the windows' fields. LayOutBattleWindow creates the window, then
 * hands it to one layout function per area, and these add children and fill its lists. The lists
 * are joined by index alone: entry k of the images, views, bars and texts belongs to slot k, so
 * the order of the calls is part of the wiring. Blank sprites and hidden objects wait for the
 * battle code to fill and show them.
 */
#include "battle/BattleScene.h"

#include <string>

#include "battle/AnimComplete.h"
#include "battle/BattleAbilities.h"
#include "battle/BattleWindow.h"
#include "battle/CampBattleOverMenu.h"
#include "battle/CampaignWindow.h"
#include "battle/GameOverWindow.h"
#include "battle/QueuePrefab.h"
#include "core/CoreScene.h"
#include "core/Palette.h"
#include "core/SceneLayout.h"
#include "core/Helpers.h"
#include "core/PlayAnim.h"
#include "core/RecordAssets.h"
#include "core/SaveLoad.h"
#include "map/DungeonTopUI.h"
#include "map/StoryMap.h"  // the result screen holds the story levels
#include "platform/Animator.h"
#include "platform/Sprite.h"
#include "platform/TapArea.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
// Above the maps (0), below the message windows.
constexpr int battleOrder = 5;
// BattleWindow.cpp sets up three slots a side as well, so raising slots here alone would leave the
// extra ones out of its set-up. slotX needs one entry per slot.
constexpr int slots = 3, queueEntries = 6, effectIcons = 3, uniqueIds = 3;
// Slot k of a side stands in the middle (0), on the left (1) or on the right (2).
constexpr float slotX[slots] = {270.f, 100.f, 440.f};
// Heights of the slots' middles above the screen's lower edge. FromCentre turns 620 into 140 above
// the centre and 290 into 190 below it.
constexpr float monsterY = 620.f, heroY = 290.f;

// A point of the screen (from its lower left) as an offset from its centre.
Vec2 FromCentre(float x, float y) { return {x - 270.f, y - 480.f}; }

const Color panel = palette::navy.WithAlpha(244 / 255.f);
const Color buttonColor = palette::blue;
const Color barBack = palette::ink;
const Color magicBlue = palette::sky;
const Color healthRed = Color::FromBytes(0xe4, 0x3b, 0x44);  // the guide's "red bar" of health

// An empty sprite name leaves the image without a picture, for places whose sprite is known only
// once a fight starts. The image lets the pointer through, so a tap reaches what lies behind it; a
// caller that wants the taps sets blocksPointer again.
Image& Picture(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, const std::string& sprite) {
    Image& image = UiImage(parent, name, anchor, position, size, Color::White());
    if (!sprite.empty()) image.sprite = SpriteOf(sprite);
    image.blocksPointer = false;
    return image;
}

Button& LabelledButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                       const std::string& text) {
    // The words sit in a child that must keep the name Label, because BindLabel looks it up by
    // that name and does not test the result for null.
    SceneObject& object = UiChild(parent, name, anchor, position, size);
    object.AddComponent<Image>().color = buttonColor;
    UiLabel(object, "Label", {0.5f, 0.5f}, {}, size, text);
    return object.AddComponent<Button>();
}

// A button's label in the current language, following a change of it.
void BindLabel(const BattleWindow& bw, Button& button, const LangTexts& words) {
    Text& label = *button.object().FindChild("Label")->GetComponent<Text>();
    label.text = CurrentText(words);
    // Following a change of language needs the save's language object. bw.sl therefore has to be
    // set before the layout functions run; otherwise the label just keeps the words it got above.
    if (bw.sl && bw.sl->language) bw.sl->language->Bind(label, words);
}

// A floating text of a slot, hidden until it pops up.
DamageText& SlotText(SceneObject& holder, Vec2 position) {
    Text& text = UiLabel(holder, "DamageText", {0.5f, 0.5f}, position, {160.f, 40.f}, "", DamageText::normalSize);
    text.blocksPointer = false;
    text.object().SetShown(false);
    auto& damage = text.object().AddComponent<DamageText>();
    damage.text = &text;
    return damage;
}

// The skill animation of a slot, hidden until an ability plays on it.
void SkillImage(SceneObject& holder, Vec2 position) {
    // LayOutBattleWindow later finds this object by the name SkillFx to fill the list of skill
    // animations, so a new name has to be changed in both places.
    SceneObject& fx = Picture(holder, "SkillFx", {0.5f, 0.5f}, position, {96.f, 96.f}, "").object();
    fx.SetShown(false);
    auto& anim = fx.AddComponent<PlayAnim>();
    anim.animSpeed = BattleAbilities::skillFrameTime;
    anim.deactivateOnEnd = true;
}

// The x offsets come out as -24, 0 and 24, which leaves 4 units between icons 20 wide. The icons
// start blank and hidden, and the slot's view keeps the list.
std::vector<Ref<Image>> EffectIcons(SceneObject& holder, float y) {
    std::vector<Ref<Image>> icons;
    for (int i = 0; i < effectIcons; ++i) {
        const std::string name = "Effect" + std::to_string(i);
        Image& icon = Picture(holder, name.c_str(), {0.5f, 0.5f}, {-24.f + 24.f * i, y}, {20.f, 20.f}, "");
        icon.object().SetShown(false);
        icons.push_back(&icon);
    }
    return icons;
}

// A target marker over a slot that is also its button.
Button& Target(SceneObject& holder, Vec2 size, std::vector<Ref<SceneObject>>& markers) {
    Image& marker = Picture(holder, "Target", {0.5f, 0.5f}, {0.f, 10.f}, size, "battle_marker");
    // Picture turned pointer blocking off, but this image is the button itself and has to catch
    // the taps.
    marker.blocksPointer = true;
    marker.object().SetShown(false);
    // Both sides share this list, so a marker's index depends on how many slots were laid out
    // before it.
    markers.push_back(&marker.object());
    return marker.object().AddComponent<Button>();
}

// The bands share one area of 540 by 960. The sky reaches 600 down from the top and the land 400
// up from the bottom, so they overlap by 40 and leave no gap at the horizon.
void LayOutBackdrop(BattleWindow& bw, SceneObject& window) {
    SceneObject& back = UiChild(window, "BackGround", {0.5f, 0.5f}, {}, {540.f, 960.f});
    auto& bb = back.AddComponent<BattleBackGrounds>();
    bb.bSky = &Picture(back, "Sky", {0.5f, 1.f}, {}, {540.f, 600.f}, "battle_sky");
    bb.bSkyDeco = &Picture(back, "SkyDeco", {0.5f, 1.f}, {0.f, -76.f}, {540.f, 150.f}, "battle_skydeco");
    bb.bMidMountains = &Picture(back, "MidMountains", {0.5f, 0.f}, {0.f, 380.f}, {540.f, 180.f}, "battle_mountains");
    bb.bLand = &Picture(back, "Land", {0.5f, 0.f}, {}, {540.f, 400.f}, "battle_land");
    bb.bMidTrees = &Picture(back, "MidTrees", {0.5f, 0.f}, {0.f, 390.f}, {540.f, 180.f}, "battle_trees");
    bb.bTopDeco = &Picture(back, "TopDeco", {0.5f, 1.f}, {}, {540.f, 180.f}, "battle_skydeco#1");
    // A list index has to match the meaning given in BattleBackGrounds: sky 3 is the cave, so it
    // takes sub-picture 3 of the sheet. Pushing in counting order keeps the index and the suffix
    // equal.
    for (int k = 0; k < 6; ++k) bb.skySprites.push_back("battle_sky#" + std::to_string(k));
    for (int k = 0; k < 3; ++k) bb.skyDecoSprites.push_back("battle_skydeco#" + std::to_string(k));
    for (int k = 0; k < 4; ++k) bb.landSprites.push_back("battle_land#" + std::to_string(k));
    for (int k = 0; k < 2; ++k) {
        bb.midMountainSprites.push_back("battle_mountains#" + std::to_string(k));
        bb.midTreeSprites.push_back("battle_trees#" + std::to_string(k));
    }
    bw.bb = &bb;
    // A tap on the scenery (not on a fighter or a panel) zooms the backdrop in.
    back.AddComponent<TapArea>().onTap.Add(&bw, &BattleWindow::SetUpGesture, "BattleWindow::SetUpGesture");
}

// Call this with k rising from 0, because the lists are filled with push_back and later read by
// battleIndex. The picture has to stay a direct child of the holder: for an empty slot
// SetUpMonsterSlot hides the picture's parent, and with it the bar, the icons and the marker.
void LayOutMonsterSlot(BattleWindow& bw, SceneObject& window, int k) {
    const std::string name = "MonsterSlot" + std::to_string(k);
    SceneObject& holder = UiChild(window, name.c_str(), {0.5f, 0.5f}, FromCentre(slotX[k], monsterY), {140.f, 170.f});
    // A boss is doubled in size through this object's scale. The bar and the texts are children of
    // the holder instead, so they keep their size.
    Image& picture = Picture(holder, "Monster", {0.5f, 0.5f}, {0.f, 10.f}, {96.f, 96.f}, "");
    auto& view = picture.object().AddComponent<EnemyBW>();
    view.avatar = &picture;
    view.healthBar = &UiBar(holder, "HealthBar", {0.f, -54.f}, {100.f, 10.f}, barBack, healthRed);
    SkillImage(holder, {0.f, 10.f});
    view.recurEffects = EffectIcons(holder, -72.f);
    view.damageText = &SlotText(holder, {0.f, 70.f});
    // The click passes the slot number within the monsters' side, 0 to 2, although the marker's
    // index in attackChoices is 3 to 5.
    Target(holder, {112.f, 112.f}, bw.attackChoices).onClick.Add(&bw, &BattleWindow::OnActionChoiceSelectedEnemy, k,
                                                                  "BattleWindow::OnActionChoiceSelectedEnemy");
    bw.enemyImage.push_back(&picture);
    bw.enemyScripts.push_back(&view);
    bw.enemyDmgTexts.push_back(view.damageText);
}

// Unlike a monster's slot, this one is not hidden as a whole. SetUpHeroSlot switches the weapon,
// the glow, the bars and the hero's picture one by one, so a new part of the slot needs its own
// switch there.
void LayOutHeroSlot(BattleWindow& bw, SceneObject& window, int k) {
    const std::string name = "HeroSlot" + std::to_string(k);
    SceneObject& holder = UiChild(window, name.c_str(), {0.5f, 0.5f}, FromCentre(slotX[k], heroY), {140.f, 170.f});
    Image& hero = Picture(holder, "Hero", {0.5f, 0.5f}, {-14.f, 14.f}, {80.f, 80.f}, "");
    auto& view = hero.object().AddComponent<PlayerBW>();
    view.avatar = &hero;
    // The glow and the weapon share a centre; the glow is 8 units larger and reaches 4 beyond the
    // weapon on every side.
    Image& legend = Picture(holder, "Legend", {0.5f, 0.5f}, {34.f, 10.f}, {52.f, 52.f}, "fx_spell");
    legend.object().SetShown(false);
    Image& weapon = Picture(holder, "Weapon", {0.5f, 0.5f}, {34.f, 10.f}, {44.f, 44.f}, "");
    view.weapon = &weapon;
    SceneObject& bars = UiChild(holder, "Bars", {0.5f, 0.5f}, {0.f, -44.f}, {100.f, 26.f});
    bw.healthBars.push_back(&UiBar(bars, "HealthBar", {0.f, 6.f}, {100.f, 10.f}, barBack, healthRed));
    bw.magicBars.push_back(&UiBar(bars, "MagicBar", {0.f, -7.f}, {100.f, 8.f}, barBack, magicBlue));
    SkillImage(holder, {0.f, 14.f});
    view.recurEffects = EffectIcons(holder, -70.f);
    bw.heroDmgTexts.push_back(&SlotText(holder, {0.f, 70.f}));
    Target(holder, {112.f, 112.f}, bw.attackChoices).onClick.Add(&bw, &BattleWindow::OnActionChoiceSelectedHero, k,
                                                                  "BattleWindow::OnActionChoiceSelectedHero");
    bw.weaponImages.push_back(&weapon);
    bw.legendImages.push_back(&legend);
    bw.statBars.push_back(&bars);
    bw.playerScripts.push_back(&view);
    // The marker is anchored to the screen's lower left corner, so this is a plain screen position
    // and does not go through FromCentre. Slot 0 gives (240, 346), and the marker, 32 wide, then
    // covers 240 to 272.
    bw.nextTurnPos.push_back({slotX[k] - 30.f, heroY + 56.f, 0.f});  // the marker's lower left corner
}

// Portraits are pushed from left to right in queue order, since BattleQueue matches portrait i
// with queue entry i. Their left edges run from 10 in steps of 86 to 440, and the last one ends at
// 496, inside the strip's 524.
void LayOutQueue(BattleWindow& bw, SceneObject& window) {
    SceneObject& strip = UiChild(window, "BattleQueue", {0.5f, 1.f}, {0.f, -8.f}, {524.f, 64.f});
    strip.AddComponent<Image>().color = panel;
    strip.AddComponent<Button>().onClick.Add(&bw, &BattleWindow::OnBattleQueuePressed, "BattleWindow::OnBattleQueuePressed");
    auto& queue = strip.AddComponent<BattleQueue>();
    queue.qHolder = &strip;
    for (int i = 0; i < queueEntries; ++i) {
        const std::string name = "Entry" + std::to_string(i);
        SceneObject& entry = UiChild(strip, name.c_str(), {0.f, 0.5f}, {10.f + 86.f * i, 0.f}, {56.f, 56.f});
        // Gold marks the place of the next fighter. The colour belongs to the place and not to the
        // fighter, so it needs no update as the queue moves up.
        entry.AddComponent<Image>().color = i == 0 ? palette::gold : barBack;
        auto& prefab = entry.AddComponent<QueuePrefab>();
        prefab.avatar = &Picture(entry, "Avatar", {0.5f, 0.5f}, {}, {48.f, 48.f}, "");
        prefab.posText = &UiLabel(entry, "Position", {1.f, 0.f}, {0.f, 0.f}, {20.f, 20.f}, "", 14);
        prefab.posText->blocksPointer = false;
        entry.SetShown(false);
        queue.qPrefabs.push_back(&prefab);
    }
    bw.queueMenu = &queue;
}

// The attack, both skills and running away end in OnPlayerButtonChoice and differ in the number
// passed: 0 for the attack, 1 and 2 for the skills, 3 for running.
void LayOutCommands(BattleWindow& bw, SceneObject& window) {
    SceneObject& group = UiChild(window, "ActionsGroup", {0.5f, 0.f}, {0.f, 24.f}, {524.f, 120.f});
    group.AddComponent<Image>().color = panel;
    group.SetShown(false);
    bw.actionsGroup = &group;
    SceneObject& main = UiChild(group, "MainCommands", {0.5f, 0.5f}, {}, {524.f, 120.f});
    Button& attack = LabelledButton(main, "AttackButton", {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 80.f}, "");
    attack.onClick.Add(&bw, &BattleWindow::OnPlayerButtonChoice, 0, "BattleWindow::OnPlayerButtonChoice");
    bw.attackButtonImage = &Picture(attack.object(), "Icon", {0.f, 0.5f}, {12.f, 0.f}, {48.f, 48.f}, "battle_attack");
    BindLabel(bw, attack, Language::attack);
    bw.attackTypes = {"battle_attack#0", "battle_attack#1"};
    // Pushed first, so that the attack is actionButtons[0] and the skills that follow get 1 and 2,
    // the same numbers their clicks pass.
    bw.actionButtons.push_back(&attack.object());
    SceneObject& skills = UiChild(group, "Skills", {0.5f, 0.5f}, {}, {524.f, 120.f});
    skills.SetShown(false);
    for (int i = 0; i < 2; ++i) {
        const std::string name = "SkillButton" + std::to_string(i);
        Button& skill = LabelledButton(skills, name.c_str(), {0.5f, 0.5f}, {-95.f + 190.f * i, 0.f}, {170.f, 96.f}, "");
        skill.onClick.Add(&bw, &BattleWindow::OnPlayerButtonChoice, i + 1, "BattleWindow::OnPlayerButtonChoice");
        auto& button = skill.object().AddComponent<SkillButton>();
        button.backImage = &UiImage(skill.object(), "CoolDown", {0.5f, 0.f}, {}, {170.f, 96.f}, Color{0.f, 0.f, 0.f, 0.5f});
        // The icon on the left, the skill's name and its magic cost beside it: two skills may share a picture.
        button.skillImage = &Picture(skill.object(), "Icon", {0.f, 0.5f}, {8.f, 0.f}, {56.f, 56.f}, "");
        button.skillName = &UiLabel(skill.object(), "Name", {0.f, 0.5f}, {68.f, 12.f}, {98.f, 44.f}, "", 14);
        button.manaCost = &UiLabel(skill.object(), "Cost", {0.f, 0.5f}, {68.f, -26.f}, {98.f, 24.f}, "", 14);
        button.manaCost->color = magicBlue;
        skill.object().SetShown(false);
        bw.actionButtons.push_back(&skill.object());
        // This list counts skills alone: skill i is skillButtons[i] but actionButtons[i + 1].
        bw.skillButtons.push_back(&button);
    }
    // Marks the leader's passive (hero 2's) while the skills are open.
    Image& passive = Picture(skills, "LeaderPassive", {1.f, 0.5f}, {-24.f, 0.f}, {32.f, 32.f}, "fx_spell");
    passive.object().SetShown(false);
    bw.passiveActive = &passive.object();
    Button& left = LabelledButton(main, "LeftButton", {0.f, 0.5f}, {80.f, 0.f}, {120.f, 80.f}, CurrentText(Language::skills));
    left.onClick.Add(&bw, &BattleWindow::OnLeftButtonPressed, "BattleWindow::OnLeftButtonPressed");
    left.object().SetShown(false);
    bw.leftButton = &left.object();
    SceneObject& run = Menu(group, "RunCommand");
    Button& runAway = LabelledButton(run, "RunButton", {1.f, 0.5f}, {-16.f, 0.f}, {120.f, 80.f}, "");
    runAway.onClick.Add(&bw, &BattleWindow::OnPlayerButtonChoice, 3, "BattleWindow::OnPlayerButtonChoice");
    BindLabel(bw, runAway, Language::run);
    // SetUpLevel relies on this order: it shows entry 0, the main commands, and hides entry 1, the
    // skills.
    bw.actionSubGroups = {&main, &skills, &run};
}

// The result screen: the title, one column per hero (picture, level, experience bar), the gold with its lucky
// bonus and the passive markers, the experience each hero gains, the rewards and the close button.
void LayOutResultScreen(BattleWindow& bw, SceneObject& window, const CoreScene& core) {
    constexpr int rewardSlots = 4;
    SceneObject& over = Menu(window, "BattleOverMenu");
    over.AddComponent<UiRect>();
    auto& menu = over.AddComponent<CampBattleOverMenu>();
    menu.sl = core.saveLoad;
    menu.bw = &bw;
    // The drop's reveal (the item pop-up, 128 high, 40 above the screen's middle) shows between the heroes and
    // the gold, so it covers no row.
    UiImage(over, "Panel", {0.5f, 0.5f}, {0.f, 20.f}, {440.f, 640.f}, panel);
    menu.winLose = &UiLabel(over, "Title", {0.5f, 0.5f}, {0.f, 300.f}, {400.f, 48.f}, CurrentText(Language::victory), 32);
    for (int k = 0; k < slots; ++k) {
        const std::string name = "ResultHero" + std::to_string(k);
        // The columns stand at -130, 0 and 130, from left to right. In the battle slot 0 is the
        // middle one, so the first hero appears at the left here.
        SceneObject& column = UiChild(over, name.c_str(), {0.5f, 0.5f}, {-130.f + 130.f * k, 190.f}, {120.f, 140.f});
        menu.heroes.push_back(&Picture(column, "Hero", {0.5f, 0.5f}, {-12.f, 10.f}, {80.f, 80.f}, ""));
        menu.heroLvls.push_back(&UiLabel(column, "Level", {0.5f, 0.f}, {-12.f, 0.f}, {80.f, 24.f}, "", 20));
        menu.heroExp.push_back(&UiBar(column, "ExpBar", {44.f, 10.f}, {12.f, 100.f}, barBack, Helpers::green, true));
    }
    SceneObject& gold = UiChild(over, "Gold", {0.5f, 0.5f}, {0.f, -56.f}, {400.f, 48.f});
    Picture(gold, "Coin", {0.5f, 0.5f}, {-120.f, 0.f}, {36.f, 36.f}, "battle_coin");
    menu.gold = &UiLabel(gold, "Amount", {0.5f, 0.5f}, {-40.f, 0.f}, {120.f, 40.f}, "", 28);
    menu.luckyGoldAmount = &UiLabel(gold, "Lucky", {0.5f, 0.5f}, {60.f, 0.f}, {80.f, 40.f}, "", 24);
    menu.luckyGoldAmount->color = palette::gold;
    menu.passiveActiveGoblin = &Picture(gold, "GoldPassive", {0.5f, 0.5f}, {150.f, 0.f}, {32.f, 32.f}, "hero9_face").object();
    SceneObject& exp = UiChild(over, "Exp", {0.5f, 0.5f}, {0.f, -112.f}, {400.f, 48.f});
    UiLabel(exp, "Label", {0.5f, 0.5f}, {-110.f, 0.f}, {80.f, 40.f}, "EXP", 24);
    menu.exp = &UiLabel(exp, "Amount", {0.5f, 0.5f}, {-40.f, 0.f}, {120.f, 40.f}, "", 28);
    menu.passiveActiveKobold = &Picture(exp, "ExpPassive", {0.5f, 0.5f}, {150.f, 0.f}, {32.f, 32.f}, "hero10_face").object();
    for (int k = 0; k < rewardSlots; ++k) {
        const std::string name = "Reward" + std::to_string(k);
        // A dark frame behind each reward: 72 against the picture's 56 leaves 8 visible on every
        // side. No reference to the frame is kept, so it shows whether or not a reward fills it.
        UiImage(over, (name + "Back").c_str(), {0.5f, 0.5f}, {-135.f + 90.f * k, -186.f}, {72.f, 72.f}, barBack);
        menu.itemImages.push_back(&Picture(over, name.c_str(), {0.5f, 0.5f}, {-135.f + 90.f * k, -186.f}, {56.f, 56.f}, ""));
    }
    Button& next = LabelledButton(over, "ContinueButton", {0.5f, 0.5f}, {0.f, -262.f}, {200.f, 56.f}, "");
    next.onClick.Add(&menu, &CampBattleOverMenu::CloseBattleOverMenu, "CampBattleOverMenu::CloseBattleOverMenu");
    BindLabel(bw, next, Language::continueWord);
    // The level-up arrows stand over the heroes' battle slots; each hides itself as its animation ends, so that
    // no arrow of an earlier battle stands over the next one.
    for (int k = 0; k < slots; ++k) {
        // The arrows are children of the window, and arrow k takes its place from slotX, so it
        // belongs to battle slot k and not to result column k.
        const std::string name = "LevelUp" + std::to_string(k);
        Image& arrow = Picture(window, name.c_str(), {0.5f, 0.5f}, FromCentre(slotX[k], heroY + 80.f), {40.f, 40.f},
                               "battle_levelup");
        arrow.object().AddComponent<Animator>(AnimatorController::Load("battle_levelup"));
        arrow.object().AddComponent<AnimComplete>();
        arrow.object().SetShown(false);
        menu.lvlUpAnims.push_back(&arrow.object());
    }
    bw.battleOverMenu = &over;
    // battleOverMenu switches the screen's visibility and bom fills its contents;
    // PopulateBattleOverScreen uses them in that order.
    bw.bom = &menu;
}

void LayOutEndScreens(BattleWindow& bw, SceneObject& window) {
    SceneObject& revive = Menu(window, "ReviveScreen");
    revive.AddComponent<UiRect>();
    UiImage(revive, "Panel", {0.5f, 0.5f}, {0.f, 80.f}, {380.f, 240.f}, panel);
    UiLabel(revive, "Title", {0.5f, 0.5f}, {0.f, 170.f}, {360.f, 40.f}, CurrentText(Language::revive), 24);
    // The price is left blank because RefreshReviveMenu chooses between the item and a gem when
    // the screen opens.
    bw.reviveImage = &Picture(revive, "Price", {0.5f, 0.5f}, {-50.f, 110.f}, {48.f, 48.f}, "");
    bw.reviveText = &UiLabel(revive, "PriceText", {0.5f, 0.5f}, {30.f, 110.f}, {120.f, 40.f}, "", 20);
    LabelledButton(revive, "ReviveButton", {0.5f, 0.5f}, {-90.f, 30.f}, {160.f, 56.f}, CurrentText(Language::revive))
        .onClick.Add(&bw, &BattleWindow::OnReviveButton, "BattleWindow::OnReviveButton");
    LabelledButton(revive, "DeclineButton", {0.5f, 0.5f}, {90.f, 30.f}, {160.f, 56.f}, CurrentText(Language::leave))
        .onClick.Add(&bw, &BattleWindow::OnDeclineRevive, "BattleWindow::OnDeclineRevive");
    bw.reviveScreen = &revive;
    Image& flash = UiImage(window, "ReviveAnim", {0.5f, 0.5f}, {}, {540.f, 960.f}, Color{1.f, 1.f, 1.f, 0.6f});
    // The flash covers the full screen while it fades, so it must let taps through to the battle.
    flash.blocksPointer = false;
    flash.object().SetShown(false);
    bw.reviveAnim = &flash.object();
}

// The attack effects a hero's record does not name: a slash, an arrow and a spell, as hidden templates.
void LayOutEffects(BattleWindow& bw, SceneObject& window) {
    SceneObject& container = UiChild(window, "SkillContainer", {0.5f, 0.5f}, {}, {540.f, 960.f});
    bw.skillContainer = &container;
    SceneObject& templates = Menu(window, "EffectTemplates");
    templates.AddComponent<UiRect>();
    // The templates sit under a parent of their own, apart from skillContainer, so clearing that
    // container would leave them intact.
    bw.meleeEffect = &Picture(templates, "Slash", {0.5f, 0.5f}, {}, {96.f, 96.f}, "fx_slash").object();
    bw.missileEffect = &Picture(templates, "Arrow", {0.5f, 0.5f}, {}, {48.f, 48.f}, "fx_arrow").object();
    bw.spellEffect = &Picture(templates, "Spell", {0.5f, 0.5f}, {}, {48.f, 48.f}, "fx_spell").object();
}

void LayOutMarkers(BattleWindow& bw, SceneObject& window) {
    // Anchored at the lower left so that the positions in nextTurnPos apply unchanged; another
    // anchor would shift the marker for every hero.
    Image& turn = Picture(window, "NextTurn", {0.f, 0.f}, {}, {32.f, 32.f}, "battle_turn");
    turn.object().SetShown(false);
    bw.nextTurnAnim = &turn.object();
    SceneObject& attackMarker = Menu(window, "NextAttack");
    attackMarker.AddComponent<UiRect>();
    bw.nextAttackAnim = &attackMarker;
    for (int id = 0; id < uniqueIds; ++id) {
        const std::string name = "Unique" + std::to_string(id);
        // The indicators stand at x 24, 64 and 104, and at 96 from the top they clear the queue
        // strip, which ends at 72.
        Image& indicator = Picture(window, name.c_str(), {0.f, 1.f}, {24.f + 40.f * id, -96.f}, {32.f, 32.f}, "fx_spell");
        indicator.object().SetShown(false);
        bw.uniquesActiveObjs.push_back(&indicator.object());
    }
}
// The settling of a lost run: what the run gathered, what the king leaves the player, and the way home.
void LayOutGameOver(GameOverWindow& over) {
    SceneObject& window = over.object();
    UiImage(window, "Back", {0.5f, 0.5f}, {}, {540.f, 960.f}, barBack);
    UiImage(window, "Panel", {0.5f, 0.5f}, {0.f, 40.f}, {460.f, 560.f}, panel);
    UiLabel(window, "Info1", {0.5f, 0.5f}, {0.f, 270.f}, {440.f, 40.f}, CurrentText(Language::gameOverInfo1), 24);
    UiLabel(window, "Info2", {0.5f, 0.5f}, {0.f, 220.f}, {440.f, 40.f}, CurrentText(Language::gameOverInfo2), 20);
    UiLabel(window, "Info3", {0.5f, 0.5f}, {0.f, 180.f}, {440.f, 40.f}, CurrentText(Language::gameOverInfo3), 20);
    // Builds one row of the settlement and returns just its amount label, since the caption and
    // the coin stay as they are.
    auto amountRow = [&](const char* name, float y, const LangTexts& label) -> Text& {
        SceneObject& row = UiChild(window, name, {0.5f, 0.5f}, {0.f, y}, {400.f, 56.f});
        UiLabel(row, "Label", {0.5f, 0.5f}, {-90.f, 0.f}, {200.f, 40.f}, CurrentText(label), 20);
        Picture(row, "Coin", {0.5f, 0.5f}, {40.f, 0.f}, {36.f, 36.f}, "battle_coin");
        return UiLabel(row, "Amount", {0.5f, 0.5f}, {120.f, 0.f}, {120.f, 40.f}, "", 28);
    };
    over.currGoldAmt = &amountRow("MapAmount", 90.f, Language::mapAmount);
    over.halfGoldAmt = &amountRow("AfterTaxes", 20.f, Language::afterTaxes);
    // Stands at y 20, the height of the after-taxes row, to the right of its amount.
    Image& passive = Picture(window, "PassiveActive", {0.5f, 0.5f}, {190.f, 20.f}, {40.f, 40.f}, "hero3_face");
    passive.object().SetShown(false);
    over.passiveActive = &passive.object();
    LabelledButton(window, "NextButton", {0.5f, 0.5f}, {0.f, -120.f}, {200.f, 56.f}, CurrentText(Language::next))
        .onClick.Add(&over, &GameOverWindow::OnNext, "GameOverWindow::OnNext");
}
}  // namespace

GameOverWindow& LayOutGameOverWindow(SceneAssembly& scene) {
    GameOverWindow& over = scene.AddWindow<GameOverWindow>(Windows::GameOverWindow);
    // No window order is passed above, so AddWindow's default holds; the battle window names its
    // own to lie over the maps.
    over.sl = scene.core.saveLoad;
    LayOutGameOver(over);
    return over;
}

// The order of the steps matters: the save is set before labels are bound, and the slots exist
// before their buttons and skill animations are collected.
BattleWindow& LayOutBattleWindow(SceneAssembly& scene) {
    BattleWindow& bw = scene.AddWindow<BattleWindow>(Windows::BattleWindow, battleOrder);
    SceneObject& window = bw.object();
    // BattleWindow::OnCreate looks for this component on the window's own object.
    window.AddComponent<ShakeManager>();
    bw.sl = scene.core.saveLoad;
    LayOutBackdrop(bw, window);
    // Heroes go first: both loops append to attackChoices, and swapping them would give the
    // monsters the markers 0 to 2.
    for (int k = 0; k < slots; ++k) LayOutHeroSlot(bw, window, k);
    for (int k = 0; k < slots; ++k) LayOutMonsterSlot(bw, window, k);
    // Buttons 0 to 2 aim at hero slots, 3 to 5 at monster slots, like their markers.
    for (const auto& marker : bw.attackChoices) bw.selectUnitButtons.push_back(marker->GetComponent<Button>());
    LayOutEffects(bw, window);
    LayOutMarkers(bw, window);
    LayOutQueue(bw, window);
    LayOutCommands(bw, window);
    LayOutResultScreen(bw, window, scene.core);
    LayOutEndScreens(bw, window);
    auto& abilities = window.CreateChild("BattleAbilities").AddComponent<BattleAbilities>();
    abilities.bw = &bw;
    abilities.uniquesActive.assign(uniqueIds, Vec3{});
    // Fills skillImages with the heroes' animations and then the monsters'. Callers reach a
    // monster by adding BattleAbilities::monsterSlotOffset to its slot, so the sides may not trade
    // places.
    for (const char* side : {"HeroSlot", "MonsterSlot"}) {
        for (int k = 0; k < slots; ++k) {
            // Neither lookup is tested for null, so these names have to follow the ones given in
            // the slot functions, such as HeroSlot0 with SkillFx below it.
            SceneObject* fx = window.FindChild(side + std::to_string(k))->FindChild("SkillFx");
            abilities.skillImages.push_back(fx->GetComponent<PlayAnim>());
        }
    }
    // This text belongs to no slot; it stands 220 above the centre, 80 above the middle of the
    // monsters' row.
    abilities.miscText = &SlotText(window, {0.f, 220.f});
    bw.ba = &abilities;
    return bw;
}
