// The tavern's care of owned heroes: healing for gold, the daily rest, recalls, stars and items.
#include <algorithm>
#include <cmath>
#include <string>

#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/TavernMenu.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/PlayAnim.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "map/DungeonMenu.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr int tavernBuilding = 3, mainBuilding = 0;
constexpr int starQuest = 39;  // hero 0's first star advances it
constexpr float shakeTime = 0.5f, shakeStrength = 1.5f;
constexpr float barStep = 0.01f, expBarStep = 0.2f;
// Measured from the hero row's own origin, because AddExpCo moves the animation under the row
// before it sets this position.
constexpr Vec3 levelUpPlace{-8.f, 24.f, 1.f};

// A hero on Voyage does not count as away, so the single recalls below leave it alone.
bool Away(const Actor& hero) { return hero.currMode == HeroMode::Dungeon || hero.currMode == HeroMode::Story; }

// Health and magic raised, each held to its maximum. The tavern heals the hero itself, never its tower health
// (which a stat change during a defence match would take).
void Restore(Actor& hero, int health, int magic) {
    // The sum is made in long long so that it cannot overflow int before the clamp. A negative
    // maximum is read as 0, which keeps the upper bound from falling below the lower one, a case
    // std::clamp leaves undefined.
    hero.health = static_cast<int>(std::clamp<long long>(static_cast<long long>(hero.health) + health, 0,
                                                         std::max(hero.maxHealth, 0)));
    hero.magic = static_cast<int>(std::clamp<long long>(static_cast<long long>(hero.magic) + magic, 0,
                                                        std::max(hero.maxMagic, 0)));
}
}  // namespace

// Health is served first and magic gets only the gold left over. The button's price and the
// healing itself both come from here, so they agree while gold and hero stay unchanged.
TavernMenu::Heal TavernMenu::HealAmount(const Actor& hero) const {
    const float discount = sl->BuildingLevel(tavernBuilding) < 2 ? 25.f : 50.f;
    // A point costs one gold less the discount, and only the discount is rounded down: at 25
    // percent, 10 points cost 10 - floor(2.5) = 8.
    const auto cost = [discount](float n) { return n - std::floor(n * discount * 0.01f); };
    // What the gold buys when it cannot pay for all of it: every gold piece, and the discount's worth on top.
    const auto affordable = [discount](float gold) { return gold + std::floor(gold * discount * 0.01f); };
    const float gold = static_cast<float>(sl->goldStorage);
    const float missingHealth = static_cast<float>(hero.maxHealth - hero.health);
    const float missingMagic = static_cast<float>(hero.maxMagic - hero.magic);
    Heal heal;
    // With 6 gold, 25 percent and 10 points missing, the full cost of 8 is too much, so 6 +
    // floor(1.5) = 7 points are bought. They cost 7 - floor(1.75) = 6, leaving 0 for magic.
    heal.health = cost(missingHealth) <= gold ? missingHealth : affordable(gold);
    const float healthPrice = cost(heal.health);
    const float rest = gold - healthPrice;
    heal.magic = cost(missingMagic) <= rest ? missingMagic : affordable(rest);
    heal.price = healthPrice + cost(heal.magic);
    return heal;
}

void TavernMenu::UpdateHealButton() {
    const Actor* hero = Hero(heroClicked);
    if (!hero) return;
    const bool hurt = hero->health < hero->maxHealth || hero->magic < hero->maxMagic;
    Show(tavernChoiceButtons[0], hurt);
    // The label sits on the heal button, so for an unhurt hero the old price is hidden along with
    // it.
    if (hurt && totalCurrGoldAmts[0])
        totalCurrGoldAmts[0]->text = std::to_string(static_cast<int>(HealAmount(*hero).price));
}

