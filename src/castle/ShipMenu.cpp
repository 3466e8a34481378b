/*
 * Runs a voyage from the choice of a crew to the payout. VoyageButton picks the destination, the
 * hero buttons edit currentActors, and OnVoyageButton sets the time and starts the counter.
 * CountdDownTime lowers currVoyageTime until the ship docks; isOnVoyage stays true after that, and
 * the next OpenShipMenu starts the reward routine. PayVoyageRewards gives and saves everything
 * first, then AddExpCo animates copies of the crew. After a load, SetOnVoyageLoad restores
 * currVoyage and the minutes, which the payout depends on.
 */
#include "castle/ShipMenu.h"

#include <algorithm>
#include <cmath>

#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/Guide.h"
#include "castle/Voyage.h"
#include "core/Actor.h"
#include "core/DisplayWindow.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr size_t crewSize = 3;
constexpr int voyageQuest = 2;      // daily quest: go on a voyage
constexpr int sailorBadge = 19;     // hours at sea
constexpr int firstMaterial = 5;    // items 5, 6, 7: ore, timber, cloth
constexpr int freeReturnMinutes = 5;
constexpr float bonusShare = 0.2f;
constexpr float expFillSeconds = 0.7f;

// An index past the end gives null, so a list may hold fewer widgets than there are slots.
template <class T>
T* At(const std::vector<Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

void Shake(SceneObject* object, float time, float strength) {
    Helpers* helper = Helpers::staticHelper.get();
    if (!object || !helper || !helper->shakeManager) return;
    helper->shakeManager->Shake(object->GetComponent<UiRect>(), time, strength);
}

// A whole number drawn from a float range (min, max), both ends included.
int DrawWhole(Vec2 range) { return TruncToInt(Random::Shared().Range(range.x, range.y)); }
}  // namespace

// 130 minutes give (2, 10).
std::pair<float, float> ShipMenu::GetTimeInHourFormat(int minutes) {
    const int hours = minutes / 60;
    return {static_cast<float>(hours), static_cast<float>(minutes - hours * 60)};
}

std::string ShipMenu::FormatTimeLeft(int minutes) {
    // Zero is not caught here and reads 0:00.
    if (minutes < 0) return "00:00";
    const auto [hours, rest] = GetTimeInHourFormat(minutes);
    const int m = static_cast<int>(rest);
    return std::to_string(static_cast<int>(hours)) + (m < 10 ? ":0" : ":") + std::to_string(m);
}

Voyage* ShipMenu::VoyageAt(int id) const {
    return id >= 0 ? At(voyages, static_cast<size_t>(id)) : nullptr;
}

// A skipped id leaves no gap, so a hero's place in this list can be lower than his place in
// currentActors.
std::vector<std::shared_ptr<Actor>> ShipMenu::Crew() const {
    std::vector<std::shared_ptr<Actor>> crew;
    for (int id : currentActors)
        if (sl && id >= 0 && id < static_cast<int>(sl->heroActors.size()) && sl->heroActors[static_cast<size_t>(id)])
            crew.push_back(sl->heroActors[static_cast<size_t>(id)]);
    return crew;
}

void ShipMenu::OpenShipMenu() {
    // isOnVoyage and currVoyageTime together tell three states apart: no voyage, still at sea, and
    // back with rewards waiting.
    if (!isOnVoyage) {
        object().SetShown(true);
        Show(heroSelectMenu, false);
        Show(backButton, true);
        if (skyDrop && sl) skyDrop->sprite = SpriteOf(sl->GetSkySprite());
        Show(returnEarlyMenu, false);
        CheckAllVoyageLocks();
        EncryptedPreferenceStore& store = EncryptedPreferenceStore::Shared();
        // The stored key keeps the guide from speaking again. Without sl the key is not written
        // either, so a later opening can still show it.
        if (!store.HasKey("FirstTimeVoyageMenu") && sl) {
            GuideSays(*sl, Language::GetOtherLang(6));
            if (sl->displayWindow && voyageParent) sl->displayWindow->KeepClearOf(*voyageParent);
            store.SetInt("FirstTimeVoyageMenu", 1);
        }
        return;
    }
    // Still at sea: the dock is empty and there is nothing to open.
    if (currVoyageTime > 0) return;
    object().SetShown(true);
    Show(returnEarlyMenu, false);
    Show(heroSelectMenu, true);
    Show(choiceObject, false);
    Show(rewardObject, true);
    // Has to come before the routine starts: PayVoyageRewards empties currentActors, and the slots
    // would then find no crew to show.
    UpdateAvatars();
    StartRoutine(VoyageReturnCollectReward());
    CheckAllVoyageLocks();
}

