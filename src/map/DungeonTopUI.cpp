#include "map/DungeonTopUI.h"

#include <string>

#include "core/Actor.h"
#include "core/Item.h"
#include "core/Modes.h"
#include "core/Quest.h"
#include "core/RecordAssets.h"
#include "core/SaveLoad.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "text/Language.h"

namespace {

constexpr int repelItem = 2, reviveItem = 4, torchItem = 43;
enum KindButton { healthButton = 0, magicButton = 1, repelButton = 2, reviveButton = 3 };

void Show(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.get()) o->SetShown(shown);
}

void ShowAt(const std::vector<Ref<SceneObject>>& buttons, size_t index, bool shown) {
    if (index < buttons.size()) Show(buttons[index], shown);
}

Item* ItemOf(const SaveLoad& sl, int id) {
    return id >= 0 && id < static_cast<int>(sl.inventory.size()) ? sl.inventory[static_cast<size_t>(id)].get()
                                                                   : nullptr;
}

int QuantityOf(const SaveLoad& sl, int id) {
    const Item* item = ItemOf(sl, id);
    return item ? item->itemQuantity : 0;
}

bool HoldsKind(const SaveLoad& sl, Item::itemTypes kind) {
    for (const auto& item : sl.inventory)
        if (item && item->itemQuantity > 0 && item->type == kind) return true;
    return false;
}

}  // namespace

bool DungeonTopUI::OnStory() const { return SaveLoad::currGameMode == GameMode::Story; }

int DungeonTopUI::RunGold() const { return !sl ? 0 : OnStory() ? sl->lastStoryGold : sl->lastDungeonGold; }

void DungeonTopUI::TogglePlayerMovement(bool on) {
    if (OnStory()) {
        if (sm) sm->TogglePlayerMovement(on);
    } else if (rmt) {
        rmt->TogglePlayerMovement(on);
    }
}

void DungeonTopUI::OnTopUIMenuButton(bool openMenu) {
    Show(UIMenu, openMenu);
    const Ref<SceneObject>& moveButtons = OnStory() ? (sm ? sm->moveButtons : Ref<SceneObject>{})
                                                    : (rmt ? rmt->moveButtons : Ref<SceneObject>{});
    Show(moveButtons, !openMenu && (!sl || sl->mapControls));
    TogglePlayerMovement(!openMenu);
    Show(topUITextBack, openMenu);
    Show(OnStory() ? topUITextStory : topUITextDungeon, !openMenu);
    if (!openMenu) return;
    const auto& party = OnStory() ? (sm ? sm->currDungeonActors : currentActors)
                                  : (rmt ? rmt->currDungeonActors : currentActors);
    LoadHeroData(RunGold(), party);
}

void DungeonTopUI::LoadHeroData(int gold, std::vector<std::shared_ptr<Actor>> currHeroes) {
    if (currGold) currGold->text = std::to_string(gold);
    currentActors = std::move(currHeroes);
    for (size_t slot = 0; slot < heroAvatar.size(); ++slot) {
        const Actor* hero = slot < currentActors.size() ? currentActors[slot].get() : nullptr;
        if (Image* picture = heroAvatar[slot].get()) {
            picture->object().SetShown(hero != nullptr);
            if (hero) picture->sprite = SpriteOf(hero->GetHeroImage());
        }
        if (Text* level = slot < heroLevel.size() ? heroLevel[slot].get() : nullptr)
            level->text = hero ? std::to_string(hero->level) : "";
    }
}

void DungeonTopUI::UpdateTopUILevelText() {
    Text* text = topUITextDungeon ? topUITextDungeon->GetComponent<Text>() : nullptr;
    if (text && rmt) text->text = "Lvl " + std::to_string(rmt->currentLevel);
}

void DungeonTopUI::CheckSetQuestReadyDot() {
    if (!questReadyImage) return;
    const Quest* quest = sl ? sl->GetCurrentQuest() : nullptr;
    questReadyImage->SetShown(quest && quest->goal.x >= quest->goal.y);
}

void DungeonTopUI::ChangeTopUIForMode() {
    object().SetShown(true);
    Show(topUITextBack, false);
    Show(topUITextStory, OnStory());
    Show(topUITextDungeon, !OnStory());
}

void DungeonTopUI::CloseTopUIForBattle(bool closeMenu) {
    object().SetShown(closeMenu);
    Show(UIMenu, !closeMenu);
    Show(OnStory() ? topUITextStory : topUITextDungeon, closeMenu);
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
    currHeroID = hero.id;
    ShowUseItemMenu(true);
    Show(storyItemsMenu, OnStory());
    Show(dungeonItemsMenu, !OnStory());
    if (!OnStory()) {
        ShowAt(dungItemMenuButtons, 0, QuantityOf(*sl, torchItem) > 0);
        return;
    }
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
    currItemButtonId = buttonID;
    if (!sl) return;
    if (buttonID == repelButton) {
        Item* repel = ItemOf(*sl, repelItem);
        if (!repel || repel->itemQuantity < 1) return;
        sl->repelStepsLeft += repel->itemAmount;
        repel->UseItem(1);
        sl->LocalMessage(CurrentText(Language::repelSteps) + " - " + std::to_string(sl->repelStepsLeft));
        ShowUseItemMenu(false);
    } else if (buttonID == reviveButton) {
        Item* revive = ItemOf(*sl, reviveItem);
        if (!revive || revive->itemQuantity < 1 || currHeroID < 0 ||
            currHeroID >= static_cast<int>(sl->heroActors.size()))
            return;
        Actor& hero = *sl->heroActors[static_cast<size_t>(currHeroID)];
        hero.AlterStat(0, static_cast<float>(hero.maxHealth / 4));
        revive->UseItem(1);
        LoadHeroData(RunGold(), currentActors);
        ShowUseItemMenu(false);
    }
}

void DungeonTopUI::UseTorchButton() {
    Item* torch = sl ? ItemOf(*sl, torchItem) : nullptr;
    if (!torch || torch->itemQuantity < 1) return;
    --torch->itemQuantity;
    ShowUseItemMenu(false);
    if (rmt) rmt->UseTorchShowAllTiles();
}
