// The raft: from a water spot the party chooses fishing or a trip to one of five harbours of other levels.
#include <array>

#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "map/DungeonTopUI.h"
#include "map/StoryMap.h"
#include "map/TravelCo.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr int raftItem = 63;
constexpr int tripQuest = 42, farHarbourQuest = 44, farHarbour = 4;
struct Harbour {
    int level, tile;
};
// Indexed by the button number, so the order must match the destination buttons; farHarbour, 4, is
// the last entry, level 20.
constexpr std::array<Harbour, 5> harbours = {{{1, 32}, {5, 77}, {15, 63}, {19, 46}, {20, 47}}};
}  // namespace

void StoryMap::OpenTravelMenu() {
    Show(travelOrFishMenu, true);
    Show(travelMenu, false);
    if (travelCo) Show(travelCo->travelParent, false);
}

void StoryMap::TravelOrFishButton(int buttonID) {
    Show(travelOrFishMenu, false);
    if (buttonID == 0) {
        if (const CustomMap* level = CurrentLevel(); level && seams.openFishingMenu) seams.openFishingMenu(*level);
        return;
    }
    Show(travelMenu, true);
    // Shown again because a started trip hides it while its parent stays on.
    Show(travelTopMenu, true);
    SetTravelButton();
    if (Text* count = raftAmount.get()) {
        // An inventory too short for the raft, or an empty slot, counts as zero rafts.
        const Item* raft = sl && raftItem < static_cast<int>(sl->inventory.size()) ? sl->inventory[raftItem].get() : nullptr;
        const int rafts = raft ? raft->itemQuantity : 0;
        count->text = std::to_string(rafts);
        const Helpers* helper = Helpers::staticHelper.get();
        count->color = rafts <= 0 ? (helper ? helper->redColor : Helpers::red) : Color::White();
    }
}

// Hides the harbour of the current level, and the far one up to quest 44. On level 5 at quest 44,
// buttons 0, 2 and 3 remain.
void StoryMap::SetTravelButton() {
    SceneObject* buttons = travelButtonParent.get();
    if (!buttons) return;
    for (size_t b = 0; b < harbours.size() && b < buttons->childCount(); ++b) {
        bool shown = harbours[b].level != currMapLevel;
        if (b == farHarbour) shown = shown && sl && sl->currentQuest > farHarbourQuest;
        buttons->child(b).SetShown(shown);
    }
}

void StoryMap::TravelButtons(int buttonId) {
    if (!sl || buttonId < 0 || buttonId >= static_cast<int>(harbours.size())) return;
    Item* raft = raftItem < static_cast<int>(sl->inventory.size()) ? sl->inventory[raftItem].get() : nullptr;
    // Without a raft the count shakes, and nothing about the trip has been changed yet.
    if (!raft || raft->itemQuantity <= 0) {
        const Helpers* helper = Helpers::staticHelper.get();
        if (Text* count = raftAmount.get(); count && helper && helper->shakeManager)
            helper->shakeManager->Shake(count->object().GetComponent<UiRect>(), 1.f, 2.f);
        return;
    }
    const Harbour& harbour = harbours[static_cast<size_t>(buttonId)];
    // Level and landing tile are set before Reset or the ride is started, so that the destination
    // is already in place.
    currMapLevel = harbour.level;
    isRaftTravel = true;
    raftNextTile = harbour.tile;
    // One trip in four uses up a raft; the trip goes on either way.
    if (Random::Shared().Range(0, 4) == 0) {
        raft->UseItem(1);
        sl->LocalMessage(CurrentText(Language::raftFail));
    }
    if (sl->currentQuest == tripQuest) sl->AddToCurrentQuestGoal(1);
    Show(travelTopMenu, false);
    // With no raft scene laid out, Reset follows at once without the ride.
    if (!travelCo) {
        Reset();
        return;
    }
    if (Image* hero = travelCo->player.get())
        if (const SpriteRenderer* look = player ? player->GetComponent<SpriteRenderer>() : nullptr) hero->sprite = look->sprite;
    travelCo->StartTravel();
}

// Serves the back buttons of both menus, so it hides both whichever was open and gives back
// movement and the top bar.
void StoryMap::ExitTravelOrFishing() {
    TogglePlayerMovement(true);
    Show(travelOrFishMenu, false);
    Show(travelMenu, false);
    ShowTopBar(true);
}
