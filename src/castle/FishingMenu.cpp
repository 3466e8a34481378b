/*
 * Plays fishing in rounds: choose a rod, cast, wait for a bite, reel in and see the catch.
 * RodButtonClicked remembers the rod and starts CastRod, which ends by offering the catch button
 * and starting BobbleActive. That routine passes its result to FishCatchButon through fishReady: 0
 * no bite yet, 2 a fish on the line, 1 the fish is gone. The round then ends in FishCaught or
 * ReelInLine, and both go through ResetAll so that the next one starts clean.
 */
#include "castle/FishingMenu.h"

#include "castle/Guide.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/RotateObject.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "map/CustomMap.h"
#include "map/StoryMap.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr int fishingQuest = 16;  // the main quest from which the party may fish
constexpr int guideQuest = 0;     // the side quest that remembers the fishing guide
constexpr float floatDrop = 5.f;
constexpr float fullSize = 22.f;

// Jumps there at once, unlike the gliding moves of a cast. It copies local coordinates, so object
// and place should share a parent.
void PlaceAt(const Ref<SceneObject>& object, const Ref<SceneObject>& place) {
    if (object && place) object->SetLocalPosition(place->localPosition());
}
}  // namespace

// The two rods follow each other in the inventory from firstRod on. The pointer is borrowed from
// the inventory, and null when there is no such entry.
Item* FishingMenu::Rod(int which) const {
    const size_t id = static_cast<size_t>(firstRod + which);
    return sl && id < sl->inventory.size() ? sl->inventory[id].get() : nullptr;
}

void FishingMenu::OpenFishingMenu(const CustomMap& map) {
    Show(caughtMenu, false);
    // Only the address is kept, and RewardCatch reads it at the end of a round, so the map must
    // outlive the fishing.
    currMap = &map;
    if (!sl) return;
    // Too early in the story the screen stays closed, and the story map is told that the visit is
    // over.
    if (sl->currentQuest < fishingQuest) {
        sl->LocalMessage(CurrentText(Language::gazeAtSea));
        if (sm) sm->ExitTravelOrFishing();
        return;
    }
    // Comes before ResetAll, whose rod buttons depend on quantity and durability.
    CheckDurabilityBugs();
    object().SetShown(true);
    ResetAll();
    CheckTut();
}

void FishingMenu::CheckDurabilityBugs() {
    for (int which = 0; which < 2; ++which)
        if (Item* rod = Rod(which)) rod->CheckQuantityDurability();
}

void FishingMenu::CheckTut() {
    // A value of 0 means the guide has not spoken yet; setting it to 1 below keeps the lines to a
    // single time.
    if (!sl || sl->miscQuests.size() <= guideQuest || sl->miscQuests[guideQuest] != 0) return;
    GuideSays(*sl, Language::GetQuestLang(3));
    sl->SetMiscQuest(guideQuest, 1);
}

void FishingMenu::ResetAll() {
    ResetBall();
    fishReady = 0;
    Show(exitButton, true);
    Show(catchButton, false);
    ResetFishingRod();
    TurnButtonsOn();
}

// Undoes what a round does to the float: the fade, the growth to full size and the shifts made by
// MoveBall.
void FishingMenu::ResetBall() {
    PlaceAt(bobbleObject, ballPositions[0]);
    if (bobbleBall) {
        bobbleBall->color = Color::White();
        bobbleBall->object().SetLocalScale({1.f, 1.f, 1.f});
        bobbleBall->object().SetLocalPosition({2.5f, 0.8f, 0.f});
    }
    Show(waterRipple, false);
    Show(waterSplash, false);
    Show(waterLine, false);
}

void FishingMenu::ResetFishingRod() {
    if (!fishingRod) return;
    PlaceAt(&fishingRod->object(), rodPositions[0]);
    fishingRod->object().SetLocalRotation(0.f);
}

