/*
 * Runs two crafting paths that share the save's gold, inventory and current quest. For items and
 * tools, one set of rows is filtered by type, a chosen row becomes currItem, and the craft button
 * checks, spends and repaints from it. For decorations, a set and then a decoration within it are
 * chosen, and that pair of numbers is looked up again at each step. Both paths go from panel to
 * panel by showing one and hiding another, and both repaint after a craft so that the figures and
 * the button match what is left.
 */
#include "castle/CraftMenu.h"

#include <string>

#include "castle/DailyQuestMenu.h"
#include "castle/ShownGrid.h"
#include "core/Helpers.h"
#include "core/OptionalParts.h"
#include "core/ShakeManager.h"
#include "core/SaveLoad.h"
#include "platform/SceneObject.h"
#include "text/Language.h"

namespace {
constexpr int crateDecoration = 13;
// Together with the 48 below, this leaves quests 49 and 50 as a stretch where the decoration menu
// opens but UpdateDecorItem accepts the crate alone.
constexpr int lastQuestBeforeDecorations = 50;
constexpr int lastQuestDecorationsLocked = 48;
constexpr int craftedQuest = 5;  // daily quest: an item crafted
constexpr int craftingGuide = 2; // misc quest: the crafting guide was shown
constexpr Vec2 rowCell{180.f, 92.f};
constexpr float previewScale = 1.3f;  // the chosen decoration's row, enlarged over its recipe

// The main quests that ask for a crafted item: (quest, item).
constexpr std::pair<int, int> questTies[] = {{15, 30}, {24, 46}, {27, 47}, {32, 2}, {41, 63}};

// A picture shows with the cell it sits in.
void ShowCell(Image& picture, bool shown) {
    // Hiding the cell takes its frame and everything else in it away too; a picture without a
    // parent is switched by itself.
    SceneObject* cell = picture.object().parent();
    (cell ? *cell : picture.object()).SetShown(shown);
}

// Sets the colour on both outcomes, so a label that was red for the last recipe turns white again
// when the next one is affordable.
void Paint(const Ref<Text>& label, const std::string& text, bool shortOf) {
    if (!label) return;
    label->text = text;
    label->color = shortOf ? Color{1.f, 0.f, 0.f, 1.f} : Color::White();
}
}  // namespace

// The two lists don't overlap, and an item whose type is in neither gets a row that stays hidden.
bool CraftMenu::InList(Item::itemTypes type, bool items) {
    if (!items) return type == Item::tool;
    return type == Item::healthItem || type == Item::magicItem || type == Item::expItem || type == Item::misc ||
           type == Item::repel;
}

// Stricter than the row's own lock, which looks at the quest alone: a row can be unlocked while
// the craft button stays hidden for want of ingredients or gold.
bool CraftMenu::Craftable(const Item& item) const {
    return sl->currentQuest >= item.questIDStartCraft && item.CanBeCrafted(*sl);
}

void CraftMenu::OpenCraftMenu() {
    if (sl->currentQuest < firstCraftQuest) return sl->OutputMessage(CurrentText(Language::craftingNotRead), Color::White());
    // The rows are made after a load; a game started afresh makes them the first time the menu opens.
    if (craftRows.empty()) AddCraftItemsFirstTime();
    object().SetShown(true);
    Show(topMenu, true);
    // A panel left open at the last visit is closed here, so the menu starts from the top choice
    // each time.
    for (const auto* panel : {&craftItemMenu, &craftDecoMenu, &decoTopMenu, &decoChoiceMenu, &decoCraftMenu})
        Show(*panel, false);
    Show(decorButtonLock, sl->currentQuest <= lastQuestDecorationsLocked);
}

// The rows are kept, and the next opening finds craftRows filled and doesn't build them again.
void CraftMenu::CloseCraftMenu() { object().SetShown(false); }

void CraftMenu::OpenCrafting(bool isItems) {
    if (itemCraftedFX) itemCraftedFX->object().SetShown(false);
    // Remembered because CraftItemButton has to refresh the same list after a craft.
    isCraftItem = isItems;
    RefreshList(isItems);
    Show(craftItemMenu, true);
    Show(topMenu, false);
    UpdateCraftItem(firstRecipe);
    // The guide plays once per save: the flag is set even when no lines are found, and a save with
    // too few misc quests skips it.
    if (sl->miscQuests.size() > craftingGuide && sl->miscQuests[craftingGuide] == 0) {
        const std::vector<Dialogue> lines = Language::SpokenLines(CatalogueBook::Quest, 4);
        if (!lines.empty()) sl->StoryMessage(lines);
        sl->SetMiscQuest(craftingGuide, 1);
    }
}

