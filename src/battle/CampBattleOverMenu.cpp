/*
 * Turns a finished map battle into rewards and a result screen. Gold, drops and badges are
 * credited as soon as the screen is set up, while experience is split into one share per standing
 * hero, which a routine hands over chunk by chunk as the bar fills. Closing the screen stops those
 * routines and hands over what is left at once, using the same two steps, so a share must be in a
 * state the closing code can take up whenever a routine waits. The routines find their share by
 * index and have to be stopped before the list is cleared.
 */
#include "battle/CampBattleOverMenu.h"

#include <algorithm>
#include <string>

#include "battle/BattleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/Guide.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/SaveLoad.h"
#include "map/DungeonTopUI.h"
#include "map/MapEnemy.h"
#include "map/StoryMap.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "text/Language.h"

namespace {
// With hero 9's leader passive the gold rises by 20 percent, with hero 10's the experience by 10
// percent.
constexpr int goldPassiveHero = 9, expPassiveHero = 10;
constexpr int scriptedKillMonster = 35, scriptedKillLevel = 25;
constexpr int bossBadge = 5, itemBadge = 8;
constexpr int levelUpQuest = 7;

template <class T>
void Show(const Ref<T>& part, bool shown) {
    if (part) part->object().SetShown(shown);
}

// Returns null past the end of the list, so a screen with fewer slots than heroes simply shows
// less.
template <class T>
T* At(const std::vector<Ref<T>>& list, size_t k) {
    return k < list.size() ? list[k].get() : nullptr;
}
}  // namespace

void CampBattleOverMenu::SetBattleOverScreen(ActorList heroList, ActorList enemyList, bool _winLose) {
    items.clear();
    heroesList = heroList;
    waitForLeveling = false;
    // A routine left over from the last battle would read its index in the emptied or refilled
    // list.
    for (const ExpShare& share : shares) StopRoutine(share.routine);
    shares.clear();
    winShown = _winLose;
    for (size_t k = 0; k < heroes.size(); ++k) {
        const bool used = k < heroList.size();
        Show(heroes[k], used);
        if (Text* level = At(heroLvls, k)) level->object().SetShown(used);
        if (SceneObject* bar = At(heroExp, k)) bar->SetShown(used);
    }
    didLevelUp = false;
    const float luckyDraw = Random::Shared().Range(0.f, 5.f);
    // The first hero's luck decides: with luck 1, a draw below 1 out of the range 0 to 5 wins the
    // extra gold.
    const float luck = heroList.empty() ? 0.f : heroList.front()->luck;

    int goldSum = 0, expSum = 0;
    for (const auto& monster : enemyList) {
        goldSum += monster->gold;
        expSum += monster->exp;
        MonsterQuestKillCheck(monster->id);
        if (monster->item && monster->item->RollForItem()) items.push_back(monster->item);
        if (monster->isBoss) sl->BadgeAddToGoal(bossBadge, 1);
    }

    const bool isStory = SaveLoad::currGameMode == GameMode::Story;
    const bool expPassive = sl->GetLastLeaderPassive(isStory, expPassiveHero);
    Show(passiveActiveKobold, expPassive);
    // A tenth, rounded down but at least 1: 45 experience gives 4 more, and 5 gives 1.
    const int expBonus = expPassive ? static_cast<int>(std::max(static_cast<float>(expSum) * 0.1f, 1.f)) : 0;

    const int living = static_cast<int>(
        std::count_if(heroList.begin(), heroList.end(), [](const auto& hero) { return hero->health > 0; }));
    // Fallen heroes take no part in the split, and the remainder of the division is dropped. With
    // nobody standing this avoids dividing by zero.
    const int perHero = living > 0 ? (expSum + expBonus) / living : 0;
    int expEach = static_cast<int>(std::max(static_cast<float>(perHero), 1.f));
    // No share is smaller than the number of monsters: 10 experience among 4 heroes gives 2 each,
    // which 3 monsters raise to 3.
    expEach = std::max(expEach, static_cast<int>(enemyList.size()));

    shares.reserve(heroList.size());  // the routines hold indexes into it
    for (size_t k = 0; k < heroList.size(); ++k) {
        const auto& hero = heroList[k];
        if (Image* picture = At(heroes, k)) picture->sprite = SpriteOf(hero->GetHeroImage());
        SetText(At(heroLvls, k), std::to_string(hero->level));
        if (SceneObject* bar = At(heroExp, k)) Helpers::UpdateExpBar(*bar, *hero);
        if (!_winLose) continue;
        const bool standing = hero->health >= 1;
        // The level and bar were filled in above, so the screen starts from the state before the
        // award.
        if (standing) AddExpCo(hero, expEach, static_cast<int>(k));
        if (Image* picture = At(heroes, k))
            picture->color = standing ? Color{1.f, 1.f, 1.f, 1.f} : Color{0.4f, 0.4f, 0.4f, 1.f};
    }

    const bool goldPassive = sl->GetLastLeaderPassive(isStory, goldPassiveHero);
    Show(passiveActiveGoblin, goldPassive);
    if (goldPassive) goldSum += static_cast<int>(static_cast<float>(goldSum) * 0.2f);
    SetText(gold, std::to_string(goldSum));

    if (luckyDraw < luck) {
        const int target = static_cast<int>(static_cast<float>(goldSum) * 1.5f);
        // With 60 gold the target is 90 and the bonus 30. The minimum of 1 matters for tiny sums:
        // 1 gold gives a target of 1, yet still pays 1 extra. The gold text keeps the sum without
        // this bonus.
        const int bonus = std::max(target - goldSum, 1);
        SetText(luckyGoldAmount, "+" + std::to_string(bonus));
        Show(luckyGoldAmount, true);
        goldSum += bonus;
    } else {
        Show(luckyGoldAmount, false);
    }
    SetText(exp, std::to_string(expEach));

    if (isStory) {
        sl->lastStoryGold += goldSum;
        const auto* repeats = stageRepeatItems ? stageRepeatItems() : nullptr;
        // Repeat items replace the drops rolled above: the third one always, and one drawn at
        // random. With fewer than three of them the rolled drops stay.
        if (repeats && repeats->size() >= 3) {
            items.clear();
            items.push_back((*repeats)[2]);
            items.push_back((*repeats)[static_cast<size_t>(Random::Shared().Range(0, 2))]);
        }
    } else {
        sl->lastDungeonGold += goldSum;
    }
    SetText(winLose, CurrentText(_winLose ? Language::victory : Language::defeat));
    SetItems();
}