void FishingMenu::TurnButtonsOn() {
    bool any = false;
    for (int which = 0; which < 2; ++which) {
        const Item* rod = Rod(which);
        // A rod must be both owned and not worn out. Its durability is shown without the fraction,
        // so 12.7 reads "D: 12".
        const bool usable = rod && rod->itemQuantity > 0 && rod->toolDurability.x > 0.f;
        Show(rodButtons[static_cast<size_t>(which)], usable);
        if (usable && rodDurabilityText[static_cast<size_t>(which)])
            rodDurabilityText[static_cast<size_t>(which)]->text =
                "D: " + std::to_string(static_cast<int>(rod->toolDurability.x));
        any = any || usable;
    }
    Show(outOfRodsObj, !any);
}

// The exit goes too, so a round cannot be left during the cast; ResetAll brings it back.
void FishingMenu::TurnButtonsOff() {
    Show(rodButtons[0], false);
    Show(rodButtons[1], false);
    Show(exitButton, false);
}

void FishingMenu::RodButtonClicked(int whichRod) {
    const Item* rod = Rod(whichRod);
    if (!rod || rod->itemQuantity <= 0 || rod->toolDurability.x <= 0.f) return;
    // Kept for the whole round: it decides which rod wears and what can be caught.
    rodUsed = whichRod;
    if (fishingRod) {
        fishingRod->sprite = SpriteOf(rod->itemImage);
        fishingRod->object().SetShown(true);
    }
    TurnButtonsOff();
    StartRoutine(CastRod());
}

Routine FishingMenu::CastRod() {
    if (!fishingRod || !bobbleObject) co_return;
    Ref<SceneObject> rod = &fishingRod->object();
    co_await Helpers::MoveObjectCo(rod, rodPositions[1], 0.7f, nullptr);
    co_await Wait::Seconds(0.6f);
    if (RotateObject* turn = rod->GetComponent<RotateObject>()) turn->InitObject();
    co_await Wait::Seconds(0.9f);
    co_await Helpers::MoveObjectCo(rod, rodPositions[0], 0.7f, nullptr);
    co_await Helpers::MoveObjectCo(bobbleObject, ballPositions[1], 0.35f, nullptr);
    Show(waterRipple, true);
    Show(waterLine, true);
    Show(catchButton, true);
    // The handle is kept so that reeling in or leaving can stop the wait. The catch button is
    // already visible, so a tap before any bite is possible and finds fishReady at 0.
    bobbleCoroutine = StartRoutine(BobbleActive());
}

void FishingMenu::ShakeBall(float time, float strength) {
    Helpers* helper = Helpers::staticHelper.get();
    if (bobbleBall && helper && helper->shakeManager)
        helper->shakeManager->Shake(bobbleBall->object().GetComponent<UiRect>(), time, strength);
}

void FishingMenu::MoveBall(float dy) {
    if (!bobbleBall) return;
    const Vec3 at = bobbleBall->object().localPosition();
    bobbleBall->object().SetLocalPosition({at.x, at.y + dy, at.z});
}

Routine FishingMenu::BobbleActive() {
    // Range leaves out its upper bound, so there are 3 or 4 nibbles to use up.
    int nibbles = Random::Shared().Range(3, 5);
    while (true) {
        co_await Wait::Seconds(Random::Shared().Range(1.f, 4.f));
        const int draw = Random::Shared().Range(0, 4);
        // A draw of 0, one value in four, is a real bite. Other draws use up a nibble, and once
        // none are left the next wait must end in a bite: with 3 nibbles, the fourth wait at the
        // latest.
        if (draw != 0 && nibbles > 0) {
            ShakeBall(1.f, 0.5f);
            co_await Wait::Seconds(1.f);
            nibbles -= 1;
            continue;
        }
        // From here until the wait below ends, 0.75 to 1.2 seconds, a tap lands the fish.
        fishReady = 2;
        MoveBall(-floatDrop);
        ShakeBall(1.f, 1.f);
        Show(waterSplash, true);
        co_await Wait::Seconds(Random::Shared().Range(0.75f, 1.2f));
        // Reached only if nobody tapped in time. The routine then ends, so this cast brings no
        // second bite and the line has to be reeled in.
        FishRan();
        co_return;
    }
}

