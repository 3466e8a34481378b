/*
 * Runs the top bar over a story or dungeon map and the use of items from it. The current game mode
 * decides whether party, gold and walking controls come from the story map or the dungeon. Opening
 * the bar copies the map's party into currentActors; choosing a slot stores that hero's id in
 * currHeroID, and the item methods look the hero up in the save by it. For potions,
 * ItemButtonChoices picks the kind and fills the list, then UseHpMpItems applies one potion and
 * redraws panel, list and bars.
 */
#include "map/DungeonTopUI.h"

#include <cmath>
#include <sstream>
#include <string>

#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/Modes.h"
#include "core/OptionalParts.h"
#include "core/Quest.h"
#include "core/RecordAssets.h"
#include "core/SaveLoad.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {

// Item ids, which are also positions in the save's inventory: ItemOf uses them directly as an
// index.
constexpr int repelItem = 2, reviveItem = 4, torchItem = 43, firstMaterial = 5, tutorialBread = 8;
// The tutorial step at which the guide shows how to eat on the map.
constexpr int potionTutorial = 3;
// The leaders whose passive strengthens health and magic potions, and the badge of health restored.
constexpr int healthLeader = 4, magicLeader = 7, healedBadge = 2;
// These values are both the button ids ItemButtonChoices receives and the positions in
// itemMenuButtons, so the two must keep the same order.
enum KindButton { healthButton = 0, magicButton = 1, repelButton = 2, reviveButton = 3 };

void ShowAt(const std::vector<Ref<SceneObject>>& buttons, size_t index, bool shown) {
    if (index < buttons.size()) Show(buttons[index], shown);
}

// An index past the end gives an empty reference, so callers need one null test for both a missing
// slot and an unset one.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, size_t index) {
    return index < list.size() ? list[index] : Ref<T>{};
}

// A quest's numbers as the player reads them: whole values without decimals.
std::string Whole(float value) {
    // A stream prints 3.0 as "3" and 2.5 as "2.5", where std::to_string would give "3.000000".
    std::ostringstream text;
    text << value;
    return text.str();
}

// The item stays owned by the inventory. An id out of range and an empty entry both give null.
Item* ItemOf(const SaveLoad& sl, int id) {
    return id >= 0 && id < static_cast<int>(sl.inventory.size()) ? sl.inventory[static_cast<size_t>(id)].get()
                                                                   : nullptr;
}

int QuantityOf(const SaveLoad& sl, int id) {
    const Item* item = ItemOf(sl, id);
    return item ? item->itemQuantity : 0;
}

// Looks at the kind, not the id, so one held potion of any strength is enough.
bool HoldsKind(const SaveLoad& sl, Item::itemTypes kind) {
    for (const auto& item : sl.inventory)
        if (item && item->itemQuantity > 0 && item->type == kind) return true;
    return false;
}

}  // namespace

bool DungeonTopUI::OnStory() const { return SaveLoad::currGameMode == GameMode::Story; }

int DungeonTopUI::RunGold() const { return !sl ? 0 : OnStory() ? sl->lastStoryGold : sl->lastDungeonGold; }

// Only the map of the current mode is told; the other one is left as it is.
void DungeonTopUI::TogglePlayerMovement(bool on) {
    if (OnStory()) {
        if (sm) sm->TogglePlayerMovement(on);
    } else if (rmt) {
        rmt->TogglePlayerMovement(on);
    }
}