void CraftMenu::UpdateCraftItemsScroll() { RefreshList(true); }

void CraftMenu::UpdateCraftToolsScroll() { RefreshList(false); }

// Switching lists builds nothing: rows of the other type are hidden and the rest get their current
// stock and lock. It also returns the scroll to the top.
void CraftMenu::RefreshList(bool items) {
    for (const auto& row : craftRows) {
        if (!row) continue;
        // A row's itemIndex is an itemID used directly as an inventory position, so the inventory
        // must stay ordered by itemID.
        const Item& item = *sl->inventory[static_cast<size_t>(row->itemIndex)];
        const bool shown = InList(item.type, items);
        row->object().SetShown(shown);
        if (!shown) continue;
        if (row->itemAmt) row->itemAmt->text = std::to_string(item.itemQuantity);
        row->CheckIfCraftable(*sl);
    }
    if (!scrollContent || !craftScroll) return;
    // A margin of half the view above and below, so that every row can be scrolled under the selector.
    const Vec2 view = craftScroll->object().GetComponent<UiRect>()->size();
    // In a view 300 high the vertical margin is (300 - 92) / 2 = 104, which places the first row
    // in the middle when the scroll is at the top.
    LayOutShown(*scrollContent, craftRows, rowCell, 1, {(view.x - rowCell.x) / 2.f, (view.y - rowCell.y) / 2.f}, view);
    craftScroll->SetVerticalNormalizedPosition(1.f);
}

void CraftMenu::UpdateCraftItem(int itemID) {
    const bool known = itemID >= 0 && itemID < static_cast<int>(sl->inventory.size());
    // An unknown number clears the choice, which makes CraftItemButton do nothing until a valid
    // recipe is picked.
    currItem = known ? sl->inventory[static_cast<size_t>(itemID)] : nullptr;
    if (!currItem) return;
    const Item& item = *currItem;
    if (itc) itc->sprite = SpriteOf(item.itemImage);
    if (itcName) itcName->text = item.GetItemName();
    Paint(goldNeeded, std::to_string(item.craftCost) + "/" + std::to_string(sl->goldStorage),
          sl->goldStorage < item.craftCost);
    for (size_t i = 0; i < itemsNeeded.size(); ++i) {
        // Slots past the end of the recipe, or empty within it, are hidden, so a two-ingredient
        // recipe leaves no pictures from a longer one shown before.
        const bool shown = i < item.itemsToCraft.size() && item.itemsToCraft[i];
        if (itemsNeeded[i]) ShowCell(*itemsNeeded[i], shown);
        if (itemNeededQty[i]) itemNeededQty[i]->object().SetShown(shown);
        if (!shown) continue;
        const Item& part = *item.itemsToCraft[i];
        const int need = item.itemAmtToCraft[i];
        if (itemsNeeded[i]) itemsNeeded[i]->sprite = SpriteOf(part.itemImage);
        // Needing 3 with 2 held reads "3/2" in red; holding exactly 3 reads "3/3" in white.
        Paint(itemNeededQty[i], std::to_string(need) + "/" + std::to_string(part.itemQuantity), part.itemQuantity < need);
    }
    Show(craftButton, Craftable(item));
}

void CraftMenu::CraftItemButton() {
    if (!currItem || !Craftable(*currItem)) return;
    // The reference stays valid while UpdateCraftItem reassigns currItem, since the inventory
    // shares ownership of the item.
    Item& item = *currItem;
    if (sl->dqm) sl->dqm->AddToQuest(craftedQuest);
    sl->UseGold(item.craftCost);
    item.CraftItem(*sl);
    UpdateCraftItem(item.itemID);
    if (itemCraftedFX) itemCraftedFX->Initialize();
    RefreshList(isCraftItem);
    // Crafting item 30 during quest 15 adds 1 to the goal, while at quest 16 it adds nothing. No
    // item is listed twice, so one craft counts once at most.
    for (auto [quest, crafted] : questTies)
        if (sl->currentQuest == quest && item.itemID == crafted) sl->AddToCurrentQuestGoal(1);
}

