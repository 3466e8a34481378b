/*
 * Builds the pop-ups for stats, hero unlock, item gain and gold gain on one canvas, and the screen
 * fader on another above it. Each layout function creates its objects, adds the component that
 * runs them and fills in that component's references. It then registers the component with the
 * game state or the helpers, through which the rest of the game can reach it. Pop-ups start
 * hidden, and the panels among them get a close button.
 */
#include "core/PopUpsScene.h"

#include <string>
#include <vector>

#include "core/CoreScene.h"
#include "core/GoldGain.h"
#include "core/Helpers.h"
#include "core/HeroUnlock.h"
#include "core/ItemGain.h"
#include "core/Palette.h"
#include "core/PlayAnim.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "core/ScreenFader.h"
#include "core/UpStatMenu.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
// The pop-ups draw above every screen and message; the fader above them.
constexpr int popUpOrder = 15, faderOrder = 20;

const Color panelColor = palette::midnight;
const Color frameColor = palette::violet;
const Color labelColor = palette::straw;
// The fireworks' colours, in the order they go off.
const Color fireworkColors[] = {palette::coral, palette::gold, Color::FromBytes(0x73, 0xEF, 0xF7), palette::lime};

// Returns a copy of the set's frames, so each animation owns its list.
std::vector<Sprite> Frames(const char* set) { return SpriteSets::Load(set).frames; }

// A frame animation of a sprite set on an image of its own.
PlayAnim& Animation(SceneObject& parent, const char* name, Vec2 position, Vec2 size, const char* set,
                    float animSpeed) {
    Image& image = UiImage(parent, name, {0.5f, 0.5f}, position, size, Color::White());
    image.blocksPointer = false;
    PlayAnim& anim = image.object().AddComponent<PlayAnim>();
    anim.anims = Frames(set);
    anim.animSpeed = animSpeed;
    // Shows the first frame before the animation has taken a step. front() needs a set with at
    // least one frame.
    image.sprite = anim.anims.front();
    return anim;
}

// A panel that its "X" button in the top right corner hides again.
SceneObject& Panel(SceneObject& parent, const char* name, Vec2 size) {
    SceneObject& panel = UiChild(parent, name, {0.5f, 0.5f}, {0.f, 0.f}, size);
    // Hidden from the start; whoever uses the panel shows it, and the button below hides it again.
    panel.SetShown(false);
    panel.AddComponent<Image>().color = panelColor;
    Image& close = UiImage(panel, "Close", {1.f, 1.f}, {-22.f, -22.f}, {32.f, 32.f}, frameColor);
    UiLabel(close.object(), "X", {0.5f, 0.5f}, {0.f, 0.f}, {32.f, 32.f}, "X");
    // The function keeps a Ref to the panel and tests it on each click, so an empty reference
    // makes the click do nothing.
    close.object().AddComponent<Button>().onClick.AddFunction([shown = Ref<SceneObject>(&panel)] {
        if (shown) shown->SetShown(false);
    });
    return panel;
}

// The coin (tinted gold or green by the gain) with the amount below; the coin's animation hides it at its end.
void LayOutGoldGain(SceneObject& popUps, SaveLoad& sl) {
    PlayAnim& coin = Animation(popUps, "GoldGain", {0.f, -60.f}, {48.f, 48.f}, "fx_coin", 0.15f);
    // Makes the object hide when the frames have played through, so nothing else has to close this
    // pop-up.
    coin.deactivateOnEnd = true;
    SceneObject& gold = coin.object();
    gold.SetShown(false);
    GoldGain& gain = gold.AddComponent<GoldGain>();
    // GoldGain sits on the same object as the coin's PlayAnim, so hiding that object takes the
    // amount away too.
    gain.animImage = &coin;
    gain.goldAddedText = &UiLabel(gold, "Amount", {0.5f, 0.f}, {0.f, -16.f}, {160.f, 24.f}, "", 20);
    sl.goldGainObj = &gain;
}