void DungeonTopUI::OnTopUIMenuButton(bool openMenu) {
    Show(UIMenu, openMenu);
    ShowQuest();
    const Ref<SceneObject>& moveButtons = OnStory() ? (sm ? sm->moveButtons : Ref<SceneObject>{})
                                                    : (rmt ? rmt->moveButtons : Ref<SceneObject>{});
    // The dimmer is for tall screens only: on a short one the open bar already covers the map.
    if (Helpers::GetDeviceType() == 1) Show(topFader, openMenu);
    // The walking buttons come back on closing only if the player has map controls switched on;
    // without a save they are shown.
    Show(moveButtons, !openMenu && (!sl || sl->mapControls));
    TogglePlayerMovement(!openMenu);
    Show(topUITextBack, openMenu);
    Show(OnStory() ? topUITextStory : topUITextDungeon, !openMenu);
    if (!openMenu) {
        ShowUseItemMenu(false);  // the next opening shows the quest summary, not a hero's items
        return;
    }
    // The map's own party is preferred. If the map is missing, the heroes shown last are used
    // again.
    const auto& party = OnStory() ? (sm ? sm->currDungeonActors : currentActors)
                                  : (rmt ? rmt->currDungeonActors : currentActors);
    LoadHeroData(RunGold(), party);
    SetMaterialAmounts();
    // The bread is set to 1, not added, so opening the bar twice during this step still leaves
    // one. Once HealthPotion has moved the tutorial on, reopening the bar no longer hands it out.
    if (OnStory() && sl && sl->tutorial == potionTutorial) {
        // The guide hands over the first bread and shows how to eat it.
        if (Item* bread = ItemOf(*sl, tutorialBread)) bread->itemQuantity = 1;
        sl->StoryMessage(Language::SpokenLines(CatalogueBook::Tutorial, potionTutorial - 1));
    }
}

void DungeonTopUI::ShowQuest() {
    const Quest* quest = sl ? sl->GetCurrentQuest() : nullptr;
    if (questText) {
        questText->object().SetShown(quest != nullptr);
        if (quest) questText->text = quest->GetSummaryText();
    }
    if (currQuestGoal) {
        currQuestGoal->object().SetShown(quest != nullptr);
        // With a progress of 3 and a target of 10 this reads "3 / 10".
        if (quest) currQuestGoal->text = Whole(quest->goal.x) + " / " + Whole(quest->goal.y);
    }
}

// The party is taken by value because callers also pass currentActors itself: the copy exists
// before the member is replaced. The number of avatar pictures sets how many slots are filled, and
// heroes beyond it are not drawn.
void DungeonTopUI::LoadHeroData(int gold, std::vector<std::shared_ptr<Actor>> currHeroes) {
    if (currGold) currGold->text = std::to_string(gold);
    currentActors = std::move(currHeroes);
    for (size_t slot = 0; slot < heroAvatar.size(); ++slot) {
        const Actor* hero = slot < currentActors.size() ? currentActors[slot].get() : nullptr;
        Show(At(heroObjectUI, slot), hero != nullptr);
        SetActiveHeroAvatars(static_cast<int>(slot), hero != nullptr);
        // The slot has already been hidden, so its old picture and values can stay.
        if (!hero) continue;
        if (Image* picture = heroAvatar[slot].get()) picture->sprite = SpriteOf(hero->GetHeroImage());
        if (SceneObject* bar = At(heroExp, slot).get()) Helpers::UpdateExpBar(*bar, *hero);
        if (SceneObject* bar = At(heroHealth, slot).get()) Helpers::UpdateHPBar(*bar, *hero);
        if (SceneObject* bar = At(heroMagic, slot).get()) Helpers::UpdateMPBar(*bar, *hero);
        if (Text* level = At(heroLevel, slot).get()) level->text = std::to_string(hero->level);
    }
}

void DungeonTopUI::SetActiveHeroAvatars(int index, bool yesOrNo) {
    if (index < 0) return;
    const size_t slot = static_cast<size_t>(index);
    if (Image* picture = At(heroAvatar, slot).get()) picture->object().SetShown(yesOrNo);
    for (const auto* bars : {&heroExp, &heroHealth, &heroMagic}) Show(At(*bars, slot), yesOrNo);
    if (Text* level = At(heroLevel, slot).get()) level->object().SetShown(yesOrNo);
}

// Text k shows item 5 + k, so the third text shows item 7. Ids outside the inventory show 0.
void DungeonTopUI::SetMaterialAmounts() {
    if (!sl) return;
    for (size_t k = 0; k < materials.size(); ++k)
        if (Text* text = materials[k].get()) text->text = std::to_string(QuantityOf(*sl, firstMaterial + static_cast<int>(k)));
}