void CraftMenu::AddCraftItemsFirstTime() {
    for (const auto& row : craftRows)
        if (row) Destroy(&row->object());
    // Emptied before the early return below, so no row that was just destroyed remains in the
    // list; calling this again replaces the rows and doesn't double them.
    craftRows.clear();
    if (!craftItemPrefab || !scrollContent) return;
    for (const auto& item : sl->inventory) {
        if (!item || !item->isCraftable) continue;
        SceneObject* copy = Instantiate(*craftItemPrefab, &scrollContent->object());
        CraftItem* row = copy ? copy->GetComponent<CraftItem>() : nullptr;
        if (!row) continue;
        copy->name = "Row" + std::to_string(item->itemID);
        copy->SetShown(true);
        row->InitCraftItem(*item);
        craftRows.push_back(row);
    }
}

void CraftMenu::Shake(const Ref<SceneObject>& target) {
    if (!target || !sl->helper || !sl->helper->shakeManager) return;
    sl->helper->shakeManager->Shake(target->GetComponent<UiRect>(), 1.f, 1.f);
}

void CraftMenu::OpenCraftDecorMenu() {
    // Tests the same limit as the lock picture in OpenCraftMenu; the "49" in the notice is that
    // limit plus one, and the three must change together.
    if (sl->currentQuest <= lastQuestDecorationsLocked) {
        sl->OutputMessage(CurrentText(Language::unlock5) + "49", Helpers::yellow);
        if (decorButtonLock) Shake(decorButtonLock);
        return;
    }
    Show(craftDecoMenu, true);
    for (size_t set = 0; set < decoTypeButtonsLocks.size(); ++set) {
        if (!decoTypeButtonsLocks[set]) continue;
        // A set counts as open only when its entry is exactly 1; a missing decoMenu or a list too
        // short for the set leaves it covered.
        const bool open = decoMenu && set < decoMenu->decoTypeUnlocked.size() && decoMenu->decoTypeUnlocked[set] == 1;
        SceneObject* cover = decoTypeButtonsLocks[set]->parent();
        (cover ? *cover : *decoTypeButtonsLocks[set]).SetShown(!open);
    }
    Show(topMenu, false);
    Show(decoTopMenu, true);
}

void CraftMenu::SelectDecoTypeButton(int decoTypeId) {
    const auto& unlocked = decoMenu->decoTypeUnlocked;
    const bool open = decoTypeId >= 0 && decoTypeId < static_cast<int>(unlocked.size()) &&
                      unlocked[static_cast<size_t>(decoTypeId)] == 1;
    if (!open) {
        // The lock list is checked separately because its length can differ from the unlock list;
        // a number outside it is refused without a shake.
        if (decoTypeId >= 0 && decoTypeId < static_cast<int>(decoTypeButtonsLocks.size()))
            Shake(decoTypeButtonsLocks[static_cast<size_t>(decoTypeId)]);
        return;
    }
    // The set must be stored first because UpdateCraftDecorMenu reads it, and the old rows must go
    // first because that method only appends.
    currDecoTypeID = decoTypeId;
    ClearAllDecoObjects();
    UpdateCraftDecorMenu();
    Show(decoTopMenu, false);
    Show(decoChoiceMenu, true);
}

void CraftMenu::ClearAllDecoObjects() {
    for (const auto& row : decoRows)
        if (row) Destroy(&row->object());
    decoRows.clear();
}

void CraftMenu::UpdateCraftDecorMenu() {
    if (!decoMenuContent) return;
    const auto& set = decoMenu->GetDecoObjArray(currDecoTypeID);
    for (size_t i = 0; i < set.size(); ++i) {
        if (!set[i] || !set[i]->decoMenuItem) continue;
        SceneObject* copy = Instantiate(*set[i]->decoMenuItem, &decoMenuContent->object());
        DecorMenuItem* row = copy ? copy->GetComponent<DecorMenuItem>() : nullptr;
        if (!row) continue;
        copy->SetShown(true);
        // This is the position in the set, not among the rows: if entry 1 has no menu item, the
        // rows made carry 0 and 2.
        row->decorID = static_cast<int>(i);
        row->craftMenu = this;
        row->isCraft = true;
        if (row->quantityOwnedText) row->quantityOwnedText->text = std::to_string(set[i]->decoQuantity);
        decoRows.push_back(row);
    }
    LayOutShown(*decoMenuContent, decoRows, rowCell, 1, {(decoMenuContent->size().x - rowCell.x) / 2.f, 8.f});
}

// Looked up afresh on each call, so no pointer is kept when the set or decoration changes; callers
// must handle null.
Decoration* CraftMenu::CurrentDecoration() const {
    return decoMenu ? decoMenu->GetDecoByType(currDecoTypeID, currDecoID) : nullptr;
}