// The item's picture over turning rays.
void LayOutItemGain(SceneObject& popUps, SaveLoad& sl) {
    SceneObject& item = UiChild(popUps, "ItemGain", {0.5f, 0.5f}, {0.f, 40.f}, {64.f, 64.f});
    item.SetShown(false);
    // The rays are a child of the pop-up object, so they appear and vanish with it when ItemGain
    // shows or hides that object.
    Animation(item, "Glow", {0.f, 0.f}, {128.f, 128.f}, "fx_glow", 0.1f);
    ItemGain& gain = item.AddComponent<ItemGain>();
    gain.itemImage = &UiImage(item, "Picture", {0.5f, 0.5f}, {0.f, 0.f}, {64.f, 64.f}, Color::White());
    // Neither the picture nor the rays take taps, so the screen below stays usable while items are
    // shown.
    gain.itemImage->blocksPointer = false;
    sl.itemGainObj = &gain;
}

// The hero's face with its stars and attack kind, and the ten stat values below.
void LayOutUpStatMenu(SceneObject& popUps, SaveLoad& sl) {
    SceneObject& panel = Panel(popUps, "UpStatMenu", {300.f, 480.f});
    UpStatMenu& menu = panel.AddComponent<UpStatMenu>();
    sl.upStatMenu = &menu;
    menu.heroImage = &UiImage(panel, "Hero", {0.5f, 1.f}, {0.f, -52.f}, {64.f, 64.f}, Color::White());
    for (int k = 0; k < 3; ++k) {
        const std::string name = "Star" + std::to_string(k);
        // The stars stand side by side around the middle: x is -24, 0 and 24 for k = 0, 1 and 2.
        Image& star = UiImage(panel, name.c_str(), {0.5f, 1.f}, {-24.f + 24.f * k, -118.f}, {24.f, 24.f},
                              Color::White());
        star.sprite = SpriteSets::Load("fx_star")[0];
        // Stars start hidden, so only those switched on later are seen.
        star.object().SetShown(false);
        menu.stars.push_back(&star);
    }
    menu.attImage = &UiImage(panel, "AttackKind", {0.5f, 1.f}, {60.f, -52.f}, {32.f, 32.f}, Color::White());
    // The order counts: index 0 is the sword and index 1 the staff.
    menu.attTypeSprites = {SpriteSets::Load("w_sword_0")[0], SpriteSets::Load("w_staff_0")[0]};
    // Name k and value k share a row, so this order also fixes which stat menu.stats[k] stands
    // for. Moving an entry here means moving it wherever the values are written.
    const LangTexts* names[] = {&Language::health, &Language::magic,   &Language::attack,   &Language::phyDef,
                                &Language::magDef, &Language::agility, &Language::luck,     &Language::accuracy,
                                &Language::power,  &Language::level};
    // The count must match the entries of names, which is indexed with k.
    for (int k = 0; k < 10; ++k) {
        // Rows go down from the panel's top edge in steps of 30: y is -150 for the first and -420
        // for the tenth, within the panel's height of 480.
        const float y = -150.f - 30.f * k;
        const std::string label = "StatName" + std::to_string(k), value = "Stat" + std::to_string(k);
        Text& name = UiText(panel, label.c_str(), {0.5f, 1.f}, {-60.f, y}, {150.f, 24.f});
        name.alignment = TextAnchor::MiddleLeft;
        name.text = CurrentText(*names[k]);
        name.color = labelColor;
        // The value starts empty beside its name.
        menu.stats.push_back(&UiLabel(panel, value.c_str(), {0.5f, 1.f}, {80.f, y}, {110.f, 24.f}, ""));
    }
}