void DungeonTopUI::UpdateTopUILevelText() {
    Text* text = topUITextDungeon ? topUITextDungeon->GetComponent<Text>() : nullptr;
    if (text && rmt) text->text = "Lvl " + std::to_string(rmt->currentLevel);
}

void DungeonTopUI::CheckSetQuestReadyDot() {
    if (!questReadyImage) return;
    const Quest* quest = sl ? sl->GetCurrentQuest() : nullptr;
    // A quest at 10 of 10 shows the marker, one at 9 of 10 or no quest hides it.
    questReadyImage->SetShown(quest && quest->goal.x >= quest->goal.y);
}

void DungeonTopUI::ChangeTopUIForMode() {
    object().SetShown(true);
    Show(topUITextBack, false);
    Show(topUITextStory, OnStory());
    Show(topUITextDungeon, !OnStory());
}

// The flag tells whether the bar is back: false hides it as a battle starts, true shows it again
// afterwards.
void DungeonTopUI::CloseTopUIForBattle(bool closeMenu) {
    object().SetShown(closeMenu);
    Show(UIMenu, !closeMenu);
    Show(OnStory() ? topUITextStory : topUITextDungeon, closeMenu);
    // With map controls off the walking buttons are not touched, so the end of a battle doesn't
    // bring them up.
    if (sl && sl->mapControls) {
        const Ref<SceneObject>& moveButtons = OnStory() ? (sm ? sm->moveButtons : Ref<SceneObject>{})
                                                        : (rmt ? rmt->moveButtons : Ref<SceneObject>{});
        Show(moveButtons, closeMenu);
    }
}

void DungeonTopUI::ShowUseItemMenu(bool shown) { Show(itemChoiceMenu, shown); }

void DungeonTopUI::OpenUseItemMenu(int heroSelected) {
    if (!sl || heroSelected < 0 || heroSelected >= static_cast<int>(currentActors.size())) return;
    const Actor& hero = *currentActors[static_cast<size_t>(heroSelected)];
    // The slot is turned into the hero's id here, because CurrentHero searches the save's heroes
    // and not the party shown.
    currHeroID = hero.id;
    ShowUseItemMenu(true);
    Show(storyItemsMenu, OnStory());
    Show(dungeonItemsMenu, !OnStory());
    if (!OnStory()) {
        // In the dungeon the torch is the only entry set here; the kinds below belong to the story
        // map.
        ShowAt(dungItemMenuButtons, 0, QuantityOf(*sl, torchItem) > 0);
        return;
    }
    // A potion needs a living hero below full health; a fallen one is offered the revive item
    // instead.
    ShowAt(itemMenuButtons, healthButton,
           HoldsKind(*sl, Item::healthItem) && hero.health > 0 && hero.health < hero.maxHealth);
    ShowAt(itemMenuButtons, magicButton, HoldsKind(*sl, Item::magicItem) && hero.magic < hero.maxMagic);
    // The buttons use items 2 and 4 themselves, so they show only while one of those is held.
    ShowAt(itemMenuButtons, repelButton, QuantityOf(*sl, repelItem) >= 1);
    ShowAt(itemMenuButtons, reviveButton, QuantityOf(*sl, reviveItem) >= 1 && hero.health <= 0);
    if (stepAmtLeft) {
        stepAmtLeft->object().SetShown(sl->repelStepsLeft > 0);
        stepAmtLeft->text = std::to_string(sl->repelStepsLeft);
    }
}