void CampBattleOverMenu::MonsterQuestKillCheck(int monID) {
    if (monID != scriptedKillMonster) return;
    // The level may hold no such monster: then there is nothing to count.
    MapEnemy* counter = storyMap->SummonRecord(scriptedKillLevel, 0);
    // Counting runs only from 1 to 50: a goal of 0 is left alone, and the step from 50 to 51 is
    // the last.
    if (counter && counter->questGoal >= 1 && counter->questGoal <= 50) ++counter->questGoal;
}

void CampBattleOverMenu::SetItems() {
    for (size_t k = 0; k < itemImages.size(); ++k) {
        const bool used = k < items.size();
        if (used) {
            itemImages[k]->sprite = SpriteOf(items[k]->itemImage);
            sl->BadgeAddToGoal(itemBadge, 1);
        }
        Show(itemImages[k], used);
    }
    // The inventory receives the whole list, also items beyond the last picture slot.
    if (!items.empty()) sl->AddItem(items);
    TutorialCheck();
}

void CampBattleOverMenu::TutorialCheck() {
    const Quest* quest = sl->GetCurrentQuest();
    if (!quest || quest->goal.x != quest->goal.y || sl->tutorial != 15) return;
    // Moving the step on makes this happen once, since the check above needs step 15.
    sl->tutorial = 16;
    GuideSays(*sl, Language::GetTutLang(15));
    topUI->exitMapButton->SetShown(true);
}

void CampBattleOverMenu::AddExpCo(std::shared_ptr<Actor> currActor, int expGain, int iteration) {
    // Stored before its routine starts, because the routine looks it up by index. The handle is
    // kept so that closing can stop it.
    shares.push_back({std::move(currActor), iteration, expGain, false, {}});
    shares.back().routine = StartRoutine(ExpRoutine(shares.size() - 1));
}

// Both loops that call this end only when left reaches 0, so they rely on the hero's method
// lowering it. With 30 left and 20 missing to the level, 20 are taken, the level-up is pending and
// 10 remain.
void CampBattleOverMenu::TakeChunk(ExpShare& share) {
    share.levelPending = share.hero->TakeExpTowardsLevel(share.left);
}

void CampBattleOverMenu::CompleteLevel(ExpShare& share) {
    share.levelPending = false;
    Actor& hero = *share.hero;
    if (sl->dqm) sl->dqm->AddToQuest(levelUpQuest);
    hero.SetHeroStats(true);
    didLevelUp = true;
    // The arrow is found by the hero's battle index, the bar and level text below by its slot on
    // this screen.
    if (SceneObject* anim = At(lvlUpAnims, static_cast<size_t>(hero.battleIndex))) {
        anim->SetShown(true);
        // Its animation plays from the start at every level-up, and hides the arrow as it ends.
        if (Animator* animator = anim->GetComponent<Animator>(); animator && animator->controller)
            animator->Play(animator->controller->defaultState);
    }
    const auto slot = static_cast<size_t>(share.iteration);
    if (SceneObject* bar = At(heroExp, slot)) Helpers::UpdateExpBar(*bar, hero);
    SetText(At(heroLvls, slot), std::to_string(hero.level));
    if (hero.id == 0 && hero.level == 2) GuideSays(*sl, Language::GetOtherLang(0));
}

Routine CampBattleOverMenu::ExpRoutine(size_t k) {
    while (shares[k].left > 0) {
        TakeChunk(shares[k]);
        // The hero already has the chunk while the bar is still filling, but the level-up waits
        // for the full bar. Closing during this wait therefore finds levelPending set.
        if (SceneObject* bar = At(heroExp, static_cast<size_t>(shares[k].iteration)))
            co_await Helpers::UpdateEXPBarLerp(bar, shares[k].hero, fillSeconds);
        if (shares[k].levelPending) CompleteLevel(shares[k]);
    }
    waitForLeveling = true;
}

void CampBattleOverMenu::CloseBattleOverMenu() { StartRoutine(CloseCompletely()); }

Routine CampBattleOverMenu::CloseCompletely() {
    // A hero shown "+X" receives all of X: the chunks the bars have not shown yet are added at once.
    for (ExpShare& share : shares) {
        StopRoutine(share.routine);
        // Must come before the next chunk, which would overwrite the flag and lose the level-up.
        if (share.levelPending) CompleteLevel(share);
        while (share.left > 0) {
            TakeChunk(share);
            if (share.levelPending) CompleteLevel(share);
        }
        if (SceneObject* bar = At(heroExp, static_cast<size_t>(share.iteration))) Helpers::UpdateExpBar(*bar, *share.hero);
    }
    shares.clear();
    waitForLeveling = true;
    items.clear();
    object().SetShown(false);
    if (bw) bw->CloseBattleOverScreen(didLevelUp);
    // The battle's gold, drops and experience outlast a killed game; the map's handler has counted the quest.
    if (sl) sl->SaveAllInfoSecure();
    co_return;
}