// The hero's portrait, weapon, walk, abilities and name, with four fireworks around them.
void LayOutHeroUnlock(SceneObject& popUps, Helpers& helper) {
    SceneObject& panel = Panel(popUps, "HeroUnlock", {380.f, 440.f});
    HeroUnlock& unlock = panel.AddComponent<HeroUnlock>();
    helper.heroUnlockMenu = &unlock;
    const Vec2 fireworkPlaces[] = {{-120.f, 150.f}, {120.f, 120.f}, {-110.f, -40.f}, {125.f, -70.f}};
    // k also indexes fireworkColors, which has four entries like fireworkPlaces; another place
    // needs another colour.
    for (size_t k = 0; k < std::size(fireworkPlaces); ++k) {
        const std::string name = "Firework" + std::to_string(k);
        PlayAnim& firework = Animation(panel, name.c_str(), fireworkPlaces[k], {128.f, 128.f}, "fx_firework", 0.1f);
        firework.deactivateOnEnd = true;
        // The frames are tinted through the image's colour, so one sprite set serves the four
        // fireworks.
        firework.GetComponent<Image>()->color = fireworkColors[k];
        // Animation leaves its object shown, so each firework is hidden here until it is set off.
        firework.object().SetShown(false);
        unlock.fireworks.push_back(&firework);
    }
    unlock.heroImage = &UiImage(panel, "Hero", {0.5f, 1.f}, {0.f, -120.f}, {128.f, 128.f}, Color::White());
    // The walk takes the hero's own frames when the pop-up shows.
    Image& walk = UiImage(panel, "Walk", {0.5f, 0.5f}, {-110.f, 100.f}, {64.f, 64.f}, Color::White());
    walk.object().SetShown(false);
    // Added directly and not through Animation, which would need a sprite set now. The list is
    // still empty, and PlayAnim's loop ends at once on an empty list, so the frames must be given
    // before it plays.
    unlock.anim = &walk.object().AddComponent<PlayAnim>();
    unlock.weaponImage = &UiImage(panel, "Weapon", {0.5f, 0.5f}, {110.f, 100.f}, {48.f, 48.f}, Color::White());
    for (int k = 0; k < 3; ++k) {
        const std::string name = "Skill" + std::to_string(k);
        // The abilities stand in a row near the bottom, at x = -60, 0 and 60, in the order of
        // skillImages.
        unlock.skillImages.push_back(
            &UiImage(panel, name.c_str(), {0.5f, 0.f}, {-60.f + 60.f * k, 110.f}, {40.f, 40.f}, Color::White()));
    }
    unlock.heroNameText = &UiLabel(panel, "Name", {0.5f, 0.f}, {0.f, 50.f}, {300.f, 28.f}, "", 24);
}
}  // namespace

void LayOutPopUps(SceneAssembly& scene) {
    // The game state and the helpers must exist before this call: both are dereferenced here and
    // receive pointers to the pop-ups.
    SaveLoad& sl = *scene.core.saveLoad;
    SceneObject& popUps = scene.Canvas("PopUps", popUpOrder);
    LayOutUpStatMenu(popUps, sl);
    LayOutHeroUnlock(popUps, *scene.core.helpers);
    LayOutItemGain(popUps, sl);
    LayOutGoldGain(popUps, sl);
}

void LayOutScreenFader(SceneAssembly& scene) {
    // A canvas of its own, at order 20 against the pop-ups' 15, lets the fade cover them too.
    SceneObject& canvas = scene.Canvas("ScreenFader", faderOrder);
    SceneObject& fade = canvas.CreateChild("Fade");
    fade.AddComponent<UiRect>().Stretch();
    Image& sheet = fade.AddComponent<Image>(SpriteSets::Load("fx_fader")[0]);
    // The sheet is stretched over the whole canvas, so if it took taps it would keep them from the
    // screens and pop-ups below.
    sheet.blocksPointer = false;
    fade.AddComponent<Animator>(AnimatorController::Load("fx_fader"));
    fade.AddComponent<ScreenFader>();
}