void TavernMenu::HealHeroButton() {
    Actor* hero = Hero(heroClicked);
    if (!hero || hero->level <= 0 || hero->currMode != HeroMode::Castle) return;
    if (sl->goldStorage <= 0) return sl->LocalMessage("Your out of Gold Sire!");
    // Taken once before anything changes, since the same call after Restore or UseGold would
    // answer for the new health and gold.
    const Heal heal = HealAmount(*hero);
    sl->BadgeAddToGoal(2, static_cast<int>(heal.health));
    Restore(*hero, static_cast<int>(heal.health), static_cast<int>(heal.magic));
    sl->UseGold(static_cast<int>(heal.price));
    // A heal cut short by lack of gold still revives the hero, as one point of health is enough.
    if (hero->health > 0) hero->dead = false;
    UpdateTavernHeroList();
    UpdateHealButton();
    // UpdateHealButton writes only the price in slot 0, so the gold held has to be refreshed here.
    if (totalCurrGoldAmts[1]) totalCurrGoldAmts[1]->text = std::to_string(sl->goldStorage);
    if (healAnim) {
        healAnim->SetShown(true);
        if (PlayAnim* anim = healAnim->GetComponent<PlayAnim>()) anim->Initialize();
    }
}

void TavernMenu::DailyTavernUpdate() {
    const int level = sl->BuildingLevel(tavernBuilding);
    // Levels 1 and 2 restore 10 percent, level 3 and up 25. Without a tavern the method leaves
    // early and tellDailyHealAmt keeps its old value.
    const int share = level <= 0 ? 0 : (level <= 2 ? 10 : 25);
    if (share == 0) return;
    // Heroes in any mode rest, not just those in the castle. The division is in whole numbers: a
    // maximum of 45 at 10 percent gives 450 / 100 = 4.
    for (const auto& hero : sl->heroActors)
        if (hero) Restore(*hero, hero->maxHealth * share / 100, hero->maxMagic * share / 100);
    tellDailyHealAmt = share;
}

// The result is the share of the gold that is kept, not the share lost. At level 2, a total of 101
// pays 65 after truncation.
float TavernMenu::RecallPercOff() const {
    switch (sl->BuildingLevel(mainBuilding)) {
        case 3: return 0.8f;
        case 2: return 0.65f;
        default: return 0.5f;
    }
}

void TavernMenu::SendHome(Actor& hero) {
    hero.currMode = HeroMode::Castle;
    // The row is refreshed after the mode is set, so that it works from the new one.
    GetTavernHeroById(hero.id).UpdateMode();
    Show(tavernHeroClickMenu, false);
}

void TavernMenu::RecallHeroButton() {
    Actor* hero = Hero(heroClicked);
    if (!hero || hero->level <= 0 || !Away(*hero)) return;
    // Kept aside because SendHome overwrites the hero's mode, while the renumbering below must
    // still know which run it left.
    const HeroMode mode = hero->currMode;
    const auto sameRun = std::count_if(sl->heroActors.begin(), sl->heroActors.end(),
                                       [mode](const auto& other) { return other && other->currMode == mode; });
    // The count includes the clicked hero, so 1 means that it is the last of its run.
    if (sameRun > 1) {
        SendHome(*hero);
        sl->LocalMessage("On my way back to town Sire!");
        // Closes the gap in the party: if the heroes at list places 0, 2 and 5 share a run and 2
        // leaves, 0 gets spot 0 and 5 gets spot 1.
        int spot = 0;
        for (const auto& other : sl->heroActors)
            if (other && other->currMode == mode) other->spotInMap = spot++;
        return;
    }
    // The last hero of its run: the run ends, as the party picker's start-over does, once the player agrees.
    if (!dungeonMenu) return;
    const bool story = mode == HeroMode::Story;
    // Nobody is sent home yet. RecallFromDungeonLastHero looks up heroClicked again, so the
    // selection must stay the same while the confirmation is open.
    dungeonMenu->isRecallingHeroFromTavern = true;
    dungeonMenu->recallingStoryRun = story;
    dungeonMenu->object().SetAsLastSibling();  // over the tavern, which stays open below
    dungeonMenu->object().SetShown(true);
    dungeonMenu->SetUpLoadLastDungeonMenu(story);
    dungeonMenu->OpenLoadLastDungeonConfirmMenu();
}

void TavernMenu::RecallFromDungeonLastHero() {
    Actor* hero = Hero(heroClicked);
    if (!hero || !Away(*hero)) return;
    // Must come before SendHome, which sets the mode to Castle and so loses whether this was a
    // story run.
    sl->ResetLastMapValuesAndGainHalf(hero->currMode == HeroMode::Story);
    SendHome(*hero);
}

