/*
 * Runs the roster from opening through hiring to browsing the information panel. Opening refreshes
 * the rows from the hero records, files them under the owned or locked list, then sorts and places
 * them; the sort reads levels cached in the rows, so the refresh must come first. A tap stores
 * heroClicked, which the information panel and hiring then work on, while currIndex is a position
 * among the owned rows for stepping to a neighbour. Item mode diverts both row taps and the close
 * button.
 */
#include "castle/TavernMenu.h"

#include <string>

#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/Dialogue.h"
#include "core/Helpers.h"
#include "core/HeroUnlock.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "core/Weapon.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr int hireGold = 300;           // hero 1
constexpr int questForJester = 8;       // hero 2 joins after it
constexpr int skullItem = 42, skullsNeeded = 206;  // hero 3
constexpr int beadsItem = 22, beadsNeeded = 5, questForMonk = 20;  // hero 6
// The skill-tree nodes that make abilities 0, 1 and 2 known.
constexpr int abilityNodes[] = {4, 14, 19};

// An id outside the inventory or an empty slot counts as 0, so a hire rule that needs the item
// fails instead of reading a missing entry.
int Quantity(const SaveLoad& sl, int item) {
    return item >= 0 && item < static_cast<int>(sl.inventory.size()) && sl.inventory[static_cast<size_t>(item)]
               ? sl.inventory[static_cast<size_t>(item)]->itemQuantity
               : 0;
}

bool TokenHero(int heroId) { return heroId == 5 || heroId == 7 || heroId == 9 || heroId == 11; }


bool AbilityKnown(const Actor& hero, size_t ability) {
    const size_t node = static_cast<size_t>(abilityNodes[ability]);
    // A skill tree too short to hold the node counts as not known: ability 1 looks at node 14, so
    // a tree of 14 nodes (0 to 13) gives false.
    return node < hero.skillTree.nodePoints.size() && hero.skillTree.nodePoints[node].x == 1.f;
}
}  // namespace

Actor* TavernMenu::Hero(int heroId) const { return HeroPtr(heroId).get(); }

// An id outside the records gives null, which callers must check; sl itself has to be set.
std::shared_ptr<Actor> TavernMenu::HeroPtr(int heroId) const {
    return heroId >= 0 && heroId < static_cast<int>(sl->heroActors.size()) ? sl->heroActors[static_cast<size_t>(heroId)]
                                                                          : nullptr;
}

void TavernMenu::OnTavernOpen() {
    Show(tavernMenu, true);
    UpdateTavernHeroList();
    isItemInUse = false;
    bool anyAway = false;
    // Hero 0 is owned from the start and keeps its place in the owned list.
    for (int id = static_cast<int>(heroList.size()) - 1; id >= 1; --id) {
        const Actor* hero = Hero(id);
        if (!heroList[static_cast<size_t>(id)] || !hero) continue;
        const bool owned = hero->level > 0;
        SceneObject& row = heroList[static_cast<size_t>(id)]->object();
        SceneObject* list = owned ? unlockedList.get() : lockedList.get();
        // A row already under the right list is left alone, so it keeps its place among rows of
        // equal level.
        if (list && row.parent() != list) row.SetParent(list, false);
        // Heroes on a voyage do not count, because Recall All leaves them at sea.
        if (owned && (hero->currMode == HeroMode::Dungeon || hero->currMode == HeroMode::Story)) anyAway = true;
    }
    Show(recallAllButton, anyAway);
    SortHeroes();
    TutorialStep(10);
    // Clearing the amount after the message makes it appear at one opening only.
    if (tellDailyHealAmt > 0) {
        sl->LocalMessage("All heroes HP and MP have recovered by %" + std::to_string(tellDailyHealAmt));
        tellDailyHealAmt = 0;
    }
    Show(dailiesReadyDot, dailyQuests && dailyQuests->CheckIfDailyReady());
}

void TavernMenu::UpdateTavernHeroList() {
    for (size_t i = 0; i < heroList.size(); ++i)
        if (const Actor* hero = Hero(static_cast<int>(i)); hero && heroList[i])
            heroList[i]->UpdateInfo(*hero, IsActorReadyToUnlock(static_cast<int>(i)));
}

