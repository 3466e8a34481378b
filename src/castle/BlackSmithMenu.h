#pragma once
#include <array>
#include <memory>
#include <vector>

#include "castle/CraftMenu.h"
#include "castle/Forge_WeaponChoice.h"
#include "castle/InvItem.h"
#include "core/PlayAnim.h"
#include "core/RecordAssets.h"
#include "core/ShakeManager.h"
#include "core/Weapon.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"

class CastleWindow;
class SaveLoad;

// The blacksmith: weapons fortified and evolved, items used and sold; it holds the crafting menu.
class BlackSmithMenu : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<CastleWindow> cw;  // the hub: its click helper and energy texts
    Ref<SceneObject> forgeMenu, fortifyMenu, inventoryMenu, useItemMenu;
    Ref<CraftMenu> craftMenu;
    Ref<Image> skyDrop;

    // The forge: the chosen weapon, its stat lines (damage, physical and magic defence, attack speed) and the
    // damage icon ([0] physical, [1] magic).
    Ref<Image> weaponMainImage;
    Ref<Text> weaponLevelText, weaponNameText;
    std::vector<Ref<Text>> weaponAttributes;
    Ref<Image> weapDmgAttImage;
    std::array<Picture, 2> weapDmgAttSprite;
    int currWeaponID = 0;
    std::shared_ptr<Weapon> currWeapon;
    std::vector<Ref<Forge_WeaponChoice>> weaponChoices;  // index = hero id
    Ref<ScrollView> weaponScroll;
    std::vector<Ref<Image>> legendImages;

    // The fortify panel: the gain and arrow of each stat, the needs (item 5, item 7, the evolve item, gold) as
    // "need / held", the chance and the next level.
    Ref<Image> fortWeapImage, fortDmgAttImage;
    std::array<Ref<Text>, 4> attributesAdded;
    std::array<Ref<Image>, 4> attributeImages;
    std::array<Ref<Text>, 4> materialNeeded;
    Ref<SceneObject> goToFortifyButton, fortifyButton;
    std::vector<int> matNeededAmt;
    Ref<Text> percToFortify, nextLevelText;
    Ref<PlayAnim> successAnim;
    Ref<Image> evolveItemNeededImage;
    std::array<int, 4> evoItemTypes{54, 55, 56, 57};  // the evolve item of each stage
    Ref<SceneObject> upBuildingText;
    Ref<ShakeManager> shakeManager;

    // The inventory: the selected item's texts, one slot per item in inventory order.
    Ref<Text> itemName, itemInfo, itemWorthText;
    Ref<SceneObject> invListObject, invItemPrefab;
    Ref<ScrollView> invScrollRect;
    std::vector<Ref<InvItem>> invList;
    Ref<SceneObject> sellMenu, sellButton, useButton, noItemsTextObject;
    int currItemID = -1;
    int currSellAmount = 1;
    Ref<SceneObject> upButton, downButton;
    Ref<Text> sellItemPriceText, sellItemTotalPriceText, sellItemQuanity, sellItemName, sellItemCurrAmountText;
    Ref<Image> sellItemImage;

    // Using an item: its panel, the energy pop-up and the result of a material bag.
    Ref<Text> useItemNameText, useItemInfoText, useItemAmtText;
    Ref<Image> useItemImage;
    Ref<Image> itemAddedImg;
    Ref<Text> itemAddedText;
    Ref<SceneObject> itemsAddedMenu;
    std::vector<Ref<Image>> itemsAddedImgs;
    std::vector<Ref<Text>> itemsAddedTexts;

    // Opens the blacksmith's front page: its sky, and the tutorial's welcome.
    void OnBlackSmithOpen();
    // The inventory's slots are made the first time the menu shows.
    void OnShow() override;
    void PopulateItemsFirstTime();
    void CloseBlackSmith();

    // The forge: the weapon cards, the chosen weapon, the fortify panel and the attempt.
    void OpenCloseForgeMenu(bool close);
    void UpdateWeaponScroll();
    // Chooses a hero's weapon (the card that scrolls under the list's selector).
    void UpdateWeaponChoice(int heroId);
    void UpdateFortifyButtons();
    void OpenFortifyMenu();
    void UpdateFortifyMenu();
    void ExitFortifyMenu();
    // One attempt, paid whether it works or not; checked again at the press, so a stale panel pays nothing.
    void FortifyWeaponButton();
    // Whether the chosen weapon can be fortified now: every need held, the legendary stage learnt, the forge
    // built far enough.
    bool CanFortify() const;
    void SetLegendaryWeapon(const Weapon& weapon);

    // The inventory, its items used and sold.
    void OpenInventory();
    void UpdateInventoryItems();
    void ClearInventoryInfo();
    void ItemClicked(int itemIndex);
    void OpenUseItemMenu();
    void UseItemButton();
    void CloseUseItemMenu();
    void SetItemAddedMenu(const std::vector<int>& itemIds, const std::vector<int>& amounts);
    void ExitItemAddedMenu();
    void OpenSellItemMenu();
    void SellItemQuantity(bool more);
    void SellItem();
    void SetSellButtons();

    // The two fortify materials, the bags and the energy item's use.
    static constexpr int firstMaterial = 5, secondMaterial = 7;
    static constexpr int smallBag = 65, largeBag = 66;
    static constexpr int legendNode = 24;
    static constexpr int forgeBuilding = 4;

private:
    bool populated = false;

    Item* InventoryItem(int id) const;
    int Held(int id) const;
    Item* CurrentItem() const { return InventoryItem(currItemID); }
    void UseEnergyItem(Item& item);
    void OpenMaterialBag(Item& item, int draws, const std::vector<int>& contents);
};