void TavernMenu::OpenRecallAllMenu() {
    const int total = sl->lastDungeonGold + sl->lastStoryGold;
    Show(recallAllMenu, true);
    if (recallMenuGold[0]) recallMenuGold[0]->text = std::to_string(total);
    // The same product and truncation as in ConfirmRecallAll, so the amount shown is the amount
    // paid.
    if (recallMenuGold[1])
        recallMenuGold[1]->text = std::to_string(static_cast<int>(RecallPercOff() * static_cast<float>(total)));
}

void TavernMenu::CloseRecallAllMenu() { Show(recallAllMenu, false); }

void TavernMenu::ConfirmRecallAll() {
    // Heroes on Voyage stay out. The modes are all changed before the rows are refreshed from
    // them.
    for (const auto& hero : sl->heroActors)
        if (hero && hero->currMode != HeroMode::Voyage) hero->currMode = HeroMode::Castle;
    for (const auto& row : heroList)
        if (row) row->UpdateMode();
    const float total = static_cast<float>(sl->lastDungeonGold + sl->lastStoryGold);
    sl->AddGold(static_cast<int>(RecallPercOff() * total));
    // Both stores are emptied once paid, so a second confirmation would add nothing.
    sl->lastDungeonGold = 0;
    sl->lastStoryGold = 0;
    Show(recallAllMenu, false);
    Show(recallAllButton, false);
}

void TavernMenu::UpgradeStarsButton() {
    Actor* hero = Hero(heroClicked);
    // Three stars is the limit, so a hero with 3 already is turned away here.
    if (!hero || hero->level <= 0 || hero->heroStars > 2 || !hero->heroToken) return;
    const auto [tokensNeeded, goldNeeded] = hero->GetTokenAndGoldNeededCount();
    ShakeManager* shaker = helper ? helper->shakeManager.get() : nullptr;
    const auto shake = [shaker](SceneObject* target) {
        if (shaker && target) shaker->Shake(target->GetComponent<UiRect>(), shakeTime, shakeStrength);
    };
    // Tokens are checked before gold, and the shaken object tells the player which of the two is
    // short. Nothing has been spent at this point.
    if (hero->heroToken->itemQuantity < tokensNeeded) return shake(tokens ? &tokens->object() : nullptr);
    if (sl->goldStorage < goldNeeded) return shake(upgradeStarObj.get());
    if (sl->currentQuest == starQuest && hero->id == 0 && starQuest < static_cast<int>(sl->mainQuests.size()))
        sl->mainQuests[starQuest]->goal.x += 1.f;
    // Copied before the star is added, because the stats menu is given both the old and the new
    // values.
    const std::vector<float> oldStats = hero->GetHeroStats();
    hero->heroToken->itemQuantity -= tokensNeeded;
    sl->UseGold(goldNeeded);
    hero->heroStars += 1;
    hero->SetHeroStats(false);
    sl->OpenSetUpStatsMenu(oldStats, hero->GetHeroStats(), hero->GetHeroFace(), hero->physOrMag ? 1 : 0);
    SetHeroInfoMenu(*hero);
    // The count has already gone up, so the new star is at heroStars - 1: the first star lights
    // index 0.
    if (Image* lit = stars[static_cast<size_t>(hero->heroStars - 1)].get())
        StartRoutine(Helpers::BloatObject(&lit->object(), 0.7f, 2.f));
    UpdateTavernHeroList();
}

void TavernMenu::UpdateStarsAndTokens(const Actor& hero) {
    for (size_t k = 0; k < stars.size(); ++k)
        if (stars[k]) stars[k]->object().SetShown(static_cast<int>(k) < hero.heroStars);
    // The count and the token picture share this parent, so hiding it removes both. The label must
    // therefore stay in a group of its own.
    SceneObject* tokenGroup = tokens ? tokens->object().parent() : nullptr;
    if (tokenGroup) tokenGroup->SetShown(hero.heroStars < 3);
    if (tokenImage && hero.heroToken) tokenImage->sprite = SpriteOf(hero.heroToken->itemImage);
    if (hero.heroStars >= 3) {
        Show(upgradeStarObj, false);
        return;
    }
    const auto [tokensNeeded, goldNeeded] = hero.GetTokenAndGoldNeededCount();
    const int held = hero.heroToken ? hero.heroToken->itemQuantity : 0;
    const Color red = helper ? helper->redColor : Helpers::red;
    if (tokens) {
        tokens->text = std::to_string(held) + "/" + std::to_string(tokensNeeded);
        tokens->color = held >= tokensNeeded ? Color::White() : red;
    }
    // Tokens alone decide whether the button shows. Missing gold only turns the price red, and a
    // press is then answered by a shake.
    Show(upgradeStarObj, held >= tokensNeeded);
    if (upgradeStarPrice) {
        upgradeStarPrice->text = std::to_string(goldNeeded);
        upgradeStarPrice->color = sl->goldStorage >= goldNeeded ? Color::White() : red;
    }
}