// The level is not looked at, so this can be true for an owned hero too; callers test ownership
// themselves.
bool TavernMenu::IsActorReadyToUnlock(int heroId) const {
    const Actor* hero = Hero(heroId);
    if (!hero) return false;
    switch (heroId) {
        case 1: return sl->goldStorage >= hireGold;
        // The comparison is strict here, so quest 9 is the first that qualifies, whereas hero 6
        // below qualifies at quest 20 itself.
        case 2: return sl->currentQuest > questForJester;
        case 3: return Quantity(*sl, skullItem) >= skullsNeeded;
        case 6: return sl->currentQuest >= questForMonk && Quantity(*sl, beadsItem) >= beadsNeeded;
        default:
            // Heroes that are neither listed above nor token heroes are never ready, and a token
            // hero without a token item is not either. Holding exactly the needed number is
            // enough.
            return TokenHero(heroId) && hero->heroToken && hero->heroToken->itemQuantity >= hero->tokensNeededToUnlock;
    }
}

// Needs a non-empty heroList with row 0 set, since that row is returned when no ID matches.
TavernHero& TavernMenu::GetTavernHeroById(int heroId) const {
    TavernHero* found = heroList.front().get();
    for (const auto& row : heroList)
        if (row && row->heroID == heroId) found = row.get();
    return *found;
}

void TavernMenu::HeroMenu(int heroSelected) {
    const std::shared_ptr<Actor> hero = HeroPtr(heroSelected);
    if (!hero) return;
    // In item mode a tap ends here and opens no panel. While a bar is filling, the tap is dropped
    // before heroClicked changes.
    if (isItemInUse) {
        if (waitForLeveling) return;
        heroClicked = heroSelected;
        UseItemOnHero(hero, GetTavernHeroById(heroSelected), currItemInUse);
        return;
    }
    if (heroSelected == 0) TutorialStep(11);
    heroClicked = heroSelected;
    if (hero->level > 0) {
        Show(tavernHeroClickMenu, true);
        if (totalCurrGoldAmts[1]) totalCurrGoldAmts[1]->text = std::to_string(sl->goldStorage);
        // A hero at home can be healed but not recalled; one on a run can be recalled but not
        // healed; one on a voyage gets neither button.
        if (hero->currMode == HeroMode::Castle) {
            UpdateHealButton();
            Show(tavernChoiceButtons[1], false);
        } else {
            Show(tavernChoiceButtons[0], false);
            Show(tavernChoiceButtons[1], hero->currMode != HeroMode::Voyage);
        }
        return;
    }
    Show(heroHireMenu, true);
    if (hireTexts[0]) hireTexts[0]->text = hero->GetActorName();
    if (hireTexts[1]) {
        hireTexts[1]->text = hero->GetHowText();
        if (hero->tokensNeededToUnlock > 0) hireTexts[1]->text += "(x" + std::to_string(hero->tokensNeededToUnlock) + ")";
    }
    if (hireFace) hireFace->sprite = SpriteOf(hero->GetHeroFace());
    Show(hireButton, IsActorReadyToUnlock(heroSelected));
}

void TavernMenu::GetHeroButtonIndex(SceneObject* row) {
    // NextOrPreviousActor steps from this index, so it has to be set from the tapped row for
    // browsing to start at that hero.
    if (row) currIndex = row->siblingIndex();
}

void TavernMenu::HeroInfo() {
    TutorialStep(12);
    Show(tavernHeroClickMenu, false);
    const Actor* hero = Hero(heroClicked);
    if (!hero || hero->level <= 0) {
        sl->OutputMessage("Hero not owned!", helper ? helper->redColor : Helpers::red);
        return;
    }
    SetHeroInfoMenu(*hero);
    if (heroLevelBack) heroLevelBack->color = hero->physOrMag ? Helpers::phyColor : Helpers::magColor;
}