void ShipMenu::CheckAllVoyageLocks() {
    for (const auto& voyage : voyages)
        if (voyage) voyage->CheckIfUnlocked();
}

void ShipMenu::VoyageButton(int voyageID) {
    Voyage* voyage = VoyageAt(voyageID);
    if (!voyage || !sl) return;
    if (sl->GetTotalPlayerPower() < voyage->powerNeeded) {
        Shake(voyage->lockRect ? &voyage->lockRect->object() : nullptr, 0.5f, 2.f);
        return;
    }
    // Each choice of a destination starts with an empty crew, even if the same one is chosen
    // again.
    currentActors.clear();
    currVoyageID = voyageID;
    currVoyage = voyage;
    voyageTime = voyage->voyageTimeAmt;
    SetText(selectedTimeText, FormatTimeLeft(voyageTime));
    Show(heroSelectMenu, true);
    Show(choiceObject, true);
    Show(rewardObject, false);
    UpdateAvatars();
    ActivateHeroScroll();
    SortHeroes();
}

void ShipMenu::ActivateHeroScroll() {
    for (size_t id = 0; id < heroButtons.size(); ++id) {
        Dungeon_HeroChoice* button = heroButtons[id].get();
        if (!button) continue;
        button->SetFaderHeroChoosen(false);
        const Actor* hero = sl && id < sl->heroActors.size() ? sl->heroActors[id].get() : nullptr;
        // A hero at level 0 or with less than 1 health cannot sail. The mode test compares enum
        // positions, so changing the order of HeroMode changes who is offered.
        const bool home = hero && hero->level != 0 && hero->health >= 1 &&
                          static_cast<int>(hero->currMode) <= static_cast<int>(HeroMode::Castle);
        button->object().SetShown(home);
        if (home) button->SetDungHeroButtons();
    }
}

void ShipMenu::SortHeroes() {
    if (heroButtonList) Dungeon_HeroChoice::SortByLevel(*heroButtonList);
}

int ShipMenu::DMLevel(int heroId) const {
    const Dungeon_HeroChoice* button = heroId >= 0 ? At(heroButtons, static_cast<size_t>(heroId)) : nullptr;
    return button ? button->level : 0;
}

bool ShipMenu::CheckHeroInTeam(int heroId) const {
    return std::find(currentActors.begin(), currentActors.end(), heroId) != currentActors.end();
}

void ShipMenu::HeroButtons(int heroId) {
    Dungeon_HeroChoice::ToggleInParty(currentActors, heroButtons, heroId);
    UpdateAvatars();
}

void ShipMenu::RemoveHeroAvatar(int heroSlot) {
    if (Dungeon_HeroChoice::RemoveFromParty(currentActors, heroButtons, heroSlot)) UpdateAvatars();
}