void DungeonTopUI::ItemButtonChoices(int buttonID) {
    // Remembered so that UseHpMpItems can open the same list again after a potion.
    currItemButtonId = buttonID;
    if (!sl) return;
    if (buttonID == healthButton || buttonID == magicButton) {
        Actor* hero = CurrentHero();
        if (!hero) return;
        // UseHpMpItems reads this later to decide whether a tapped potion goes to health or magic.
        healHP = buttonID == healthButton;
        Show(chooseItemMenu, true);
        if (imHeroImage) imHeroImage->sprite = SpriteOf(hero->GetHeroImage());
        if (imHeroStatText)
            imHeroStatText->text = healHP ? "HP " + std::to_string(hero->health) + " / " + std::to_string(hero->maxHealth)
                                          : "MP " + std::to_string(hero->magic) + " / " + std::to_string(hero->maxMagic);
        UpdateItemList(healHP ? Item::healthItem : Item::magicItem);
        // The same passive is asked for when the potion is used, so the sign matches the bonus
        // applied.
        Show(leaderBonusObject, sl->GetLastLeaderPassive(true, healHP ? healthLeader : magicLeader));
    } else if (buttonID == repelButton) {
        Item* repel = ItemOf(*sl, repelItem);
        if (!repel || repel->itemQuantity < 1) return;
        // Steps add up: with 20 left, an item worth 50 brings the count to 70.
        sl->repelStepsLeft += repel->itemAmount;
        repel->UseItem(1);
        sl->LocalMessage(CurrentText(Language::repelSteps) + " - " + std::to_string(sl->repelStepsLeft));
        ShowUseItemMenu(false);
    } else if (buttonID == reviveButton) {
        Item* revive = ItemOf(*sl, reviveItem);
        Actor* hero = CurrentHero();
        if (!revive || revive->itemQuantity < 1 || !hero) return;
        // Stat 0 is health. The quarter is a whole-number division, so a maximum of 130 gives 32.
        hero->AlterStat(0, static_cast<float>(hero->maxHealth / 4));
        revive->UseItem(1);
        // The bars and levels are drawn from the heroes' values at the time of the call, so the
        // revived hero needs a redraw.
        LoadHeroData(RunGold(), currentActors);
        ShowUseItemMenu(false);
    }
}

// Slots are reused from the first one on and new ones are made only when the list outgrows them.
// All are hidden first, so those left from a longer list don't show old potions.
void DungeonTopUI::UpdateItemList(int itemType) {
    for (const auto& slot : itemChoices)
        if (slot) slot->object().SetShown(false);
    if (!sl) return;
    size_t next = 0;
    for (const auto& item : sl->inventory) {
        if (!item || item->itemQuantity <= 0 || item->type != itemType) continue;
        // Every existing slot is taken, so one more is made. Slot 7, for example, goes to column 2
        // of row 1, at (156, -72).
        if (next == itemChoices.size()) {
            if (!itemChoicePrefab || !itemChoiceParent) return;
            SceneObject* made = Instantiate(*itemChoicePrefab, itemChoiceParent.get());
            ItemChoices* slot = made->GetComponent<ItemChoices>();
            if (!slot) return;
            // The id must equal the slot's position in itemChoices, since UseHpMpItems uses it as
            // the index.
            slot->buttonID = static_cast<int>(next);
            slot->dti = this;
            // Rows of five from the parent's upper left corner.
            if (UiRect* rect = made->GetComponent<UiRect>())
                rect->SetAnchoredPosition({78.f * static_cast<float>(next % 5), -72.f * static_cast<float>(next / 5)});
            itemChoices.push_back(slot);
        }
        itemChoices[next++]->SetItemChoice(SpriteOf(item->itemImage), item->itemAmount, item->itemID, item->itemQuantity);
    }
}

// With a special id other than 0 the item amount is a percentage of the maximum, otherwise a fixed
// number of points. A 25 percent potion on a maximum of 130 gives 32.5, floored to 32; the leader
// adds a fifth, 6.4 cut to 6, for 38 in all. Amounts under 5 gain nothing from the leader.
int DungeonTopUI::PotionAmount(const Item& potion, int maximum, bool leaderBonus) {
    int amount = potion.itemSpecialID != 0
                     ? static_cast<int>(std::floor(static_cast<float>(potion.itemAmount) * 0.01f * static_cast<float>(maximum)))
                     : potion.itemAmount;
    if (leaderBonus) amount += static_cast<int>(static_cast<float>(amount) * 0.2f);
    return amount;
}