void FishingMenu::FishRan() {
    // Raises the float by exactly what the bite lowered it.
    MoveBall(floatDrop);
    fishReady = 1;
    Show(waterSplash, false);
}

void FishingMenu::FishCatchButon() {
    // Stopped first, so that FishRan can no longer change fishReady or move the float while the
    // round is being settled.
    StopRoutine(bobbleCoroutine);
    Show(catchButton, false);
    Item* rod = Rod(rodUsed);
    // Every reeling in wears the rod, with or without a fish.
    const bool broke = rod && rod->ReduceDurability();
    if (fishReady == 2) StartRoutine(FishCaught());
    else StartRoutine(ReelInLine());
    if (broke && sl) sl->OutputMessage(CurrentText(Language::broken) + " " + rod->GetItemName(), Color::White());
}

Routine FishingMenu::ReelInLine() {
    if (bobbleBall) fadingBallCo = StartRoutine(Helpers::FadeOutObject(bobbleBall, 0.01f, false));
    if (bobbleObject) co_await Helpers::MoveObjectCo(bobbleObject, ballPositions[2], 1.5f, nullptr);
    // The fade runs alongside the move and must end before ResetAll, or it could go on fading the
    // float just made white again.
    StopRoutine(fadingBallCo);
    ResetAll();
}

Routine FishingMenu::FishCaught() {
    Show(waterLine, false);
    Show(waterRipple, false);
    // From scale 1 to 22 in steps of 0.3 takes about 70 rounds, in which the float rises by about
    // 28 units.
    while (bobbleBall && bobbleBall->object().localScale().x < fullSize) {
        SceneObject& ball = bobbleBall->object();
        const Vec3 scale = ball.localScale();
        ball.SetLocalScale({scale.x + 0.3f, scale.y + 0.3f, scale.z});
        MoveBall(0.4f);
        co_await Wait::Seconds(0.005f);
    }
    // Leaves rodUsed and currMap alone, which RewardCatch still needs.
    ResetAll();
    const std::shared_ptr<Item> caught = RewardCatch();
    if (!caught || !sl) co_return;
    sl->AddItem(std::vector<std::shared_ptr<Item>>{caught});
    if (fishImage) fishImage->sprite = SpriteOf(caught->itemImage);
    if (fishName) fishName->text = caught->GetItemName();
    Show(caughtMenu, true);
}

std::shared_ptr<Item> FishingMenu::RewardCatch() const {
    // Junk comes from a draw of 0: one in two for rod 0, one in three for rod 1.
    if (Random::Shared().Range(0, rodUsed + 2) != 0 && currMap) {
        const auto& fish = currMap->fishingItems;
        // A spot without fish gives junk.
        if (!fish.empty()) {
            int count = static_cast<int>(fish.size());
            // The simple rod cannot land the last of two fish; with one fish it still lands that one.
            if (count <= 2) count += rodUsed - 1;
            // With two fish, rod 0 has a count of 1 and gets index 0. With one fish its count is
            // 0, and the test avoids drawing from an empty range. From three fish on, both rods
            // draw from all.
            return fish[count > 0 ? static_cast<size_t>(Random::Shared().Range(0, count)) : 0];
        }
    }
    const int junk = junkItems[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(junkItems.size())))];
    // The junk list holds inventory indexes. One beyond the inventory gives null, and FishCaught
    // then ends without a catch window.
    return sl && junk < static_cast<int>(sl->inventory.size()) ? sl->inventory[static_cast<size_t>(junk)] : nullptr;
}

void FishingMenu::ExitFishing() {
    // Without this a bite could still play out behind the closed screen.
    StopRoutine(bobbleCoroutine);
    object().SetShown(false);
    if (sm) sm->ExitTravelOrFishing();
}

void FishingMenu::CloseCaughtMenu() { Show(caughtMenu, false); }