// Fills the slots from the front; a slot without a hero is hidden and keeps its old picture and
// text. The pirate check at the end makes the bonus marks follow each change of crew.
void ShipMenu::UpdateAvatars() {
    const auto crew = Crew();
    for (size_t slot = 0; slot < crewSize; ++slot) {
        const Actor* hero = slot < crew.size() ? crew[slot].get() : nullptr;
        if (SceneObject* avatar = At(heroAvatars, slot)) avatar->SetShown(hero != nullptr);
        if (!hero) continue;
        if (Image* picture = At(heroImages, slot)) picture->sprite = SpriteOf(hero->GetHeroImage());
        if (Text* level = At(heroLevelTexts, slot)) level->text = std::to_string(hero->level);
        if (SceneObject* bar = At(heroExpBar, slot)) Helpers::UpdateExpBar(*bar, *hero);
        if (SceneObject* anim = At(heroLvlUpAnims, slot)) anim->SetShown(false);
    }
    IsPirateInTeam();
}

bool ShipMenu::IsPirateInTeam() {
    bool pirate = false;
    for (const auto& hero : Crew()) {
        const auto& nodes = hero->skillTree.nodePoints;
        // The skill counts with exactly one point in the node. The size test comes first so that a
        // shorter tree is not read past its end.
        if (hero->id == pirateHero && nodes.size() > pirateNode && nodes[pirateNode].x == 1.f) pirate = true;
    }
    Show(piratePassive, pirate);
    Show(piratePassiveReward, pirate);
    return pirate;
}

void ShipMenu::OnVoyageButton() {
    if (!sl) return;
    if (currentActors.empty()) {
        const Color red = Helpers::staticHelper ? Helpers::staticHelper->redColor : Helpers::red;
        sl->OutputMessage(CurrentText(Language::addHero), red);
        return;
    }
    if (sl->dqm) sl->dqm->AddToQuest(voyageQuest);
    // The length chosen in VoyageButton becomes the running time. The start time is what
    // SetOnVoyageLoad later works out the remaining minutes from.
    currVoyageTime = voyageTime;
    voyageStartTime = Calendar::Now();
    isOnVoyage = true;
    Show(heroSelectMenu, false);
    object().SetShown(false);
    // One counter at a time: an old one still ticking is stopped first.
    sl->StartVoyageCounter();
    if (cw) cw->StartShipEmbark();
    for (const auto& hero : Crew()) hero->currMode = HeroMode::Voyage;
    // Saved last, so that the start time, the voyage flag and the heroes' Voyage mode are all set
    // by then.
    sl->SaveOnlineOffline();
}

void ShipMenu::OnBackButton() {
    // From the crew panel the first press leads back to the destinations; a second one leaves the
    // menu.
    if (heroSelectMenu && heroSelectMenu->shownSelf()) {
        Show(rewardObject, false);
        Show(heroSelectMenu, false);
        return;
    }
    object().SetShown(false);
    if (cw) cw->UpdateShipBoard();
}

// With 2 minutes left a call just counts down; with 1 left it reaches 0 and docks the ship.
// isOnVoyage is left true, as the rewards are still to be collected.
void ShipMenu::CountdDownTime() {
    currVoyageTime -= 1;
    if (currVoyageTime <= 0 && cw) cw->MoveShipToDock();
}

void ShipMenu::OnShipSignButtonPressed() {
    if (!isOnVoyage) return;
    if (returnFromVoyageType && currVoyage) returnFromVoyageType->sprite = SpriteOf(currVoyage->voyageImage);
    MoveShipReturnImage();
    GetSetGemsNeededForReturn();
    SetText(returnTime, FormatTimeLeft(currVoyageTime));
    Show(returnEarlyMenu, true);
    object().SetShown(true);
    Show(heroSelectMenu, false);
}

void ShipMenu::MoveShipReturnImage() {
    const int length = currVoyage ? currVoyage->voyageTimeAmt : 0;
    if (!returnShip || length <= 0) return;
    // With 60 of 120 minutes left, percent is 50 and x becomes -42 + 40 = -2. Whole-number
    // division drops the fractions.
    const int percent = currVoyageTime * 100 / length;
    returnShip->SetLocalPosition({static_cast<float>(percent * -84 / 100 + 40), 5.2f, 1.f});
}