// --- Items ---

const Sprite* TavernMenu::UseItemTypeSprite(const Item& item) const {
    // The item's type is used directly as an index, so the sprites must be stored in the order of
    // the type values. A type without a sprite gives null.
    const int type = static_cast<int>(item.type);
    return type >= 0 && type < static_cast<int>(useItemTypeSprites.size()) ? &useItemTypeSprites[static_cast<size_t>(type)]
                                                                           : nullptr;
}

void TavernMenu::SetUpUseItemsFirstTime() {
    if (!useItemContentParent || !useItemPrefab) return;
    // A run that loads twice (the local load, then an online one) must not list every item twice.
    for (SceneObject* old : useItemContentParent->Children()) {
        // Hidden and detached at once, so the old rows are out of the list before the new ones are
        // added.
        old->SetShown(false);
        old->SetParent(nullptr, false);
        Destroy(old);
    }
    for (const auto& item : sl->inventory) {
        // Quantity is not tested here: an item at 0 gets a row too, which OnUseItemMainButton
        // hides until some are held.
        if (!item || item->useWhere != 1) continue;
        SceneObject* row = Instantiate(*useItemPrefab, useItemContentParent.get(), std::nullopt);
        row->SetShown(true);
        if (TavUseItem* use = row->GetComponent<TavUseItem>()) use->SetUpTavUseItem(item, UseItemTypeSprite(*item), *this);
    }
}

void TavernMenu::OnUseItemMainButton() {
    if (useItemContentParent) {
        for (SceneObject* row : useItemContentParent->Children()) {
            TavUseItem* use = row->GetComponent<TavUseItem>();
            const bool held = use && use->currItem && use->currItem->itemQuantity > 0;
            row->SetShown(held);
            if (held) use->RefreshItemAmounts();
        }
        // Runs after the loop because stacking skips hidden rows, so each row's visibility must be
        // settled first.
        StackItemRows();
    }
    Show(useItemMenu, true);
}

void TavernMenu::StackItemRows() {
    // Positions run downwards from 0: three rows 52 high land at 0, -52 and -104, and the content
    // becomes 156 high. Callers must have checked useItemContentParent.
    float top = 0.f;
    for (SceneObject* row : useItemContentParent->Children()) {
        UiRect* place = row->GetComponent<UiRect>();
        if (!row->shownSelf() || !place) continue;
        place->SetAnchoredPosition({place->anchoredPosition().x, top});
        top -= place->size().y;
    }
    if (UiRect* content = useItemContentParent->GetComponent<UiRect>()) content->SetSize({content->size().x, -top});
}

void TavernMenu::UseItemClicked(std::shared_ptr<Item> item) {
    if (!item) return;
    isItemInUse = true;
    currItemInUse = std::move(item);
    for (const auto* hidden : {&recallAllButton, &useItemButton, &dailiesButton, &useItemMenu, &lockedList})
        Show(*hidden, false);
    Show(itemInUseObject, true);
    if (itemInUseImage) itemInUseImage->sprite = SpriteOf(currItemInUse->itemImage);
    if (itemInUseTypeImg) {
        const Sprite* icon = UseItemTypeSprite(*currItemInUse);
        itemInUseTypeImg->sprite = icon ? *icon : Sprite{};
    }
    RefreshItemInUse();
}

void TavernMenu::RefreshItemInUse() {
    if (!currItemInUse) return;
    if (itemInUseQtyText) itemInUseQtyText->text = "x" + std::to_string(currItemInUse->itemQuantity);
    if (itemInUseAmtText) itemInUseAmtText->text = TavUseItem::AmountText(*currItemInUse);
}

