/*
 * Runs the town screen: opening a town, its taxes, its quest board and its merchant. Opening picks
 * the current town, and the button handlers then work on that town and the save, doing nothing
 * while either is missing. Handlers that change quests or stock write the town first and then
 * redraw the panel from it, so the widgets hold no state of their own. The weekly, daily and
 * kill-count calls go over the whole town list instead and need no open town.
 */
#include "map/TownMenu.h"

#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/PlayAnim.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "map/DungeonTopUI.h"
#include "map/Town.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "text/Language.h"

namespace {
// Values compared with the save's current quest number, to tie story steps to actions in a town.
constexpr int lastFreeingQuest = 12, riverRunTaxQuest = 13, thornwickTaxQuest = 29, saltendTaxQuest = 40;
constexpr int gilfordQuest = 44, gilfordQuests = 4;
// Town ids, which are also places in the town list.
constexpr int riverRun = 0, thornwick = 1, saltend = 2;
// Indices into the save's misc quest flags. The board flag goes from 0 to 1 once its lines are
// told; the other goes from 0 to 1 and then to 2.
constexpr int boardSeenFlag = 3, gilfordFlag = 8;
constexpr int refreshGems = 2;
constexpr int merchantHero = 8;
// The quest lines of the towns' story steps.
constexpr int freedLines = 5, boardLines = 6, taxLines = 7, gilfordLines = 8, secretLines = 9;

template <class T>
void ShowOf(const Ref<T>& part, bool shown) {
    if (T* p = part.get()) p->object().SetShown(shown);
}
// Gives null for an index outside the list, so a screen with fewer widgets than slots just leaves
// those slots undrawn.
template <class T>
T* At(const std::vector<Ref<T>>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)].get() : nullptr;
}
void SetText(Text* label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

void TownMenu::OpenTownMenu(int currTownId) {
    // An id that names no town leaves the screen and the current town as they were.
    if (!sl || currTownId < 0 || currTownId >= static_cast<int>(townList.size()) || !townList[static_cast<size_t>(currTownId)])
        return;
    currTown = townList[static_cast<size_t>(currTownId)];
    SetText(townNameText.get(), currTown->townName);
    Show(taxButton, !currTown->taxesCollectedThisWeek);
    object().SetShown(true);
    Show(merchantMenu, false);
    Show(questMenu, false);
    // The first visit frees the town and rolls its stock and quests. Later visits skip this, so
    // purchases and quest progress survive closing the screen.
    if (currTown->townLiberated == 0) {
        currTown->townLiberated = 1;
        currTown->SetNewMerchantItems(*sl);
        currTown->SetNewSideQuests();
    }
    // Comes last because it may hide the tax button that was shown above.
    CheckTuts();
}

void TownMenu::CheckTuts() {
    if (!sl || !currTown) return;
    // Up to this quest taxes are not offered. The story step is taken only while the quest's
    // progress is still 0, so that opening a town again does not count twice.
    if (sl->currentQuest <= lastFreeingQuest) {
        Show(taxButton, false);
        const Quest* quest = sl->GetCurrentQuest();
        if (quest && quest->goal.x == 0.f) {
            sl->StoryMessage(Language::SpokenLines(CatalogueBook::Quest, freedLines));
            sl->AddToCurrentQuestGoal(1);
        }
    }
    // The size is tested before the flag is read, as the list may be too short to hold it.
    const bool flagOpen = static_cast<int>(sl->miscQuests.size()) > gilfordFlag && sl->miscQuests[gilfordFlag] == 0;
    if (currTown->townID == saltend && sl->currentQuest == gilfordQuest && flagOpen) {
        sl->SetMiscQuest(gilfordFlag, 1);
        sl->StoryMessage(Language::SpokenLines(CatalogueBook::Quest, gilfordLines));
    }
}

void TownMenu::OnTownTaxesButton() {
    if (!sl || !currTown || currTown->taxesCollectedThisWeek) return;
    // Set before the gold is paid, so a further tap returns at the guard until the next quest roll
    // clears it.
    currTown->taxesCollectedThisWeek = true;
    Show(taxButton, false);
    if (goldGain) goldGain->Initialize();
    sl->AddGold(currTown->taxAmount);
    const int town = currTown->townID;
    // Taxes advance the story only when both the quest and the town match; in other towns they
    // just pay gold.
    if (sl->currentQuest == riverRunTaxQuest && town == riverRun) {
        sl->StoryMessage(Language::SpokenLines(CatalogueBook::Quest, taxLines));
        sl->AddToCurrentQuestGoal(1);
    } else if ((sl->currentQuest == thornwickTaxQuest && town == thornwick) ||
               (sl->currentQuest == saltendTaxQuest && town == saltend)) {
        sl->AddToCurrentQuestGoal(1);
        if (sl->dti) sl->dti->CheckSetQuestReadyDot();
    }
}

// An id that names no item counts as none owned, so callers need no check of their own.
int TownMenu::Owned(int itemId) const {
    if (!sl || itemId < 0 || itemId >= static_cast<int>(sl->inventory.size()) || !sl->inventory[static_cast<size_t>(itemId)])
        return 0;
    return sl->inventory[static_cast<size_t>(itemId)]->itemQuantity;
}

// Tells whether the reward and goal ids can be used as indices. Drawing and handing in both depend
// on it; a quest rolled without candidates has reward -1 and fails here, as does a kind other than
// kill or collect.
bool TownMenu::QuestShowable(int k) const {
    if (!sl || !currTown || k < 0 || k >= Town::questSlots) return false;
    const size_t q = static_cast<size_t>(k);
    const auto inRange = [](int id, size_t size) { return id >= 0 && id < static_cast<int>(size); };
    // A goal or reward from a damaged save or the backend that names nothing shows nothing.
    if (!inRange(currTown->rewardItemIds[q], sl->inventory.size())) return false;
    if (currTown->questType[q] == Town::Kill) return inRange(currTown->goalId[q], sl->storyMonsterList.size());
    if (currTown->questType[q] == Town::Collect) return inRange(currTown->goalId[q], sl->inventory.size());
    return false;
}

// Kill progress is stored in the town, but collect progress is the stock held right now, so it
// falls again when items are spent. With a target of 3, owning 2 is not enough and owning 5 is.
bool TownMenu::QuestReady(int k) const {
    if (!QuestShowable(k) || currTown->questComplete[static_cast<size_t>(k)] != 0) return false;
    const size_t q = static_cast<size_t>(k);
    const float have = currTown->questType[q] == Town::Collect ? static_cast<float>(Owned(currTown->goalId[q]))
                                                                : currTown->goals[q].x;
    return have >= currTown->goals[q].y;
}

void TownMenu::OnTownQuestMenuButton() {
    if (!sl || !currTown) return;
    if (static_cast<int>(sl->miscQuests.size()) > boardSeenFlag && sl->miscQuests[boardSeenFlag] == 0) {
        sl->StoryMessage(Language::SpokenLines(CatalogueBook::Quest, boardLines));
        sl->SetMiscQuest(boardSeenFlag, 1);
    }
    Show(questMenu, true);
    RefreshGemText();
    // Bounded by both the screen's limit and the town's slots, since the arrays below have only
    // the latter.
    for (int k = 0; k < questLimit && k < Town::questSlots; ++k) {
        const size_t q = static_cast<size_t>(k);
        const bool shown = currTown->questComplete[q] == 0 && QuestShowable(k);
        for (Component* part : {static_cast<Component*>(At(questImages, k)), static_cast<Component*>(At(questInfos, k)),
                                static_cast<Component*>(At(questRewardImages, k)), static_cast<Component*>(At(questGoalAmts, k))})
            if (part) part->object().SetShown(shown);
        if (SceneObject* accept = At(questAcceptButtons, k)) accept->SetShown(shown && QuestReady(k));
        // Past this point the reward and goal ids are known to be in range, which the inventory
        // and monster lookups below need.
        if (!shown) continue;
        SetText(At(questInfos, k), currTown->GetQuestSummary(k));
        if (Image* reward = At(questRewardImages, k))
            reward->sprite = SpriteOf(sl->inventory[static_cast<size_t>(currTown->rewardItemIds[q])]->itemImage);
        const int goal = currTown->goalId[q];
        const bool collect = currTown->questType[q] == Town::Collect;
        if (Image* picture = At(questImages, k))
            picture->sprite = SpriteOf(collect ? sl->inventory[static_cast<size_t>(goal)]->itemImage
                                               : sl->storyMonsterList[static_cast<size_t>(goal)]->heroImage);
        // Can exceed the target, so the label may read "5 / 3".
        const int progress = collect ? Owned(goal) : static_cast<int>(currTown->goals[q].x);
        SetText(At(questGoalAmts, k), std::to_string(progress) + " / " + std::to_string(static_cast<int>(currTown->goals[q].y)));
    }
}

void TownMenu::TownQuestAcceptButton(int buttonIndex) {
    // Handed in once: a second tap finds the quest complete.
    if (!QuestReady(buttonIndex)) return;
    const size_t q = static_cast<size_t>(buttonIndex);
    // Marked complete before the reward is given and the items are taken.
    currTown->questComplete[q] = 1;
    sl->AddItem(currTown->rewardItemIds[q], 1);
    // The collected goods are handed over: a target of 3 adds -3 to the stock. A kill quest takes
    // nothing.
    if (currTown->questType[q] == Town::Collect)
        sl->inventory[static_cast<size_t>(currTown->goalId[q])]->AddItem(-static_cast<int>(currTown->goals[q].y), *sl);
    if (currTown->townID == saltend && sl->currentQuest == gilfordQuest) {
        const Quest* quest = sl->GetCurrentQuest();
        // Hand-ins count only up to four. The goal is read again below, so the one that raises it
        // from 3 to 4 can also finish the step in the same tap.
        if (quest && quest->goal.x < gilfordQuests) sl->AddToCurrentQuestGoal(1);
        const bool told = static_cast<int>(sl->miscQuests.size()) > gilfordFlag && sl->miscQuests[gilfordFlag] == 1;
        // Needs the flag at 1, meaning the opening lines were told. Raising it to 2 keeps the
        // closing lines from being told twice.
        if (quest && quest->goal.x == gilfordQuests && told) {
            sl->SetMiscQuest(gilfordFlag, 2);
            sl->AddToCurrentQuestGoal(1);
            sl->StoryMessage(Language::SpokenLines(CatalogueBook::Quest, secretLines));
        }
    }
    // Redraws the board, which hides the finished quest and updates the stock counts of the other.
    OnTownQuestMenuButton();
}

// Replaces both quests, including a finished or half-done one, so kill progress in them is lost.
void TownMenu::RefreshQuestButton() {
    if (!sl || !currTown || sl->gemStorage < refreshGems) return;
    sl->gemStorage -= refreshGems;
    currTown->SetNewSideQuests();
    OnTownQuestMenuButton();
}

void TownMenu::RefreshGemText() {
    if (!gemText || !sl) return;
    // White while the gems cover the refresh price of 2, otherwise the helper's red; without a
    // helper it stays white.
    gemText->color = sl->gemStorage > 1 || !helper ? Color::White() : helper->redColor;
}

// Decides the half price; both the display and the purchase ask it, so the price shown and the
// price paid follow the same rule.
bool TownMenu::MerchantPassive() const { return sl && sl->GetLastLeaderPassive(true, merchantHero); }

// Prices the whole slot. The product is taken in 64 bits so that it cannot overflow before
// halving, and the half is taken from the total and rounded down: 15 times 3 is 45, halved to 22,
// where halving each piece first would give 21.
int TownMenu::SlotPrice(int buyValue, int quantity, bool halfPrice) {
    const long long price = static_cast<long long>(buyValue) * quantity;
    return static_cast<int>(halfPrice ? price / 2 : price);
}

// Stock, passive marker and gold are brought up to date before the panel is shown.
void TownMenu::OpenMerchantMenu() {
    LoadAllMerchantItems();
    Show(passiveActive, MerchantPassive());
    if (currGold && sl) currGold->text = std::to_string(sl->goldStorage);
    Show(merchantMenu, true);
}

void TownMenu::LoadAllMerchantItems() {
    if (!sl || !currTown) return;
    const bool half = MerchantPassive();
    bool anyShown = false;
    for (int i = 0; i < static_cast<int>(itemParents.size()); ++i) {
        const size_t s = static_cast<size_t>(i);
        // A widget beyond the town's lists gets -1 and 0, the same values as a sold slot, and is
        // hidden the same way.
        const int id = s < currTown->buyItemIDs.size() ? currTown->buyItemIDs[s] : -1;
        const int quantity = s < currTown->buyItemQuantities.size() ? currTown->buyItemQuantities[s] : 0;
        // An id from a damaged save or the backend that names no item leaves the slot empty.
        const bool shown = quantity > 0 && id >= 0 && id < static_cast<int>(sl->inventory.size());
        Show(itemParents[s], shown);
        if (!shown) continue;
        anyShown = true;
        const Item& item = *sl->inventory[static_cast<size_t>(id)];
        if (Image* picture = At(itemImages, i)) picture->sprite = SpriteOf(item.itemImage);
        SetText(At(itemQuantity, i), std::to_string(quantity));
        const std::string price = std::to_string(SlotPrice(item.GetItemBuyValue(), quantity, half));
        // One of the two price labels is visible at a time. Both take the price already worked
        // out, so the halving is not applied again here.
        if (Text* halfOff = At(halfOffTexts, i)) {
            halfOff->object().SetShown(half);
            if (half) halfOff->text = price;
        }
        if (Text* full = At(itemPrices, i)) {
            full->object().SetShown(!half);
            full->text = price;
        }
    }
    // Shown when no slot could be drawn, whether all were sold or none was ever filled.
    Show(outOfStockText, !anyShown);
}

void TownMenu::CloseSubMenus() {
    Show(questMenu, false);
    Show(merchantMenu, false);
}

// Buys the whole quantity of a slot at once. The checks are repeated here and not left to the
// display, so a tap on a sold slot changes nothing.
void TownMenu::PurchaseItemButton(int buttonId) {
    if (!sl || !currTown || buttonId < 0 || buttonId >= static_cast<int>(currTown->buyItemIDs.size()) ||
        buttonId >= static_cast<int>(currTown->buyItemQuantities.size()))
        return;
    const size_t s = static_cast<size_t>(buttonId);
    const int id = currTown->buyItemIDs[s], quantity = currTown->buyItemQuantities[s];
    if (quantity <= 0 || id < 0 || id >= static_cast<int>(sl->inventory.size())) return;
    const int price = SlotPrice(sl->inventory[static_cast<size_t>(id)]->GetItemBuyValue(), quantity, MerchantPassive());
    // Gold equal to the price is enough.
    if (sl->goldStorage < price) {
        sl->OutputMessage(CurrentText(Language::notEnoughGold), Color{1.f, 0.f, 0.f, 1.f});
        return;
    }
    sl->AddItem(id, quantity);
    sl->UseGold(price);
    if (currGold) currGold->text = std::to_string(sl->goldStorage);
    // Both values mark the slot as sold, and the redraw below then hides it.
    currTown->buyItemQuantities[s] = 0;
    currTown->buyItemIDs[s] = -1;
    LoadAllMerchantItems();
}

// Reaches towns not yet freed as well; their quests are rolled again on the first visit.
void TownMenu::NewWeekNewTownQuests() {
    for (Town* town : townList)
        if (town) town->SetNewSideQuests();
}

// Replaces the stock of every town, so sold slots fill again and unsold goods are lost.
void TownMenu::DailyMerchantRefresh() {
    if (!sl) return;
    for (Town* town : townList)
        if (town) town->SetNewMerchantItems(*sl);
}

// Adds a battle's kills to the kill quests of the freed towns. Each entry counts, so ids 5, 5, 7
// add 2 to a quest for monster 5. The count is not capped at the target, as readiness only asks
// for at least that many. Collect quests are passed over because their progress is read from the
// inventory.
void TownMenu::CountKills(const std::vector<int>& monsterIds) {
    for (Town* town : townList) {
        if (!town || town->townLiberated != 1) continue;
        for (size_t k = 0; k < Town::questSlots; ++k)
            if (town->questType[k] == Town::Kill)
                for (int id : monsterIds)
                    if (id == town->goalId[k]) town->goals[k].x += 1.f;
    }
}
