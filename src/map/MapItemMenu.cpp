/*
 * Runs the panel that breaks a map obstacle with a tool. Opening it stores the obstacle, its
 * MapItem and the tool's inventory record, and the use button and the durability text work from
 * those fields, so opening has to come first. Using the tool spends durability, starts a coroutine
 * for the effect and the reward, and destroys the obstacle. The coroutine hides the panel when it
 * is done.
 */
#include "map/MapItemMenu.h"

#include <cstdio>

#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "map/MapEnemy.h"
#include "map/MapItem.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr int toolQuest = 24;
constexpr int hammer = 46, axe = 47, hammerQuest = 24, axeQuest = 27;
constexpr float shakeSeconds = 1.f, shakeStrength = 3.f;

// A float in its shortest form: 3, 2.5.
std::string Shortest(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

Item* HeldItem(SaveLoad& sl, int id) {
    return id >= 0 && id < static_cast<int>(sl.inventory.size()) ? sl.inventory[static_cast<size_t>(id)].get() : nullptr;
}
}  // namespace

void MapItemMenu::OpenMapItemMenu(SceneObject& obstacle) {
    if (!sl) return;
    // Too early in the story the panel is not shown, and the fields of an earlier opening stay as
    // they were.
    if (sl->currentQuest < toolQuest) {
        const Helpers* helper = Helpers::staticHelper.get();
        const Picture face = helper && !helper->npcFaces.empty() ? helper->npcFaces.front() : Picture{};
        sl->StoryMessage(Dialogue(face, "Lumino", CurrentText(Language::noMapHammerLumino)));
        return;
    }
    object().SetShown(true);
    Show(backButton, true);
    origMapItem = &obstacle;
    currItem = obstacle.GetComponent<MapItem>();
    // Stays null when the obstacle has no MapItem or names no valid slot. The panel then shows the
    // craft text and no use button.
    invItem = currItem ? HeldItem(*sl, currItem->itemNeeded) : nullptr;
    if (Image* picture = mapItemImage.get())
        if (const SpriteRenderer* look = obstacle.GetComponent<SpriteRenderer>()) picture->sprite = look->sprite;
    if (Image* tool = itemToUseImage.get()) {
        tool->object().SetShown(invItem != nullptr);
        if (invItem) tool->sprite = SpriteOf(invItem->itemImage);
    }
    SetDurabilityText();
    if (invItem) invItem->CheckQuantityDurability();
    // Read after CheckQuantityDurability(), so the button follows the values that call leaves
    // behind.
    Show(useButton, invItem && invItem->toolDurability.x > 0.f && invItem->itemQuantity > 0);
}

void MapItemMenu::SetDurabilityText() {
    Text* text = itemDurabilityText.get();
    if (!text) return;
    if (invItem && invItem->itemQuantity > 0) {
        text->text = "D : " + Shortest(invItem->toolDurability.x);
        text->color = Color::White();
    } else {
        text->text = CurrentText(Language::craft);
        text->color = Helpers::red;
    }
}

void MapItemMenu::UseitemButton() {
    if (!sl || !invItem || !currItem) return;
    // Both buttons go first, so a second press cannot spend another use while the coroutine is
    // still running.
    Show(useButton, false);
    Show(backButton, false);
    if (invItem->ReduceDurability())
        sl->OutputMessage(CurrentText(Language::broken) + " " + invItem->GetItemName(), Color::White());
    // The reward id is passed by value because the obstacle that carries currItem is destroyed
    // below, while the coroutine may still be waiting.
    StartRoutine(UseItemCo(currItem->itemToGive));
    SceneObject* obstacle = origMapItem.get();
    if (obstacle && obstacle->tag == "NPC") {
        const int tool = currItem->itemNeeded;
        // Story progress needs a quest past the tool's own: a hammer counts from quest 25, an axe
        // from 28. Before that the obstacle still breaks, but its record is not marked.
        if ((tool == hammer && sl->currentQuest > hammerQuest) || (tool == axe && sl->currentQuest > axeQuest)) {
            sl->AddToCurrentQuestGoal(1);
            if (MapEnemy* scripted = obstacle->GetComponent<MapEnemy>()) scripted->Record().questGoal = 1;
        }
    }
    if (obstacle) Destroy(obstacle);
}

Routine MapItemMenu::UseItemCo(int itemToGive) {
    SetDurabilityText();
    const Helpers* helper = Helpers::staticHelper.get();
    if (Image* picture = mapItemImage.get(); picture && helper && helper->shakeManager)
        helper->shakeManager->Shake(picture->object().GetComponent<UiRect>(), shakeSeconds, shakeStrength);
    if (Text* text = itemDurabilityText.get()) co_await Helpers::BloatObject(&text->object(), 0.3f, 1.5f);
    // The reward comes after the animation. An id of -1 finds no slot, so such an obstacle gives
    // nothing.
    if (sl && HeldItem(*sl, itemToGive)) sl->AddItem(itemToGive, 1);
    object().SetShown(false);
}

void MapItemMenu::CloseMapItemMenu() { object().SetShown(false); }