void TavernMenu::LeaveItemMode() {
    for (const auto* shown : {&recallAllButton, &useItemButton, &dailiesButton, &lockedList}) Show(*shown, true);
    isItemInUse = false;
    Show(itemInUseObject, false);
    // Reopens the list through the usual path rather than just showing it, so used-up items drop
    // out and amounts are current.
    OnUseItemMainButton();
}

void TavernMenu::UseItemOnHero(std::shared_ptr<Actor> hero, TavernHero& row, std::shared_ptr<Item> item) {
    if (!hero || !item || item->itemQuantity <= 0) return;
    // A share of the maximum for a percent item, else the item's amount.
    const auto amount = [&item](int maximum) {
        // Rounded down: 25 percent of a maximum of 90 is 22.5 and gives 22 points.
        return item->itemSpecialID != 0 ? static_cast<int>(std::floor(item->itemAmount * 0.01f * maximum))
                                        : item->itemAmount;
    };
    switch (item->type) {
        case Item::expItem:
            item->itemQuantity -= 1;
            StartRoutine(AddExpCo(hero, &row, item->itemAmount));
            break;
        case Item::magicItem:
        case Item::healthItem: {
            const bool magic = item->type == Item::magicItem;
            // Checked before the quantity drops, so a hero already at the maximum costs the player
            // no item.
            if ((magic ? hero->magic >= hero->maxMagic : hero->health >= hero->maxHealth)) {
                sl->OutputMessage(CurrentText(Language::statAtMax), Color::White());
                break;
            }
            item->itemQuantity -= 1;
            if (magic) StartRoutine(AddMagicCo(hero, &row, amount(hero->maxMagic)));
            else StartRoutine(AddHealthCo(hero, &row, amount(hero->maxHealth)));
            break;
        }
        default:
            break;
    }
    RefreshItemInUse();
    // Running out leaves by the same method as the page's back button.
    if (item->itemQuantity <= 0) CloseTavernMenu();
}

// The hero is held by shared pointer for the whole routine, while the row may vanish between steps
// and is tested each time. Without a row the remaining points are added with no waiting.
Routine TavernMenu::AddHealthCo(std::shared_ptr<Actor> hero, Ref<TavernHero> row, int amount) {
    waitForLeveling = true;
    while (amount > 0 && hero->health < hero->maxHealth) {
        hero->health += 1;
        --amount;
        if (row && row->healthBar) co_await Helpers::UpdateHPBarLerp(row->healthBar, hero, barStep);
    }
    waitForLeveling = false;
}

Routine TavernMenu::AddMagicCo(std::shared_ptr<Actor> hero, Ref<TavernHero> row, int amount) {
    waitForLeveling = true;
    while (amount > 0 && hero->magic < hero->maxMagic) {
        hero->magic += 1;
        --amount;
        if (row && row->magicBar) co_await Helpers::UpdateMPBarLerp(row->magicBar, hero, barStep);
    }
    waitForLeveling = false;
}

Routine TavernMenu::AddExpCo(std::shared_ptr<Actor> hero, Ref<TavernHero> row, int exp) {
    waitForLeveling = true;
    int left = exp;
    // The loop ends only through TakeExpTowardsLevel lowering left. One large item can bring
    // several levels, and each passes through the steps below.
    while (left > 0) {
        const bool levelUp = hero->TakeExpTowardsLevel(left);
        if (row && row->expBar) co_await Helpers::UpdateEXPBarLerp(row->expBar, hero, expBarStep);
        if (!levelUp) continue;
        if (dailyQuests) {
            dailyQuests->AddToQuest(7);
            if (dailyQuests->CheckIfDailyReady()) Show(dailiesReadyDot, true);
        }
        hero->SetHeroStats(true);
        if (useItemAnim && row) {
            // One animation object serves all the rows, so it moves to whichever hero levelled
            // last.
            useItemAnim->SetParent(&row->object(), false);
            useItemAnim->SetAsFirstSibling();
            useItemAnim->SetLocalPosition(levelUpPlace);
            useItemAnim->SetShown(true);
        }
        if (row) row->UpdateInfo(*hero, false);
    }
    waitForLeveling = false;
}