// The tapped slot leads to its item id and from there to the inventory. A stale or empty slot,
// item or hero ends the call before anything is used.
void DungeonTopUI::UseHpMpItems(int buttonID) {
    if (!sl || buttonID < 0 || buttonID >= static_cast<int>(itemChoices.size()) || !itemChoices[static_cast<size_t>(buttonID)])
        return;
    Item* potion = ItemOf(*sl, itemChoices[static_cast<size_t>(buttonID)]->itemId);
    Actor* hero = CurrentHero();
    if (!potion || !hero) return;
    if (healHP) HealthPotion(*potion, *hero);
    else MagicPotion(*potion, *hero);
    // Everything on screen is built again: the open bar, then the potion list of the same kind
    // with the hero's new numbers. A potion whose quantity has reached 0 drops out, because
    // UpdateItemList skips it.
    OnTopUIMenuButton(true);
    ItemButtonChoices(currItemButtonId);
    LoadHeroData(RunGold(), currentActors);
}

// Relies on UseHpMpItems, its only caller, having checked the save.
void DungeonTopUI::HealthPotion(Item& potion, Actor& hero) {
    if (sl->tutorial == potionTutorial) {
        // The tutorial moves on before the health checks, so the step counts even if the hero
        // turns out to need no healing.
        sl->SetTutorial(potionTutorial + 1);
        sl->AcceptCurrentNextQuest();
        ShowQuest();
    }
    // Neither refusal uses up the potion; a fallen hero is sent to the revive item.
    if (hero.health >= hero.maxHealth) {
        sl->OutputMessage(CurrentText(Language::statAtMax), Helpers::red);
    } else if (hero.health <= 0) {
        sl->OutputMessage("Hero has fallen, use a revive item.", Helpers::red);
    } else {
        const int amount = PotionAmount(potion, hero.maxHealth, sl->GetLastLeaderPassive(true, healthLeader));
        hero.AlterStat(0, static_cast<float>(amount));
        // The badge is credited with the potion's computed amount, leader bonus included.
        sl->BadgeAddToGoal(healedBadge, amount);
        potion.UseItem(1);
        if (itemUsedAnim) itemUsedAnim->Initialize();
    }
}

void DungeonTopUI::MagicPotion(Item& potion, Actor& hero) {
    // Full magic is refused with a message and the potion is kept.
    if (hero.magic >= hero.maxMagic) {
        ShowUseItemMenu(false);
        Show(chooseItemMenu, false);
        sl->OutputMessage(CurrentText(Language::statAtMax), Helpers::red);
        return;
    }
    // Stat 1 is magic; a percentage potion takes its share from the hero's maximum magic.
    hero.AlterStat(1, static_cast<float>(PotionAmount(potion, hero.maxMagic, sl->GetLastLeaderPassive(true, magicLeader))));
    potion.UseItem(1);
    if (itemUsedAnim) itemUsedAnim->Initialize();
}

void DungeonTopUI::UseTorchButton() {
    Item* torch = sl ? ItemOf(*sl, torchItem) : nullptr;
    if (!torch || torch->itemQuantity < 1) return;
    // One torch is spent on each use, and the panel closes so that the uncovered floor can be
    // seen.
    --torch->itemQuantity;
    ShowUseItemMenu(false);
    if (rmt) rmt->UseTorchShowAllTiles();
}

// Only the potion list closes; the hero's use-item panel stays open underneath.
void DungeonTopUI::OnUseItemMenuBackButton() { Show(chooseItemMenu, false); }

// The id is an index into the save's heroes, so changes made through this pointer land on the
// saved hero. Null for an id outside that list.
Actor* DungeonTopUI::CurrentHero() const {
    if (!sl || currHeroID < 0 || currHeroID >= static_cast<int>(sl->heroActors.size())) return nullptr;
    return sl->heroActors[static_cast<size_t>(currHeroID)].get();
}