int ShipMenu::GetSetGemsNeededForReturn() {
    // One gem for each half hour begun: 6 minutes cost 1 gem, 61 cost 3, and 5 cost nothing.
    const int gems = currVoyageTime > freeReturnMinutes
                         ? CeilToInt(static_cast<float>(currVoyageTime) / 30.f)
                         : 0;
    const int held = sl ? sl->gemStorage : 0;
    if (returnGems) {
        returnGems->text = std::to_string(gems) + " / " + std::to_string(held);
        const Color red = Helpers::staticHelper ? Helpers::staticHelper->redColor : Helpers::red;
        returnGems->color = held < gems ? red : Color::White();
    }
    return gems;
}

void ShipMenu::OnReturnShipEarlyButton() {
    if (!sl || !isOnVoyage || currVoyageTime <= 0) return;
    // Worked out anew at the press, because minutes may have passed since the panel was opened and
    // the price shown.
    const int gems = GetSetGemsNeededForReturn();
    if (sl->gemStorage < gems) {
        Shake(returnGems ? &returnGems->object() : nullptr, 1.f, 1.f);
        return;
    }
    sl->gemStorage -= gems;
    // One minute is left over so that CountdDownTime below takes it to 0 and docks the ship in the
    // ordinary way.
    currVoyageTime = 1;
    // An embark routine still under way is stopped before the docking begins, and its handle is
    // cleared with it.
    if (cw && cw->shipEmbarkCo) {
        cw->StopRoutine(cw->shipEmbarkCo);
        cw->shipEmbarkCo = {};
    }
    // The counter's pending minute would take the time below zero and dock the ship again.
    sl->StopVoyageCounter();
    CountdDownTime();
    if (cw) cw->UpdateShipBoard();
    Show(returnEarlyMenu, false);
    object().SetShown(false);
}

void ShipMenu::SetOnVoyageLoad() {
    if (!isOnVoyage || !sl) return;
    Voyage* voyage = VoyageAt(currVoyageID);
    if (!voyage) {
        // A destination that does not exist (an old save, the backend): no voyage, and the crew comes home.
        Log("the saved voyage " + std::to_string(currVoyageID) + " is no destination; the crew came home");
        for (const auto& hero : Crew())
            if (hero->currMode == HeroMode::Voyage) hero->currMode = HeroMode::Castle;
        // Cleared after the loop, because Crew() reads this list to find the heroes to bring home.
        currentActors.clear();
        isOnVoyage = false;
        return;
    }
    // Crew() would merely skip such ids; left in the list they would still take up places in the
    // crew.
    std::erase_if(currentActors, [&](int id) { return id < 0 || id >= static_cast<int>(sl->heroActors.size()); });
    currVoyage = voyage;
    voyageTime = voyage->voyageTimeAmt;
    // Universal time: a change of the clocks for summer time neither adds nor takes an hour.
    const int64_t elapsed =
        Calendar::MinutesBetween(Calendar::ToUniversal(voyageStartTime), Calendar::ToUniversal(Calendar::Now()));
    // A voyage of 180 minutes begun 50 minutes ago has 130 left; after 200 minutes the maximum
    // holds it at 0. The absolute value makes a start time in the future count by its distance as
    // well.
    const int64_t left = std::max<int64_t>(0, voyageTime - std::llabs(elapsed));
    // Taken before the time is overwritten. Just the change from some minutes to none docks the
    // ship below, so one that was back already is not docked again.
    const bool wasAway = currVoyageTime > 0;
    currVoyageTime = static_cast<int>(left);
    // A counter that is already running is left alone and goes on with the corrected time.
    if (currVoyageTime > 0 && !sl->voyageCountCo) sl->StartVoyageCounter();
    // Back while the game was paused: the ship docks once, and the counter's pending minute with it.
    if (currVoyageTime <= 0) sl->StopVoyageCounter();
    if (wasAway && currVoyageTime <= 0 && cw) cw->MoveShipToDock();
}

