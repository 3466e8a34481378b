#pragma once
#include <memory>
#include <vector>

#include "core/PlayAnim.h"
#include "map/ItemChoices.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Actor;
class Image;
class Item;
class RandomMapTest;
class SaveLoad;
class SceneObject;
class StoryMap;
class Text;

// The bar along the top of the screen while a party is out on a map: the floor or the story text and the quest
// marker when closed; the run's gold, the party with its bars, the main quest and the materials when opened,
// from where items are used on a hero.
class DungeonTopUI : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<RandomMapTest> rmt;
    Ref<StoryMap> sm;
    Ref<SceneObject> UIMenu;                // the open bar's panel
    // The dimmer behind the open bar on tall screens.
    Ref<SceneObject> topFader;
    Ref<SceneObject> topUITextDungeon, topUITextStory, topUITextBack;
    std::vector<Ref<SceneObject>> heroObjectUI;  // one holder per hero slot
    Ref<Text> currGold;
    Ref<Text> questText, currQuestGoal;     // the current main quest's summary, and "progress / target"
    // "Recall" in the open bar: to the castle at once, the run kept. Hidden through the early tutorial, shown
    // again once the first hunt is won.
    Ref<SceneObject> exitMapButton;
    // The marker shown while the current main quest is ready to hand in.
    Ref<SceneObject> questReadyImage;
    std::vector<Ref<Text>> materials;       // quantities of items 5, 6 and 7
    Ref<SceneObject> itemChoiceMenu;        // the use-item panel of a hero
    Ref<SceneObject> chooseItemMenu;        // the list of potions of one kind
    std::vector<Ref<SceneObject>> itemMenuButtons;      // the story map's: health, magic, repel, revive
    std::vector<Ref<SceneObject>> dungItemMenuButtons;  // the dungeon's: entry 0 the torch
    Ref<Image> imHeroImage;                 // the chosen hero in the potion list
    Ref<Text> imHeroStatText;               // "HP " or "MP " with current / maximum
    int currHeroID = 0;                     // the hero the items are used on
    Ref<PlayAnim> itemUsedAnim;             // played when a potion is used
    std::vector<Ref<ItemChoices>> itemChoices;  // the potion slots made so far; kept for the whole run
    Ref<SceneObject> itemChoicePrefab;      // the template of a potion slot
    Ref<SceneObject> itemChoiceParent;
    bool healHP = true;                     // the list holds health potions (else magic potions)
    int currItemButtonId = 0;
    Ref<SceneObject> leaderBonusObject;     // shown when the leader's passive strengthens the potions
    Ref<SceneObject> storyItemsMenu, dungeonItemsMenu;
    Ref<Text> stepAmtLeft;                  // repel steps left
    std::vector<Ref<Image>> heroAvatar;     // the slots' hero pictures
    std::vector<Ref<SceneObject>> heroExp, heroHealth, heroMagic;  // the slots' bars
    std::vector<Ref<Text>> heroLevel;       // the slots' levels
    std::vector<std::shared_ptr<Actor>> currentActors;  // the heroes shown

    // Opens (true) or closes the bar's panel; walking stops while it is open.
    void OnTopUIMenuButton(bool openMenu);
    // The run's gold and the party shown in the open bar, a slot without a hero hidden.
    void LoadHeroData(int gold, std::vector<std::shared_ptr<Actor>> currHeroes);
    // Shows or hides a slot's picture, bars and level together.
    void SetActiveHeroAvatars(int index, bool yesOrNo);
    // The quantities of the three building materials.
    void SetMaterialAmounts();
    // "Lvl " and the dungeon's floor on the dungeon text.
    void UpdateTopUILevelText();
    // Shows the quest marker exactly when the current main quest's progress has reached its target.
    void CheckSetQuestReadyDot();
    // The bar shown closed, with the text of the map being walked.
    void ChangeTopUIForMode();
    // Hidden before a battle (false), back closed after it (true).
    void CloseTopUIForBattle(bool closeMenu);
    // The use-item panel for the hero of a slot: only the kinds that can be used on it now.
    void OpenUseItemMenu(int heroSelected);
    // A kind button: 0 and 1 open the health and magic potion lists, 2 uses a repel, 3 a revive on the hero.
    void ItemButtonChoices(int buttonID);
    // Fills the potion list with every held item of a kind, in inventory order.
    void UpdateItemList(int itemType);
    // A potion slot: one of its item on the chosen hero.
    void UseHpMpItems(int buttonID);
    // Lifts all fog of the floor for one torch.
    void UseTorchButton();
    // Closes the potion list.
    void OnUseItemMenuBackButton();

private:
    bool OnStory() const;
    int RunGold() const;
    void TogglePlayerMovement(bool on);
    void ShowUseItemMenu(bool shown);
    void ShowQuest();
    Actor* CurrentHero() const;
    // What a potion restores to a stat whose maximum is given; percentage potions restore a share of it.
    static int PotionAmount(const Item& potion, int maximum, bool leaderBonus);
    void HealthPotion(Item& potion, Actor& hero);
    void MagicPotion(Item& potion, Actor& hero);
};