void TavernMenu::SetHeroInfoMenu(const Actor& hero) {
    if (heroName) heroName->text = hero.GetActorName();
    if (heroPortrait) heroPortrait->sprite = SpriteOf(hero.GetHeroImage());
    const Weapon* weapon = hero.weapon.get();
    if (heroWeapon && weapon) heroWeapon->sprite = SpriteOf(weapon->GetWeaponImage());
    if (heroPwr) heroPwr->text = std::to_string(hero.GetPower());
    if (heroWeaponLevel) heroWeaponLevel->text = weapon ? std::to_string(weapon->level) : "";
    if (heroLevel) heroLevel->text = std::to_string(hero.level);
    if (legendParticle) {
        // Evolve levels from 3 up show the particle, tinted with the weapon's own colour.
        const bool legendary = weapon && weapon->evolveLevel > 2;
        legendParticle->object().SetShown(legendary);
        if (legendary) {
            const RecordColour& c = weapon->legendParticleColor;
            legendParticle->color = {c[0], c[1], c[2], c[3]};
        }
    }
    if (attackRangeImage) attackRangeImage->sprite = physOrMagSprites[hero.physOrMag ? 0 : 1];
    UpdateStarsAndTokens(hero);
    // One text of eight lines: health, attack range plus weapon damage, physical defence, magic,
    // magic defence, agility plus weapon speed, accuracy, luck. Without a weapon the added parts
    // are 0.
    if (heroStats) {
        const Vec2 attack = hero.physOrMag ? hero.attackRange : hero.magAttackRange;
        const int damage = weapon ? weapon->damage : 0, phy = weapon ? weapon->phyDefence : 0,
                  mag = weapon ? weapon->magDefence : 0;
        const float speed = weapon ? weapon->attSpeed : 0.f;
        heroStats->text = std::to_string(hero.maxHealth) + "\n" + GeneralText(attack.x) + "/" + GeneralText(attack.y) + " + " +
                          std::to_string(damage) + "\n" + GeneralText(hero.phyDefence.y) + " + " + std::to_string(phy) + "\n" +
                          std::to_string(hero.maxMagic) + "\n" + GeneralText(hero.magDefence.y) + " + " + std::to_string(mag) + "\n" +
                          GeneralText(hero.agility.y) + " + " + GeneralText(speed) + "\n" + GeneralText(hero.accuracy.x) + "%\n" +
                          GeneralText(hero.luck);
    }
    if (expBarInfoMenu) Helpers::UpdateExpBar(*expBarInfoMenu, hero);
    // Pictures pair with abilityNodes by index, so the two arrays must stay the same length. The
    // panel is reused between heroes, which is why an unknown ability is hidden explicitly.
    for (size_t i = 0; i < abilities.size(); ++i) {
        if (!abilities[i]) continue;
        const Ability* ability = i < hero.abilities.size() ? hero.abilities[i].get() : nullptr;
        const bool known = ability && AbilityKnown(hero, i);
        abilities[i]->object().SetShown(known);
        if (!known) continue;
        abilities[i]->sprite = SpriteOf(ability->GetMainSprite());
        if (abilityLevels[i]) abilityLevels[i]->text = "LV " + std::to_string(ability->level);
    }
    Show(heroInfoMenu, true);
}

void TavernMenu::NextOrPreviousActor(bool next) {
    if (!unlockedList || unlockedList->childCount() == 0) return;
    const int count = static_cast<int>(unlockedList->childCount());
    // With 5 owned rows, next from 4 wraps to 0 and previous from 0 wraps to 4.
    if (next) currIndex = currIndex + 1 >= count ? 0 : currIndex + 1;
    else currIndex = currIndex - 1 < 0 ? count - 1 : currIndex - 1;
    // Catches an index left from a longer list: previous from 7 with 3 rows gives 6, which falls
    // back to 0.
    if (currIndex >= count) currIndex = 0;
    if (const TavernHero* row = unlockedList->child(static_cast<size_t>(currIndex)).GetComponent<TavernHero>())
        heroClicked = row->heroID;
    HeroInfo();
}

void TavernMenu::HireHero() {
    const std::shared_ptr<Actor> hero = HeroPtr(heroClicked);
    // The button shows only while the rule holds, but a second tap or a stale panel must not hire twice: an
    // owned hero would lose its level, skills and weapon to the fresh start.
    if (!hero || hero->level > 0 || !IsActorReadyToUnlock(heroClicked)) return;
    const std::string& name = hero->GetActorName();
    sl->StoryMessage(std::vector<Dialogue>{{hero->GetHeroFace(), name, name + " " + CurrentText(Language::hasJoined)},
                                           {hero->GetHeroFace(), name, hero->GetUnlockText()}});
    // The reset precedes the reopening so that the row is drawn and filed from the fresh record.
    hero->ResetHeroForUnlock();
    OnTavernOpen();
    sl->BadgeAddToGoal(4, 1);
    // The readiness check above has already proved that the inventory slot or token item used here
    // exists and holds enough, so the cases take the payment without testing again.
    switch (heroClicked) {
        case 1: sl->UseGold(hireGold); break;
        case 2: sl->AddToCurrentQuestGoal(1); break;
        case 3: sl->inventory[skullItem]->UseItem(skullsNeeded); break;
        case 6:
            sl->inventory[beadsItem]->UseItem(beadsNeeded);
            sl->AddToCurrentQuestGoal(1);
            break;
        default:
            hero->heroToken->itemQuantity -= hero->tokensNeededToUnlock;
            // The reopening drew the row before the tokens were paid; this second refresh shows
            // what is left, 5 after paying 30 out of 35.
            UpdateTavernHeroList();
            break;
    }
    if (helper && helper->heroUnlockMenu) helper->heroUnlockMenu->TurnOnSetHeroUnlockMenu(*hero);
    // Saving comes after the payment, so the hired hero and its cost are stored together.
    sl->SaveOnlineOffline();
    Show(heroHireMenu, false);
}