void ShipMenu::InitializeAllVoyagesFirstTime() {
    for (const auto& voyage : voyages)
        if (voyage) voyage->InitializeVoyageButtons();
    // During a voyage, or while one awaits its rewards, the Voyage mode is right and must stay.
    if (isOnVoyage || !sl) return;
    for (const auto& hero : sl->heroActors) {
        if (hero && hero->currMode == HeroMode::Voyage) {
            hero->currMode = HeroMode::Castle;
            Log("some heroes were left at sea");
        }
    }
}

std::array<float, 3> ShipMenu::GetTotalMaterialAmt(float x, float y, float z) const {
    const Vec2 range = currVoyage ? currVoyage->materialAmt : Vec2{};
    // One draw covers all three materials; the crew decides how it is divided, not how large it
    // is.
    const float n = static_cast<float>(DrawWhole(range));
    const int total = TruncToInt(x + y + z);
    // With no class counted the whole amount goes to the third material, which also avoids a
    // division by zero.
    if (total <= 0) return {0.f, 0.f, n};
    const float part5 = x >= 1.f ? x * 100.f / static_cast<float>(total) * 0.01f * n : 0.f;
    const float part6 = y >= 1.f ? y * 100.f / static_cast<float>(total) * 0.01f * n : 0.f;
    // The third part is the remainder, so the three add up to n. With n = 10 and counts 2, 1, 1
    // the parts are 5, 2.5 and 2.5.
    return {part5, part6, n - (part5 + part6)};
}

// Needs sl and currVoyage, which VoyageReturnCollectReward checks before the call. It is a plain
// function and not a routine, so the payment, the clearing of the voyage and the save cannot be
// split by a wait.
std::vector<std::shared_ptr<Actor>> ShipMenu::PayVoyageRewards() {
    // Asked while currentActors still names the crew; the list is emptied further down.
    const float bonus = IsPirateInTeam() ? bonusShare : 0.f;
    float x = 0.f, y = 0.f, z = 0.f;
    const auto crew = Crew();
    for (const auto& hero : crew) {
        switch (hero->classType) {
            case Actor::ClassType::Melee: x += 1.f; break;
            case Actor::ClassType::Ranged: y += 1.f; break;
            case Actor::ClassType::Magical: z += 1.f; break;
            // Mixed heroes and healers count for two materials, so the total can exceed the number
            // of sailors.
            case Actor::ClassType::Mixed: x += 1.f; y += 1.f; break;
            case Actor::ClassType::Healer: y += 1.f; z += 1.f; break;
        }
    }
    const auto parts = GetTotalMaterialAmt(x, y, z);
    for (size_t k = 0; k < parts.size(); ++k) {
        const int whole = TruncToInt(parts[k]);
        // With the bonus, a part of 2.5 shows 2 and +1, and 3 are added, the sum of both texts. A
        // part below 1 gives nothing, not even its bonus.
        const int extra = CeilToInt(bonus * parts[k]);
        SetText(rewardTexts[k], std::to_string(whole));
        SetText(passiveRewardTexts[k], bonus > 0.f ? "+" + std::to_string(extra) : "");
        if (rewardTexts[k]) Show(rewardTexts[k]->object().parent(), whole >= 1);
        if (whole >= 1) sl->AddItem(firstMaterial + static_cast<int>(k), TruncToInt(parts[k] + static_cast<float>(extra)));
    }
    const Voyage& voyage = *currVoyage;
    const int gold = DrawWhole(voyage.goldAmt);
    SetText(rewardTexts[3], std::to_string(gold));
    SetText(passiveRewardTexts[3], bonus > 0.f ? "+" + std::to_string(TruncToInt(bonusShare * static_cast<float>(gold))) : "");
    // The gold bonus is rounded down, unlike that of the materials: 57 gold bring 11 more, 68 in
    // all.
    sl->AddGold(gold + TruncToInt(bonus * static_cast<float>(gold)));
    SetText(rewardTexts[4], std::to_string(voyage.expAmt));

    const int count = DrawWhole(voyage.itemAmt);
    std::vector<std::shared_ptr<Item>> found;
    for (size_t j = 0; j < rewardItems.size(); ++j) {
        Image* slot = rewardItems[j].get();
        // Items are drawn slot by slot, so a count above the number of slots is cut to that
        // number. A slot without an image still earns its item.
        const bool filled = static_cast<int>(j) < count && !randomItemRewards.empty();
        if (filled) {
            // The upper bound has to be exclusive for pick to stay inside the pool. Each draw uses
            // the whole pool, so the same item can come up twice.
            const int pick = Random::Shared().Range(0, static_cast<int>(randomItemRewards.size()));
            found.push_back(randomItemRewards[static_cast<size_t>(pick)]);
            if (slot) slot->sprite = SpriteOf(found.back()->itemImage);
        }
        if (slot) slot->object().SetShown(filled);
    }
    if (!found.empty()) sl->AddItem(found);

    // The experience is the sailors' at once; the bars replay it on copies from before.
    std::vector<std::shared_ptr<Actor>> shown;
    for (const auto& hero : crew) {
        shown.push_back(std::make_shared<Actor>(*hero));
        hero->currMode = HeroMode::Castle;
        int gain = voyage.expAmt;
        // The loop relies on TakeExpTowardsLevel lowering gain. It stops at each level gained, so
        // the stats are set for that level before the rest is given.
        while (gain > 0)
            if (hero->TakeExpTowardsLevel(gain)) hero->SetHeroStats(true);
    }
    // Hours are rounded up: a voyage of 90 minutes counts as 2.
    sl->BadgeAddToGoal(sailorBadge, CeilToInt(static_cast<float>(voyage.voyageTimeAmt) / 60.f));
    currentActors.clear();
    currVoyage = nullptr;
    // Cleared before the save; otherwise a load could find the rewards given and the voyage still
    // waiting to pay them again.
    isOnVoyage = false;
    sl->SaveOnlineOffline();
    return shown;
}

