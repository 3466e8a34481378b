#pragma once
#include <array>
#include <memory>
#include <vector>

#include "castle/TavUseItem.h"
#include "castle/TavernHero.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Vec.h"

class Actor;
class CastleWindow;
class DailyQuestMenu;
class DungeonMenu;
class Helpers;
class Item;
class SaveLoad;

// The tavern: every hero of the game in one roster, hiring the ones not yet owned, a hero's information
// panel, and the care of owned heroes (healing, recall, stars, items). It keeps nothing of its own: what it
// shows and changes lives in the hero records and the inventory.
class TavernMenu : public Component {
public:
    // What a heal of the missing health and magic gives for the gold held.
    struct Heal {
        float health = 0.f, magic = 0.f, price = 0.f;
    };

    Ref<SaveLoad> sl;
    Ref<Helpers> helper;
    Ref<CastleWindow> cw;
    Ref<DailyQuestMenu> dailyQuests;
    Ref<SceneObject> tavernMenu;
    Ref<DungeonMenu> dungeonMenu;
    // Row i is the row of hero i.
    std::vector<Ref<TavernHero>> heroList;
    // The parents of the rows of owned and of not-owned heroes; their child order is the shown order.
    Ref<SceneObject> unlockedList, lockedList;
    // Where the rows of a list stand: a row's place is its index's column and line, from the list's top left.
    int rowsPerLine = 4;
    Vec2 rowStep{120.f, 140.f};

    // The care menu of an owned hero: [0] heal, [1] recall; texts [0] heal price, [1] gold held.
    Ref<SceneObject> tavernHeroClickMenu;
    std::array<Ref<SceneObject>, 2> tavernChoiceButtons;
    std::array<Ref<Text>, 2> totalCurrGoldAmts;
    Ref<SceneObject> healAnim;
    // Recall All: its confirmation, its button, and the texts [0] run gold, [1] gold kept.
    Ref<SceneObject> recallAllMenu, recallAllButton;
    std::array<Ref<Text>, 2> recallMenuGold;
    Ref<SceneObject> useItemButton;
    Ref<SceneObject> dailiesReadyDot, dailiesButton;
    int heroClicked = 0;

    // The information panel.
    Ref<SceneObject> heroInfoMenu;
    Ref<Image> heroPortrait, heroWeapon;
    Ref<Text> heroLevel, heroName, heroStats, heroPwr, heroWeaponLevel;
    Ref<Image> heroLevelBack;
    Ref<SceneObject> expBarInfoMenu;
    std::array<Ref<Image>, 3> stars;
    Ref<Text> tokens;
    Ref<Image> tokenImage;
    // The star upgrade's button; its child text shows the gold price.
    Ref<SceneObject> upgradeStarObj;
    Ref<Text> upgradeStarPrice;
    // The stat explanations: [0] frame, [1] page one, [2] page two.
    std::array<Ref<SceneObject>, 3> statInfoMenus;
    std::array<Ref<Image>, 3> abilities;
    std::array<Ref<Text>, 3> abilityLevels;
    Ref<Image> attackRangeImage;
    std::array<Sprite, 2> physOrMagSprites;  // physical, magic
    Ref<Image> legendParticle;
    // The shown hero's place among the owned rows.
    int currIndex = 0;

    // The hire panel: [0] name, [1] how to unlock.
    Ref<SceneObject> heroHireMenu;
    std::array<Ref<Text>, 2> hireTexts;
    Ref<Image> hireFace;
    Ref<SceneObject> hireButton;

    // The item list and item mode.
    Ref<SceneObject> useItemMenu, itemInUseObject;
    Ref<Text> itemInUseQtyText, itemInUseAmtText;
    Ref<Image> itemInUseTypeImg, itemInUseImage;
    Ref<SceneObject> useItemContentParent, useItemPrefab, useItemAnim;
    std::array<Sprite, 3> useItemTypeSprites;  // health, magic, experience
    bool isItemInUse = false;
    std::shared_ptr<Item> currItemInUse;
    // A bar is filling; taps on rows wait.
    bool waitForLeveling = false;
    // The share of the last daily heal still to be told; 0 when there is nothing to tell.
    int tellDailyHealAmt = 0;

