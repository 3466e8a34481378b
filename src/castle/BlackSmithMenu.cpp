/*
 * Runs the blacksmith: a forge that fortifies and evolves hero weapons, and an inventory whose
 * items are used or sold. The forge works on currWeapon and currWeaponID, set by
 * UpdateWeaponChoice, and the inventory on currItemID, set by ItemClicked; the panels opened from
 * them read those selections. Each action checks its conditions again when pressed, changes the
 * save, then refreshes the panels from it. The tutorial counter in the save is moved on by some of
 * these openings and by the first fortify, and it keeps the inventory locked until it reaches 21.
 */
#include "castle/BlackSmithMenu.h"

#include <cmath>
#include <string>

#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/ShownGrid.h"
#include "core/Helpers.h"
#include "core/OptionalParts.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "text/Language.h"

namespace {
constexpr int fortifyQuest = 3;    // daily quest: a weapon fortified
constexpr int fortifiedBadge = 6;  // badge: weapons fortified
constexpr int stageEnd = 10;       // the level at which the next fortify evolves
constexpr int energyShown = 5;     // the hub's counter reads "n / 5"
// Where the hub's click helper is put when the tutorial first opens the inventory.
constexpr Vec2 pointerAtInventory{367.f, -95.f};
constexpr Vec2 inventoryCell{96.f, 96.f};
constexpr int inventoryColumns = 4;
constexpr Vec2 inventoryMargin{8.f, 8.f};
constexpr Vec2 cardCell{116.f, 132.f};

// The view's size, for lists whose content must fill it.
Vec2 ViewSize(const ScrollView& view) { return view.object().GetComponent<UiRect>()->size(); }

// Lets images, texts and cards be shown or hidden through the scene object they belong to; an
// unset reference is passed over.
template <class T>
void Show(const Ref<T>& component, bool shown) {
    if (component) component->object().SetShown(shown);
}

void SetCaption(const Ref<SceneObject>& button, const std::string& caption) {
    if (!button) return;
    if (Text* label = button->GetComponentInChildren<Text>(true)) label->text = caption;
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Rounded(float value) { return TruncToInt(std::nearbyint(value)); }

// A step without lines shows no message; callers that move the tutorial on do so either way.
void Speak(SaveLoad& sl, int step) {
    const std::vector<Dialogue> lines = Language::SpokenLines(CatalogueBook::Tutorial, step);
    if (!lines.empty()) sl.StoryMessage(lines);
}
}  // namespace

// The id is the position in the save's inventory. Anything outside it gives null, including the -1
// that stands for no selection, so CurrentItem needs no check of its own.
Item* BlackSmithMenu::InventoryItem(int id) const {
    if (!sl || id < 0 || id >= static_cast<int>(sl->inventory.size())) return nullptr;
    return sl->inventory[static_cast<size_t>(id)].get();
}

// A missing item counts as none held, so the need and inventory checks can compare numbers without
// testing for null.
int BlackSmithMenu::Held(int id) const {
    const Item* item = InventoryItem(id);
    return item ? item->itemQuantity : 0;
}

void BlackSmithMenu::OnBlackSmithOpen() {
    object().SetShown(true);
    if (skyDrop) skyDrop->sprite = SpriteOf(sl->GetSkySprite());
    // The greeting belongs to step 18 alone; moving to 19 keeps it from repeating and readies the
    // one in the forge.
    if (sl->tutorial == 18) {
        if (cw) Show(cw->clickHelper, false);
        Speak(*sl, 18);
        sl->tutorial = 19;
    }
}

void BlackSmithMenu::OnShow() {
    if (!populated) PopulateItemsFirstTime();
}

void BlackSmithMenu::PopulateItemsFirstTime() {
    // Set before the checks below, so the slots are attempted once and later shows don't add a
    // second set.
    populated = true;
    if (!invItemPrefab || !invListObject) return;
    for (size_t i = 0; i < sl->inventory.size(); ++i) {
        SceneObject* slot = Instantiate(*invItemPrefab, invListObject.get());
        InvItem* entry = slot ? slot->GetComponent<InvItem>() : nullptr;
        if (!entry || !sl->inventory[i]) continue;
        slot->name = "Slot" + std::to_string(i);
        // The slot is given its inventory position, not its place in invList: the two differ once
        // an entry has been skipped.
        entry->InitializeInvItem(static_cast<int>(i), *sl->inventory[i], *this);
        invList.push_back(entry);
    }
}

void BlackSmithMenu::CloseBlackSmith() { object().SetShown(false); }

// The forge.

void BlackSmithMenu::OpenCloseForgeMenu(bool close) {
    if (close) return Show(forgeMenu, false);
    UpdateWeaponScroll();
    // Each opening starts from hero 0. The choice must come before UpdateFortifyButtons, which
    // reads currWeapon.
    UpdateWeaponChoice(0);
    UpdateFortifyButtons();
    Show(forgeMenu, true);
    if (sl->tutorial == 19) {
        Speak(*sl, 19);
        sl->tutorial = 20;
    }
}

// Shows a card for each hero whose level isn't 0 and who has a weapon, then lays the cards out.
// Cards without such a hero are hidden first, because the layout works on the shown ones.
void BlackSmithMenu::UpdateWeaponScroll() {
    for (size_t h = 0; h < weaponChoices.size(); ++h) {
        Forge_WeaponChoice* card = weaponChoices[h].get();
        if (!card) continue;
        const Actor* hero = h < sl->heroActors.size() ? sl->heroActors[h].get() : nullptr;
        const bool owned = hero && hero->level != 0 && hero->weapon;
        card->object().SetShown(owned);
        if (owned) card->UpdateWeaponScroll(*hero->weapon, hero->heroImage);
    }
    if (!weaponScroll || !weaponScroll->content) return;
    // Half the view on either side, so that every card can be scrolled under the selector.
    const Vec2 view = ViewSize(*weaponScroll);
    // With a view 500 wide, a card of 116 leaves a margin of 192 on each side.
    const Vec2 margin{(view.x - cardCell.x) / 2.f, (view.y - cardCell.y) / 2.f};
    // The column count equals the number of cards, which keeps them in a single row.
    LayOutShown(*weaponScroll->content, weaponChoices, cardCell, static_cast<int>(weaponChoices.size()), margin, view);
    weaponScroll->SetNormalizedPosition({0.f, 0.5f});
}

// Makes a hero's weapon the one the forge works on and fills the main view. An unknown id or a
// hero without a weapon clears currWeapon, and the fortify methods then do nothing or refuse.
void BlackSmithMenu::UpdateWeaponChoice(int heroId) {
    currWeaponID = heroId;
    const bool known = heroId >= 0 && heroId < static_cast<int>(sl->heroActors.size()) &&
                       sl->heroActors[static_cast<size_t>(heroId)];
    currWeapon = known ? sl->heroActors[static_cast<size_t>(heroId)]->weapon : nullptr;
    if (!currWeapon) return;
    const Weapon& weapon = *currWeapon;
    if (weaponMainImage) weaponMainImage->sprite = SpriteOf(weapon.GetWeaponImage());
    SetLegendaryWeapon(weapon);
    // The shown number is one below the stored level: level 1 reads "+ 0" and level 10 reads "+
    // 9".
    SetText(weaponLevelText, " + " + std::to_string(weapon.level - 1));
    SetText(weaponNameText, weapon.name);
    if (weapDmgAttImage) weapDmgAttImage->sprite = SpriteOf(weapDmgAttSprite[weapon.isMagical ? 1 : 0]);
    const std::array<std::string, 4> info = weapon.GetWeaponTextInfo();
    for (size_t k = 0; k < weaponAttributes.size(); ++k) {
        if (!weaponAttributes[k]) continue;
        // Text lines beyond the four stats are hidden.
        weaponAttributes[k]->object().SetShown(k < info.size());
        if (k < info.size()) weaponAttributes[k]->text = info[k];
    }
}

void BlackSmithMenu::SetLegendaryWeapon(const Weapon& weapon) {
    for (const auto& glow : legendImages) {
        if (!glow) continue;
        // The glow starts at evolve level 3; the colour is set even while it is hidden.
        glow->object().SetShown(weapon.evolveLevel > 2);
        const RecordColour& c = weapon.legendParticleColor;
        glow->color = Color{c[0], c[1], c[2], c[3]};
    }
}

// Picks the button captions and the text for what comes next. Since the shown number is level - 1,
// "+level" is the next one: a weapon of level 4 shows +3 and is promised +4. From level 10 on, the
// caption changes to evolve, except in the last stage, which goes on counting levels.
void BlackSmithMenu::UpdateFortifyButtons() {
    if (!currWeapon) return;
    const int level = currWeapon->level, stage = currWeapon->evolveLevel;
    const std::string next = CurrentText(Language::next);
    std::string caption = CurrentText(Language::fortify), nextText;
    if (stage >= Weapon::lastStage) {
        nextText = next + " Lvl: +" + std::to_string(level);
    } else if (level < stageEnd) {
        nextText = next + " " + CurrentText(Language::levelAbbr) + ": +" + std::to_string(level);
    } else {
        caption = CurrentText(Language::evolve);
        // The step into the last stage is called legendary; earlier ones are numbered, so stage 0
        // announces evolve 1.
        nextText = stage == Weapon::lastStage - 1 ? CurrentText(Language::legendary)
                                                  : CurrentText(Language::evolve) + " " + std::to_string(stage + 1);
    }
    SetCaption(fortifyButton, caption);
    SetCaption(goToFortifyButton, caption);
    SetText(nextLevelText, nextText);
}

void BlackSmithMenu::OpenFortifyMenu() {
    Show(fortifyMenu, true);
    UpdateFortifyMenu();
    if (sl->tutorial == 20) Speak(*sl, 20);
}

void BlackSmithMenu::ExitFortifyMenu() { Show(fortifyMenu, false); }

// Rebuilds the whole fortify panel from the chosen weapon and the save: picture, chance, gains,
// needs and button. It runs on opening and after each press, so nothing on it depends on earlier
// contents.
void BlackSmithMenu::UpdateFortifyMenu() {
    if (!currWeapon) return;
    const Weapon& weapon = *currWeapon;
    const int level = weapon.level, stage = weapon.evolveLevel;
    const bool evolves = stage < Weapon::lastStage && level >= stageEnd;
    // The picture of what the attempt makes: an evolve shows the next stage.
    const bool nextPicture = stage < Weapon::lastStage && level == stageEnd;
    const size_t picture = static_cast<size_t>(nextPicture ? stage + 1 : stage);
    if (fortWeapImage && picture < weapon.weapImages.size()) fortWeapImage->sprite = SpriteOf(weapon.weapImages[picture]);
    if (fortDmgAttImage) fortDmgAttImage->sprite = SpriteOf(weapDmgAttSprite[weapon.isMagical ? 1 : 0]);
    // The stage indexes evoItemTypes directly, so it must stay within 0 to 3.
    const Item* evolveItem = InventoryItem(evoItemTypes[static_cast<size_t>(stage)]);
    if (evolveItemNeededImage && evolveItem) evolveItemNeededImage->sprite = SpriteOf(evolveItem->itemImage);
    SetText(percToFortify, std::to_string(weapon.FortifyChance()) + "% " + CurrentText(Language::chance));

    const std::array<float, 4> cur = weapon.GetStatsPerLevel(level, stage);
    // An evolve starts the next stage at level 0, so its gains are measured against that;
    // otherwise the comparison is with one level more.
    const std::array<float, 4> next =
        evolves ? weapon.GetStatsPerLevel(0, stage + 1) : weapon.GetStatsPerLevel(level + 1, stage);
    for (size_t k = 0; k < 4; ++k) {
        // Damage and defences show as whole numbers, so their gain is between the rounded values.
        const bool whole = k < 3;
        // Going from 10.4 to 10.6 shows as 10 to 11, a gain of 1, while 10.6 to 11.4 stays at 11
        // and counts as no gain. The fourth stat keeps its fraction.
        const float gain = whole ? static_cast<float>(Rounded(next[k]) - Rounded(cur[k])) : next[k] - cur[k];
        const bool grows = whole ? Rounded(next[k]) != Rounded(cur[k]) : next[k] != cur[k];
        SetText(attributesAdded[k], "+ " + (whole ? std::to_string(Rounded(gain)) : FloatText(gain)));
        // A stat that doesn't change hides both its number and its arrow.
        Show(attributesAdded[k], grows);
        Show(attributeImages[k], grows);
    }

    const std::array<int, 4> needs = weapon.GetNextLevelMaterials();
    matNeededAmt.assign(needs.begin(), needs.end());
    // Same order as the needs: first material, second material, the stage's evolve item, gold. The
    // two arrays are read side by side below.
    const int held[] = {Held(firstMaterial), Held(secondMaterial), Held(evoItemTypes[static_cast<size_t>(stage)]),
                        sl->goldStorage};
    for (size_t k = 0; k < 4; ++k) SetText(materialNeeded[k], std::to_string(needs[k]) + " / " + std::to_string(held[k]));

    Show(fortifyButton, CanFortify());
    // At level 10 the forge building must be above the weapon's stage: stage 1 needs building
    // level 2. This matches the last test in CanFortify, and the text tells the player why the
    // button is missing.
    const bool forgeTooLow = level == stageEnd && stage >= sl->BuildingLevel(forgeBuilding);
    Show(upBuildingText, forgeTooLow);
    UpdateFortifyButtons();
}

// Answers for both the panel and the press, so what is offered and what is accepted follow one
// rule. Materials and gold come first, then the skill for the legendary step, then the forge's
// level.
bool BlackSmithMenu::CanFortify() const {
    if (!currWeapon) return false;
    const Weapon& weapon = *currWeapon;
    const int level = weapon.level, stage = weapon.evolveLevel;
    const std::array<int, 4> needs = weapon.GetNextLevelMaterials();
    const bool held = needs[0] <= Held(firstMaterial) && needs[1] <= Held(secondMaterial) &&
                      needs[2] <= Held(evoItemTypes[static_cast<size_t>(stage)]) && needs[3] <= sl->goldStorage;
    if (!held) return false;
    // The step into the last stage also needs the hero's skill node 24 to hold 1; a tree too short
    // to have that node counts as not learnt.
    if (level == stageEnd && stage == Weapon::lastStage - 1) {
        // currWeaponID is a valid hero here, because UpdateWeaponChoice sets currWeapon just for
        // heroes it has found.
        const Actor* hero = sl->heroActors[static_cast<size_t>(currWeaponID)].get();
        const auto& nodes = hero->skillTree.nodePoints;
        const bool learnt = nodes.size() > static_cast<size_t>(legendNode) && nodes[legendNode].x == 1.f;
        if (!learnt) return false;
    }
    return !(level == stageEnd && stage >= sl->BuildingLevel(forgeBuilding));
}

void BlackSmithMenu::FortifyWeaponButton() {
    // The needs of the weapon chosen now, not of the last refresh: the selector may have moved since.
    if (!CanFortify()) return UpdateFortifyMenu();
    Weapon& weapon = *currWeapon;
    // The daily quest counts the attempt, whereas the badge below counts successes.
    if (sl->dqm) sl->dqm->AddToQuest(fortifyQuest);
    if (sl->tutorial == 20) {
        Speak(*sl, 21);
        sl->tutorial = 21;
    }
    // Read before the attempt, which can change the level and stage that the needs depend on.
    const std::array<int, 4> needs = weapon.GetNextLevelMaterials();
    InventoryItem(firstMaterial)->UseItem(needs[0]);
    InventoryItem(secondMaterial)->UseItem(needs[1]);
    // Still the stage before the attempt, so this takes the item that CanFortify checked.
    InventoryItem(evoItemTypes[static_cast<size_t>(weapon.evolveLevel)])->UseItem(needs[2]);
    sl->UseGold(needs[3]);
    // Payment is already made, so a failure costs the same as a success and just shakes the panel.
    if (weapon.FortifyWeapon()) {
        if (successAnim) successAnim->Initialize();
        sl->BadgeAddToGoal(fortifiedBadge, 1);
    } else if (shakeManager && fortifyMenu) {
        shakeManager->Shake(fortifyMenu->GetComponent<UiRect>(), 0.5f, 1.f);
    }
    // Runs before the refreshes below, which read the weapon again.
    weapon.SetLevelStats();
    UpdateFortifyMenu();
    UpdateWeaponChoice(currWeaponID);
    // Only the chosen card changes: the list stays where the player slid it, and so does the choice.
    const size_t hero = static_cast<size_t>(currWeaponID);
    if (Forge_WeaponChoice* card = hero < weaponChoices.size() ? weaponChoices[hero].get() : nullptr)
        card->UpdateWeaponScroll(weapon, sl->heroActors[hero]->heroImage);
}

// The inventory.

void BlackSmithMenu::OpenInventory() {
    // Before step 21 the inventory stays closed and a short message shows instead.
    if (sl->tutorial < 21) return sl->LocalMessage(Language::GetCheckTut(3));
    if (sl->tutorial == 21) {
        if (cw && cw->clickHelper) {
            cw->clickHelper->SetLocalPosition({pointerAtInventory.x, pointerAtInventory.y, 0.f});
            cw->clickHelper->SetShown(true);
        }
        const std::vector<Dialogue> lines = Language::SpokenLines(CatalogueBook::Other, 2);
        if (!lines.empty()) sl->StoryMessage(lines);
        // Moved on so that the pointer and the lines appear on the first opening alone.
        sl->tutorial = 22;
    }
    UpdateInventoryItems();
}

void BlackSmithMenu::ClearInventoryInfo() {
    // With -1, CurrentItem gives null, so the use and sell methods do nothing until an item is
    // clicked.
    currItemID = -1;
    SetText(itemName, "");
    SetText(itemWorthText, "");
    SetText(itemInfo, CurrentText(Language::checkItem));
    Show(sellButton, false);
    Show(useButton, false);
}

// Drops the selection and brings each slot's count up to date. Slots with nothing held are hidden
// rather than destroyed, so they can return when the item is gained again.
void BlackSmithMenu::UpdateInventoryItems() {
    ClearInventoryInfo();
    Show(inventoryMenu, true);
    bool any = false;
    for (const auto& slot : invList) {
        if (!slot) continue;
        const int held = Held(slot->itemIndex);
        SetText(slot->itemQuantity, std::to_string(held));
        slot->object().SetShown(held > 0);
        any = any || held > 0;
    }
    Show(noItemsTextObject, !any);
    if (invScrollRect && invScrollRect->content) {
        // Must follow the loop, since the layout depends on which slots are shown.
        LayOutShown(*invScrollRect->content, invList, inventoryCell, inventoryColumns, inventoryMargin,
                    ViewSize(*invScrollRect));
        invScrollRect->SetVerticalNormalizedPosition(1.f);
    }
}

void BlackSmithMenu::ItemClicked(int itemIndex) {
    const Item* item = InventoryItem(itemIndex);
    if (!item) return;
    currItemID = itemIndex;
    SetText(itemName, item->GetItemName());
    SetText(itemInfo, item->GetItemInfo());
    SetText(itemWorthText, std::to_string(item->itemWorth));
    Show(sellButton, true);
    // The use button is offered just for items whose useWhere is 0.
    Show(useButton, item->useWhere == 0);
}

// Using an item.

void BlackSmithMenu::OpenUseItemMenu() {
    const Item* item = CurrentItem();
    if (!item) return;
    SetText(useItemNameText, item->GetItemName());
    SetText(useItemInfoText, item->GetItemInfo());
    SetText(useItemAmtText, "x" + std::to_string(item->itemQuantity));
    if (useItemImage) useItemImage->sprite = SpriteOf(item->itemImage);
    Show(useItemMenu, true);
}

void BlackSmithMenu::CloseUseItemMenu() {
    Show(useItemMenu, false);
    // Refreshing also clears the selection, so the item has to be clicked again to be used or
    // sold.
    UpdateInventoryItems();
}

void BlackSmithMenu::UseItemButton() {
    Item* item = CurrentItem();
    // A second tap after the last one was used finds nothing to use.
    if (!item || item->itemQuantity <= 0) return;
    // The energy type is tested before the bag ids; an item that is neither does nothing and isn't
    // spent.
    if (item->type == Item::defEnergy) UseEnergyItem(*item);
    else if (item->itemID == smallBag) OpenMaterialBag(*item, 20, {5, 6, 7});
    else if (item->itemID == largeBag) OpenMaterialBag(*item, 50, {5, 6, 7, 27});
}

void BlackSmithMenu::UseEnergyItem(Item& item) {
    // The sum is held at the int range and may pass the shown 5: 4 held plus 3 reads "7 / 5".
    sl->defenceEnergy = SaturatingAdd(sl->defenceEnergy, item.itemAmount);
    if (cw) SetText(cw->defEnergyText, std::to_string(sl->defenceEnergy) + " / " + std::to_string(energyShown));
    // From 5 energy up there is nothing left to wait for, so the countdown stops.
    if (sl->defenceEnergy > energyShown - 1) sl->StopDefenceEnergyCountdown();
    item.UseItem(1);
    if (itemAddedImg) {
        // Full white again before each showing, because the fade below runs on this same picture.
        itemAddedImg->color = Color::White();
        itemAddedImg->object().SetShown(true);
        SetText(itemAddedText, std::to_string(sl->defenceEnergy) + " / " + std::to_string(energyShown) + " +" +
                                   std::to_string(item.itemAmount));
        StartRoutine(Helpers::FadeOutObject(Ref<UiGraphic>(itemAddedImg.get()), 0.018f, true));
    }
    // The last one used closes the panel; otherwise just the amount changes and the player can go
    // on.
    if (item.itemQuantity <= 0) return CloseUseItemMenu();
    SetText(useItemAmtText, "x" + std::to_string(item.itemQuantity));
}

// Draws one material at a time, each kind equally likely, and adds the tallies to the inventory.
// The tallies sum to the draws: a large bag spreads 50 over four kinds, about 12 of each. Every id
// in contents must exist in the inventory, because it is used as an index.
void BlackSmithMenu::OpenMaterialBag(Item& bag, int draws, const std::vector<int>& contents) {
    std::vector<int> counts(contents.size(), 0);
    const int kinds = static_cast<int>(contents.size());
    // The upper bound is excluded, so three kinds give 0, 1 or 2, each a valid place in counts.
    for (int d = 0; d < draws; ++d) counts[static_cast<size_t>(Random::Shared().Range(0, kinds))] += 1;
    SetItemAddedMenu(contents, counts);
    std::vector<std::shared_ptr<Item>> items;
    for (int id : contents) items.push_back(sl->inventory[static_cast<size_t>(id)]);
    // Items and counts are paired by position, in the order of contents.
    sl->AddItem(items, counts);
    bag.UseItem(1);
}

// Slot k shows item k with amount k, so amounts must be at least as long as itemIds. Slots past
// the end are hidden: a small bag's three kinds leave a fourth slot empty.
void BlackSmithMenu::SetItemAddedMenu(const std::vector<int>& itemIds, const std::vector<int>& amounts) {
    for (size_t k = 0; k < itemsAddedImgs.size(); ++k) {
        if (!itemsAddedImgs[k]) continue;
        const bool shown = k < itemIds.size() && InventoryItem(itemIds[k]);
        // The picture shows with the slot it sits in.
        SceneObject* slot = itemsAddedImgs[k]->object().parent();
        (slot ? *slot : itemsAddedImgs[k]->object()).SetShown(shown);
        if (!shown) continue;
        itemsAddedImgs[k]->sprite = SpriteOf(InventoryItem(itemIds[k])->itemImage);
        if (k < itemsAddedTexts.size()) SetText(itemsAddedTexts[k], "x" + std::to_string(amounts[k]));
    }
    Show(itemsAddedMenu, true);
}

void BlackSmithMenu::ExitItemAddedMenu() {
    Show(itemsAddedMenu, false);
    // The use panel goes too, and the inventory behind it is refreshed with the new materials.
    CloseUseItemMenu();
}

// Selling.

void BlackSmithMenu::OpenSellItemMenu() {
    const Item* item = CurrentItem();
    if (!item) return;
    // Each sale starts at one, so an amount chosen for another item isn't carried over.
    currSellAmount = 1;
    SetText(sellItemName, item->GetItemName());
    SetText(sellItemPriceText, std::to_string(item->itemWorth));
    SetText(sellItemCurrAmountText, "x" + std::to_string(item->itemQuantity));
    if (sellItemImage) sellItemImage->sprite = SpriteOf(item->itemImage);
    SetSellButtons();
    Show(sellMenu, true);
}

void BlackSmithMenu::SetSellButtons() {
    const Item* item = CurrentItem();
    if (!item) return;
    SetText(sellItemQuanity, std::to_string(currSellAmount));
    // Multiplied as double, so a large product is clamped to the int range instead of overflowing.
    // Three items worth 250 show 750.
    SetText(sellItemTotalPriceText, std::to_string(ClampToInt(static_cast<double>(currSellAmount) * item->itemWorth)));
    // The amount stays between 1 and what is held; each arrow disappears at its own end.
    Show(upButton, currSellAmount < item->itemQuantity);
    Show(downButton, currSellAmount != 1);
}

void BlackSmithMenu::SellItemQuantity(bool more) {
    const Item* item = CurrentItem();
    if (!item) return;
    // The buttons show only while the step is possible; a tap that slips past them changes nothing.
    if (more && currSellAmount >= item->itemQuantity) return;
    if (!more && currSellAmount <= 1) return;
    currSellAmount += more ? 1 : -1;
    SetSellButtons();
}

void BlackSmithMenu::SellItem() {
    Item* item = CurrentItem();
    // Never more than is held: a second tap after the panel closed sells nothing.
    if (!item || !sellMenu || !sellMenu->shownSelf() || currSellAmount < 1 || currSellAmount > item->itemQuantity)
        return;
    // The same clamped product that the panel showed as the total.
    sl->AddGold(ClampToInt(static_cast<double>(item->itemWorth) * currSellAmount));
    item->UseItem(currSellAmount);
    Show(sellMenu, false);
    // Reopening refreshes the counts and clears the selection, so a sold-out item loses its slot
    // and can't stay chosen.
    OpenInventory();
}