Routine ShipMenu::VoyageReturnCollectReward() {
    // Paid once: a second start, or a start after a quit in the middle, finds the voyage collected.
    if (collecting || !isOnVoyage || !currVoyage || !sl) co_return;
    collecting = true;
    Show(backButton, false);
    // Read before the payment, which sets currVoyage to null.
    const int gain = currVoyage->expAmt;
    const auto shown = PayVoyageRewards();
    // With no crew no AddExpCo runs to set the flag, and the wait below would never end.
    waitToLevel = shown.empty();
    for (size_t slot = 0; slot < shown.size(); ++slot) StartRoutine(AddExpCo(shown[slot], static_cast<int>(slot), gain));
    co_await Wait::Until([this] { return waitToLevel; });
    collecting = false;
    Show(backButton, true);
}

Routine ShipMenu::AddExpCo(std::shared_ptr<Actor> shown, int slot, int gain) {
    waitToLevel = false;
    const auto index = static_cast<size_t>(slot);
    SceneObject* bar = At(heroExpBar, index);
    // Draws the experience from before the voyage, which the copy still has; the hero himself
    // already holds the new amount.
    if (bar) Helpers::UpdateExpBar(*bar, *shown);
    // Each round is one filling of the bar, up to a level's end or to where the experience runs
    // out. Without a bar there is nothing to wait for, and the rounds run straight through.
    while (gain > 0) {
        const bool levelUp = shown->TakeExpTowardsLevel(gain);
        if (bar) co_await Helpers::UpdateEXPBarLerp(bar, shown, expFillSeconds);
        if (!levelUp) continue;
        shown->SetHeroStats(true);
        if (SceneObject* anim = At(heroLvlUpAnims, index)) anim->SetShown(true);
        // Redrawn after a level gained, so that the next filling starts from the new level's state
        // and not from the full bar.
        if (bar) Helpers::UpdateExpBar(*bar, *shown);
        if (Text* level = At(heroLevelTexts, index)) level->text = std::to_string(shown->level);
    }
    waitToLevel = true;
}