void CraftMenu::UpdateDecorItem(int decoID) {
    // At quest 50 decoration 12 is refused and 13 goes through. The refusal comes before
    // currDecoID is written, so the earlier choice stands.
    if (decoID != crateDecoration && sl->currentQuest <= lastQuestBeforeDecorations) {
        sl->OutputMessage(CurrentText(Language::craftCrateFirst), Helpers::yellow);
        return;
    }
    currDecoID = decoID;
    const Decoration* deco = CurrentDecoration();
    if (!deco) return;
    Show(decoChoiceMenu, false);
    Show(decoCraftMenu, true);
    if (currDecoItemParent) {
        // The holder carries one preview at a time, so the previous one is removed even if the new
        // decoration has no menu item to copy.
        for (SceneObject* old : currDecoItemParent->Children()) Destroy(old);
        if (deco->decoMenuItem) {
            SceneObject* preview = Instantiate(*deco->decoMenuItem, currDecoItemParent.get());
            preview->SetShown(true);
            preview->SetLocalScale({previewScale, previewScale, 1.f});
            if (auto* rect = preview->GetComponent<UiRect>()) rect->SetAnchoredPosition({0.f, 0.f});
            // The copied row's own count is blanked because decoQtyText shows the stock beside it.
            if (auto* row = preview->GetComponent<DecorMenuItem>(); row && row->quantityOwnedText)
                row->quantityOwnedText->text.clear();
        }
    }
    if (decoQtyText) decoQtyText->text = "x" + std::to_string(deco->decoQuantity);
    CheckSetIfCanCraft();
}

bool CraftMenu::CheckSetIfCanCraft() {
    const Decoration* deco = CurrentDecoration();
    if (!deco) return false;
    const Color red = sl->helper ? sl->helper->redColor : Color{1.f, 0.f, 0.f, 1.f};
    bool blocked = false;
    for (size_t i = 0; i < decoNeedTexts.size(); ++i) {
        if (!decoNeedTexts[i]) continue;
        // One index ties together the text, the need and the ingredient: slot 0 stands for item 70
        // and slot 1 for item 69, so the three arrays must keep the same order.
        const int need = deco->itemsNeeded[i];
        SceneObject* cell = decoNeedTexts[i]->object().parent();
        (cell ? *cell : decoNeedTexts[i]->object()).SetShown(need > 0);
        if (need <= 0) continue;
        const int held = sl->inventory[static_cast<size_t>(decoIngredients[i])]->itemQuantity;
        decoNeedTexts[i]->text = std::to_string(need) + "/" + std::to_string(held);
        decoNeedTexts[i]->color = held < need ? red : Color::White();
        // Accumulated without leaving the loop, so every shortage is painted and not just the
        // first.
        blocked = blocked || held < need;
    }
    const bool poor = sl->goldStorage < deco->decoCraftCost;
    if (decoGoldText) {
        decoGoldText->text = std::to_string(deco->decoCraftCost) + "/" + std::to_string(sl->goldStorage);
        decoGoldText->color = poor ? red : Color::White();
    }
    Show(decoCraftButton, !blocked && !poor);
    return !blocked && !poor;
}

void CraftMenu::CraftDecoItemButton() {
    Decoration* deco = CurrentDecoration();
    // The check runs before anything is spent, so a refused press takes neither ingredients nor
    // gold.
    if (!deco || !CheckSetIfCanCraft()) return;
    for (size_t i = 0; i < deco->itemsNeeded.size(); ++i)
        sl->inventory[static_cast<size_t>(decoIngredients[i])]->UseItem(deco->itemsNeeded[i]);
    sl->UseGold(deco->decoCraftCost);
    deco->DecoQuantity(1);
    if (decoQtyText) decoQtyText->text = "x" + std::to_string(deco->decoQuantity);
    // The choice list is hidden but not rebuilt on the way back, so the matching row's count is
    // corrected here.
    for (const auto& row : decoRows)
        if (row && row->decorID == currDecoID && row->quantityOwnedText)
            row->quantityOwnedText->text = std::to_string(deco->decoQuantity);
    // Repaints against the reduced stock: with 3 of an ingredient held and 2 needed, one craft
    // leaves 1, the text turns red and the button disappears.
    CheckSetIfCanCraft();
    // Kept as it stands: the crate moves whatever quest is current.
    if (sl->currentQuest == 49 || currDecoID == crateDecoration) sl->AddToCurrentQuestGoal(1);
    if (decoCraftedFX) decoCraftedFX->Initialize();
}
