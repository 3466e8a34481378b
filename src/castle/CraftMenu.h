#pragma once
#include <array>
#include <memory>
#include <vector>

#include "castle/CraftItem.h"
#include "castle/DecoMenu.h"
#include "castle/DecorMenuItem.h"
#include "core/Item.h"
#include "core/PlayAnim.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"

class SaveLoad;

// Crafting of items, tools and decorations: the blacksmith's recipes, opened step by step by the main quest.
class CraftMenu : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<DecoMenu> decoMenu;
    // The choice between items, tools and decorations, the item and tool crafting, the decoration crafting.
    Ref<SceneObject> topMenu, craftItemMenu, craftDecoMenu;
    Ref<SceneObject> decoTopMenu, decoChoiceMenu, decoCraftMenu;
    Ref<SceneObject> decorButtonLock;
    // The list's rows, made from the row template under the scroll's content.
    Ref<ScrollView> craftScroll;
    Ref<UiRect> scrollContent;
    Ref<SceneObject> craftItemPrefab;
    std::vector<Ref<CraftItem>> craftRows;
    // The chosen recipe: its picture and name, its ingredients as "need/held" (each picture shows with the cell
    // it sits in), its gold, the button.
    Ref<Image> itc;
    Ref<Text> itcName;
    std::array<Ref<Image>, Item::maxIngredients> itemsNeeded;
    std::array<Ref<Text>, Item::maxIngredients> itemNeededQty;
    Ref<Text> goldNeeded;
    Ref<SceneObject> craftButton;
    Ref<PlayAnim> itemCraftedFX;

    // Decoration crafting: a lock per set (each lock's parent is its cover), the rows of the chosen set, and the
    // chosen decoration's preview, ingredients (each text's parent is its cell), gold, stock and button.
    std::vector<Ref<SceneObject>> decoTypeButtonsLocks;
    Ref<UiRect> decoMenuContent;
    std::vector<Ref<DecorMenuItem>> decoRows;
    Ref<SceneObject> currDecoItemParent;
    std::array<Ref<Text>, 6> decoNeedTexts;
    Ref<Text> decoGoldText, decoQtyText;
    Ref<SceneObject> decoCraftButton;
    Ref<PlayAnim> decoCraftedFX;

    // The item list (true) or the tool list is shown; the chosen recipe; the chosen decoration of the chosen set.
    bool isCraftItem = true;
    std::shared_ptr<Item> currItem;
    int currDecoTypeID = 0;
    int currDecoID = 0;

    // Opens the choice of lists, from quest 15 on.
    void OpenCraftMenu();
    // Opens the item list (true) or the tool list, with the first fishing rod's recipe.
    void OpenCrafting(bool isItems);
    void UpdateCraftItemsScroll();
    void UpdateCraftToolsScroll();
    // Chooses an item's recipe (the row that scrolls under the list's selector).
    void UpdateCraftItem(int itemID);
    // Crafts one of the chosen recipe; checked again at the press, so a double tap crafts once.
    void CraftItemButton();
    // One row per craftable item, in inventory order; rebuilt after every load.
    void AddCraftItemsFirstTime();
    // Hides the whole menu.
    void CloseCraftMenu();
    // Decoration crafting, from quest 49 on: the sets, their decorations, one decoration's recipe and the craft.
    void OpenCraftDecorMenu();
    void SelectDecoTypeButton(int decoTypeId);
    void ClearAllDecoObjects();
    void UpdateCraftDecorMenu();
    // Chooses a decoration's recipe; before quest 51 only the crate (13) can be chosen, others give a notice.
    void UpdateDecorItem(int decoID);
    // Whether the chosen decoration's ingredients and gold are held; paints the shortages and shows the button.
    bool CheckSetIfCanCraft();
    // Crafts one of the chosen decoration; checked again at the press.
    void CraftDecoItemButton();

    // The six ingredient items of every decoration, in the order of its needs.
    static constexpr std::array<int, 6> decoIngredients{70, 69, 71, 72, 73, 74};

    // The first quest at which the menu opens, and the recipe every list opens on.
    static constexpr int firstCraftQuest = 15;
    static constexpr int firstRecipe = 30;

private:
    // Whether a type belongs to the list shown.
    static bool InList(Item::itemTypes type, bool items);
    void RefreshList(bool items);
    // Open at the current quest, and every ingredient and the gold held.
    bool Craftable(const Item& item) const;
    Decoration* CurrentDecoration() const;
    void Shake(const Ref<SceneObject>& target);
};