    // --- Roster and hiring ---

    // Opens the tavern's front page: rows refreshed and sorted into the owned and locked lists.
    void OnTavernOpen();
    // Refreshes every row from its hero.
    void UpdateTavernHeroList();
    // The hire rule of a hero not owned yet.
    bool IsActorReadyToUnlock(int heroId) const;
    // The row of a hero (the last that matches; row 0 when none does).
    TavernHero& GetTavernHeroById(int heroId) const;
    // A row was tapped: item mode uses the item on its hero; otherwise the care menu or the hire panel.
    void HeroMenu(int heroSelected);
    // The tapped row's place among its list's rows.
    void GetHeroButtonIndex(SceneObject* row);
    // The information panel of the tapped hero.
    void HeroInfo();
    // Shows the next (or previous) owned hero in the panel, wrapping around.
    void NextOrPreviousActor(bool next);
    // Hires the tapped hero, paying what its rule asks; nothing when it is owned or the rule does not hold.
    void HireHero();
    // The owned rows by level, highest first; equal levels keep their order.
    void SortHeroes();
    // The level of the owned row at a place.
    int THLevel(int index) const;
    void OpenStatMenu();
    void NextStatMenu();
    void CloseStatMenu();
    void CloseHeroInfoMenu();
    void CloseHeroChoiceMenu();
    void CloseHireMenu();
    // Item mode ends; otherwise the tavern closes and the hub refreshes its marks.
    void CloseTavernMenu();

    // --- Care ---

    // The heal of a hero for the gold held, with the tavern's discount.
    Heal HealAmount(const Actor& hero) const;
    // The heal button shows while the hero misses health or magic, with its price.
    void UpdateHealButton();
    void HealHeroButton();
    // A new day's rest for every hero, by the tavern's level; told at the next opening.
    void DailyTavernUpdate();
    // The share of run gold Recall All keeps: 0.8 with the main building at level 3, 0.65 at level 2, else 0.5.
    float RecallPercOff() const;
    // Brings the tapped hero home; the last hero of a run ends it through the party picker's confirmation.
    void RecallHeroButton();
    // The party picker's confirmation accepted: the recalled hero's run is paid out and ended.
    void RecallFromDungeonLastHero();
    void OpenRecallAllMenu();
    void CloseRecallAllMenu();
    // Every hero not at sea comes home with a share of both runs' gold.
    void ConfirmRecallAll();
    // One more star for tokens and gold.
    void UpgradeStarsButton();
    // The star area of the information panel.
    void UpdateStarsAndTokens(const Actor& hero);
    // The rows of the items that can be used on heroes, made again after every load.
    void SetUpUseItemsFirstTime();
    // Opens the item list with the items held.
    void OnUseItemMainButton();
    // Item mode: the next tapped hero gets this item.
    void UseItemClicked(std::shared_ptr<Item> item);
    void UseItemOnHero(std::shared_ptr<Actor> hero, TavernHero& row, std::shared_ptr<Item> item);
    // The type icon of an item (null for a type without one).
    const Sprite* UseItemTypeSprite(const Item& item) const;
    // Kept as handlers; they do nothing.
    void HealAllHeroesButton() {}
    void QuickHealButton() {}

private:
    // The bars that fill a point at a time.
    Routine AddHealthCo(std::shared_ptr<Actor> hero, Ref<TavernHero> row, int amount);
    Routine AddMagicCo(std::shared_ptr<Actor> hero, Ref<TavernHero> row, int amount);
    Routine AddExpCo(std::shared_ptr<Actor> hero, Ref<TavernHero> row, int exp);

    Actor* Hero(int heroId) const;
    std::shared_ptr<Actor> HeroPtr(int heroId) const;
    void SetHeroInfoMenu(const Actor& hero);
    void TutorialStep(int from);
    void LeaveItemMode();
    void RefreshItemInUse();
    void SendHome(Actor& hero);
    // Places the rows of both lists by their order.
    void StackRows();
    // Stacks the shown rows of the item list from its top.
    void StackItemRows();
};