void TavernMenu::SortHeroes() {
    if (unlockedList) {
        // Insertion sort: a row moves up past every earlier row of a strictly lower level.
        for (int p = 1; p < static_cast<int>(unlockedList->childCount()); ++p) {
            // Levels 5, 3, 8: the 3 stays, then the 8 passes both and the order becomes 8, 5, 3.
            const int level = THLevel(p);
            int q = p;
            while (q > 0 && THLevel(q - 1) < level) --q;
            if (q != p) unlockedList->child(static_cast<size_t>(p)).SetSiblingIndex(q);
        }
    }
    // Placing follows the sort because positions come from child order. Locked rows are placed
    // too, though they are not sorted.
    StackRows();
}

int TavernMenu::THLevel(int index) const {
    const TavernHero* row = unlockedList->child(static_cast<size_t>(index)).GetComponent<TavernHero>();
    return row ? row->heroLevel : 0;
}

void TavernMenu::StackRows() {
    for (SceneObject* list : {unlockedList.get(), lockedList.get()}) {
        if (!list) continue;
        const std::vector<SceneObject*> rows = list->Children();
        for (size_t i = 0; i < rows.size(); ++i) {
            const int place = static_cast<int>(i);
            if (UiRect* rect = rows[i]->GetComponent<UiRect>())
                rect->SetAnchoredPosition({rowStep.x * static_cast<float>(place % rowsPerLine),
                                           -rowStep.y * static_cast<float>(place / rowsPerLine)});
        }
    }
}

// Acts only when the tutorial stands exactly at this step, so repeated calls from the same screen
// do nothing. The counter moves on even when the step has no lines to tell.
void TavernMenu::TutorialStep(int from) {
    if (sl->tutorial != from) return;
    if (cw && cw->clickHelper) {
        if (from == 10) cw->clickHelper->SetShown(false);
        if (from == 12) {
            cw->clickHelper->SetLocalPosition({0.f, -93.f, 0.f});
            cw->clickHelper->SetShown(true);
        }
    }
    const Picture face = helper && !helper->npcFaces.empty() ? helper->npcFaces.front() : Picture{};
    std::vector<Dialogue> lines;
    for (const std::string& line : Language::GetTutLang(from))
        lines.emplace_back(face, CurrentText(Language::Lumino), line);
    sl->tutorial = from + 1;
    if (!lines.empty()) sl->StoryMessage(lines);
}

// Page two is hidden explicitly because closing hides just the frame, and NextStatMenu may have
// left that page on.
void TavernMenu::OpenStatMenu() {
    Show(statInfoMenus[0], true);
    Show(statInfoMenus[1], true);
    Show(statInfoMenus[2], false);
}

void TavernMenu::NextStatMenu() {
    Show(statInfoMenus[1], false);
    Show(statInfoMenus[2], true);
}

void TavernMenu::CloseStatMenu() { Show(statInfoMenus[0], false); }

void TavernMenu::CloseHeroInfoMenu() { Show(heroInfoMenu, false); }

void TavernMenu::CloseHeroChoiceMenu() {
    Show(healAnim, false);
    Show(tavernHeroClickMenu, false);
}

void TavernMenu::CloseHireMenu() { Show(heroHireMenu, false); }

void TavernMenu::CloseTavernMenu() {
    // During item mode the first close only leaves the mode and keeps the tavern open; another
    // close is needed to reach the hub.
    if (isItemInUse) return LeaveItemMode();
    Show(healAnim, false);
    Show(tavernMenu, false);
    if (cw) cw->CheckNotifications();
}
