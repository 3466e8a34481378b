/*
 * Runs a turn-based fight from set-up to its result. StartBattle fills the slots and starts
 * RunActorQueue, a timed routine that advances the gauges of living fighters and queues whoever
 * fills one. The first filled queue starts NextAction, which handles the fighter at the head: a
 * monster acts at once, while a hero's turn pauses for a command. Deaths lead through
 * CheckIfAllAlive to OnBattleOver, then to the result screen, the revive offer or the callback.
 * The flags settingUpLevel, battleInProgress and battleOver coordinate the routines across their
 * waits.
 */
#include "battle/BattleWindow.h"

#include <algorithm>

#include "battle/BattleAbilities.h"
#include "battle/BattleBackGrounds.h"
#include "battle/CampBattleOverMenu.h"
#include "battle/BattleQueue.h"
#include "battle/DamageText.h"
#include "battle/EnemyBW.h"
#include "battle/PlayerBW.h"
#include "castle/DailyQuestMenu.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/MessageWindow.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "core/Weapon.h"
#include "core/WindowManager.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr size_t slots = 3;
// The gauge routine goes on filling until six entries are queued; the first turn may start with
// five or more, since the test is greater than four.
constexpr size_t queueFull = 6, queueReady = 4;
constexpr int reviveItem = 4, gemPicture = 2;
constexpr float ambushOdds = 0.2f;
constexpr float reviveFlash = 0.6f;  // the flash of light over the revived party fades from here

// Gives null both for an index past the list and for an empty entry, so callers need a single
// test.
template <class T>
T* At(const std::vector<Ref<T>>& list, size_t k) {
    return k < list.size() ? list[k].get() : nullptr;
}

// A missing fighter counts as fallen, so an empty slot does not keep its side alive.
bool Down(const std::shared_ptr<Actor>& actor) { return !actor || actor->health <= 0; }
}  // namespace

// --- The result callback ---

int BattleWindow::BattleOver::Add(Handler handler) {
    handlers.emplace_back(nextId, std::move(handler));
    return nextId++;
}

void BattleWindow::BattleOver::Remove(int id) {
    std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
}

void BattleWindow::BattleOver::Invoke(bool playerWin, bool didLevel, bool ran) const {
    const auto called = handlers;  // a handler removes itself while the list is walked
    // Since the copy is walked, a handler removed by an earlier one in the same round is still
    // called.
    for (const auto& [id, handler] : called) handler(playerWin, didLevel, ran);
}

// --- Window ---

void BattleWindow::OnCreate() {
    shakeManager = object().GetComponent<ShakeManager>();
    GenericWindow::OnCreate();
}

void BattleWindow::OnShow() {
    settingUpLevel = true;
    battleOver = false;
}

void BattleWindow::Open() {
    GenericWindow::Open();
    if (actionsGroup) actionsGroup->SetShown(false);
}

// --- Start and set-up ---

void BattleWindow::StartBattle(ActorList target1, ActorList target2, int landType, std::vector<int> decoTypes,
                               bool preDetermined) {
    heroList = std::move(target1);
    enemyList = std::move(target2);
    if (bb) bb->SetUpBattleDeco(landType, decoTypes);
    battleInProgress = false;
    isHeroTurn = false;
    settingUpLevel = true;
    battleOver = false;
    // Set-up puts the gauges at zero, so it has to come before an ambush fills some of them. The
    // gauge routine starts last, on finished data.
    SetUpLevel();
    TurnOffAttackChoiceImages();
    if (nextTurnAnim) nextTurnAnim->SetShown(false);
    // A predetermined battle skips the draw. In an ambush the monsters start at half a gauge: with
    // a length of 100 they begin at 50 and need about half the time to their first turn.
    if (!preDetermined && rand.Value() < ambushOdds) {
        if (sl) sl->LocalMessage(CurrentText(Language::enemyAmbushed));
        for (const auto& monster : enemyList) {
            if (monster) monster->moveGauge.x = monster->moveGauge.y * 0.5f;
        }
    }
    StartGauge();
}

void BattleWindow::SetUpHeroSlot(size_t k) {
    Image* weapon = At(weaponImages, k);
    Image* legend = At(legendImages, k);
    SceneObject* bars = k < statBars.size() ? statBars[k].get() : nullptr;
    if (k >= heroList.size() || !heroList[k]) {
        if (weapon) {
            weapon->object().SetShown(false);
            weapon->SetAlpha(0.f);
        }
        if (legend) legend->object().SetShown(false);
        if (bars) bars->SetShown(false);
        if (PlayerBW* view = At(playerScripts, k); view && view->avatar) view->avatar->object().SetShown(false);
        return;
    }
    Actor& hero = *heroList[k];
    if (weapon) {
        weapon->sprite = hero.weapon ? SpriteOf(hero.weapon->GetWeaponImage()) : SpriteOf(hero.heroImage);
        weapon->object().SetShown(hero.health > 0);
        weapon->color = Color::White();
    }
    if (legend) {
        // Because this flag includes the test for a weapon, the colour below can be read from the
        // weapon without another one.
        const bool glows = hero.weapon && hero.weapon->evolveLevel == 3;
        legend->object().SetShown(glows);
        if (glows) {
            const auto& c = hero.weapon->legendParticleColor;
            legend->color = {c[0], c[1], c[2], c[3]};
        }
    }
    if (bars) bars->SetShown(true);
    hero.moveGauge.x = 0.f;
    // battleIndex links a fighter to its slot: bars, damage texts and views are looked up with it,
    // so it must be set before they are used.
    hero.battleIndex = static_cast<int>(k);
    hero.ResetVectorStatsAfterBattle(false);
    if (PlayerBW* view = At(playerScripts, k)) {
        view->SetUpPlayerBW(heroList[k]);
        if (view->avatar) {
            view->avatar->sprite = SpriteOf(hero.heroImage);
            view->avatar->color = {1.f, 1.f, 1.f, hero.health > 0 ? 1.f : 0.f};
            view->avatar->object().SetShown(true);
        }
    }
}

void BattleWindow::SetUpMonsterSlot(size_t k) {
    Image* picture = At(enemyImage, k);
    EnemyBW* view = At(enemyScripts, k);
    if (k >= enemyList.size() || !enemyList[k]) {
        if (picture) {
            picture->object().SetShown(false);
            if (SceneObject* holder = picture->object().parent()) holder->SetShown(false);
        }
        if (view && view->healthBar) view->healthBar->SetShown(false);
        return;
    }
    Actor& monster = *enemyList[k];
    if (picture) {
        const float size = monster.isBoss ? 2.f : 1.f;
        picture->object().SetLocalScale({size, size, size});
        picture->sprite = SpriteOf(monster.heroImage);
        picture->object().SetShown(true);
        if (SceneObject* holder = picture->object().parent()) holder->SetShown(true);
    }
    monster.moveGauge.x = 0.f;
    monster.battleIndex = static_cast<int>(k);
    // The actor behind originalActor is unlocked at set-up, whatever the outcome of the battle.
    // The link is weak and is skipped once that actor is gone.
    if (auto original = monster.originalActor.lock()) original->isUnlocked = true;
    // Monsters start at full health, whereas heroes keep the health they came with.
    monster.health = monster.maxHealth;
    if (view) view->ResetValues(enemyList[k]);
    monster.ResetVectorStatsAfterBattle(false);
    if (view) view->TurnOffAllRecurEffects();
    monster.ResetAbilityCoolDown();
}

// Clears what an earlier battle left behind. The body runs without a wait and drops settingUpLevel
// at the very end, so a waiting gauge routine goes on only after the set-up is complete.
void BattleWindow::SetUpLevel() {
    diedOnce = false;
    settingUpLevel = true;
    battleQueue.clear();
    currPlayer = currMonster = nullptr;
    if (sl) sl->isInBattle = true;
    if (reviveScreen) reviveScreen->SetShown(false);
    if (battleOverMenu) battleOverMenu->SetShown(false);
    if (ba) ba->ResetUniqueAbilities();
    for (size_t k = 0; k < slots; ++k) {
        SetUpHeroSlot(k);
        SetUpMonsterSlot(k);
    }
    const bool bossBattle = std::any_of(enemyList.begin(), enemyList.end(),
                                        [](const auto& m) { return m && m->isBoss; });
    if (Helpers* helper = Helpers::staticHelper.get()) helper->SetAudio(bossBattle ? 5 : 4);
    UpdatePlayerStatBars();
    if (queueMenu) queueMenu->object().SetShown(true);
    RefreshQueue();
    if (actionSubGroups.size() > 1) {
        if (actionSubGroups[0]) actionSubGroups[0]->SetShown(true);
        if (actionSubGroups[1]) actionSubGroups[1]->SetShown(false);
    }
    for (const auto& indicator : uniquesActiveObjs) {
        if (indicator) indicator->SetShown(false);
    }
    settingUpLevel = false;
}

void BattleWindow::UpdatePlayerStatBars() {
    for (size_t k = 0; k < heroList.size(); ++k) {
        if (!heroList[k]) continue;
        const Actor& hero = *heroList[k];
        // A negative index falls back to slot 0, since casting it to size_t would give a huge
        // number.
        const size_t slot = static_cast<size_t>(std::max(hero.battleIndex, 0));
        if (slot < healthBars.size() && healthBars[slot]) Helpers::UpdateHPBar(*healthBars[slot], hero);
        if (slot < magicBars.size() && magicBars[slot]) Helpers::UpdateMPBar(*magicBars[slot], hero);
        if (PlayerBW* view = At(playerScripts, k)) view->UpdateRecurringIcons();
    }
}

// --- Gauge and turns ---

void BattleWindow::StartGauge() {
    // Finished routines are dropped first, or the list would grow with each restart of the gauge.
    // OnBattleOver stops those that are left.
    std::erase_if(gaugeRoutines, [](const RoutineHandle& h) { return !h.IsRunning(); });
    gaugeRoutines.push_back(StartRoutine(RunActorQueue()));
}

void BattleWindow::StartTurn() { turnRoutine = StartRoutine(NextAction()); }

void BattleWindow::RefreshQueue() {
    if (queueMenu) queueMenu->UpdateActorQ(battleQueue);
}

// Adds agility to the gauges every 0.02 seconds. With a gauge of 100 and an agility of 30 a
// fighter passes 30, 60 and 90 and is queued on the fourth step; the excess of 20 is lost as the
// gauge returns to 0. A fast fighter can stand in the queue several times. Heroes are stepped
// before monsters, so on the same step they are queued first.
Routine BattleWindow::RunActorQueue() {
    if (battleOver) co_return;
    co_await Wait::While([this] { return settingUpLevel; });
    do {
        if (battleOver) co_return;
        for (const ActorList* side : {&heroList, &enemyList}) {
            for (const auto& actor : *side) {
                // The last test also keeps a fighter whose gauge has a length of zero from being
                // queued on every step.
                if (!actor || actor->health < 1 || !(actor->moveGauge.x < actor->moveGauge.y)) continue;
                actor->moveGauge.x += actor->agility.x;
                if (actor->moveGauge.x >= actor->moveGauge.y) {
                    actor->moveGauge.x = 0.f;
                    battleQueue.push_back(actor);
                    RefreshQueue();
                }
            }
        }
        co_await Wait::Seconds(0.02f);
    } while (battleQueue.size() < queueFull);
    co_await Wait::Until([this] { return battleOver || battleQueue.size() > queueReady; });
    // Once the turns are running, later runs of this routine just refill the queue. Without this
    // test they would start a second chain of turns.
    if (battleOver || battleInProgress) co_return;
    battleInProgress = true;
    StartTurn();
}

// Plays the turn of the fighter at the queue's head. While the battle lasts, a hero gets the
// command menu, a monster acts and leaves the queue, and a fighter killed by its recurring effects
// falls through to the clean-up at the end.
Routine BattleWindow::NextAction() {
    co_await Wait::Seconds(turnWait);
    // Deaths and spent turns can empty the queue during the wait: the turn waits for the gauge to fill it.
    while (!battleOver && battleQueue.empty()) co_await Wait::NextFrame();
    if (battleOver) co_return;
    currPlayer = currMonster = nullptr;
    // This copy of the pointer keeps the fighter alive across the waits below, even if the queue
    // drops it meanwhile.
    const std::shared_ptr<Actor> h = battleQueue.front();
    bool died = false;
    if (h->isHero) {
        currPlayer = h;
        died = h->ReduceRecurAbilityTurns();
        co_await ShowRecurAbilitiesActive(h);
        if (battleOver) co_return;
        if (PlayerBW* view = PlayerView(*h)) view->UpdateRecurringIcons();
        if (ba) ba->ReduceTurnsUniquesActive(0);
        UpdatePlayerStatBars();
        if (died) {
            if (PlayerBW* view = PlayerView(*h)) view->StartRoutine(view->DeathAnimation(this));
        } else {
            const size_t slot = static_cast<size_t>(h->battleIndex);
            if (nextTurnAnim) {
                UiRect* marker = nextTurnAnim->GetComponent<UiRect>();
                if (marker && slot < nextTurnPos.size()) marker->SetAnchoredPosition(nextTurnPos[slot].xy());
                nextTurnAnim->SetShown(true);
            }
            h->ReduceAbilityCoolDowns();
            // The hero stays at the head of the queue while the menu is open: this routine ends
            // without removing the entry or starting another turn.
            isHeroTurn = true;
            TurnOnActionsGroup();
            OnFocus();
            co_return;  // the hero's command goes on
        }
    } else {
        // With no hero left to strike, the monster does not act and the end of the battle is
        // settled instead.
        if (CheckIfAllHeroesDead()) {
            CheckIfAllAlive();
            co_return;
        }
        currMonster = h;
        if (ba) ba->ReduceTurnsUniquesActive(1);
        died = h->ReduceRecurAbilityTurns();
        co_await ShowRecurAbilitiesActive(h);
        if (battleOver) co_return;
        EnemyBW* view = EnemyView(*h);
        if (view) {
            view->UpdateRecurringIcons();
            view->NewUpdateHealth();
        }
        if (died) {
            if (view) StartRoutine(view->DeathAnimation(this));
            if (sl) sl->BadgeAddToGoal(0, 1);
        } else {
            h->ReduceAbilityCoolDowns();
            const bool usedAbility = OnMonsterAbility();
            if (!usedAbility) OnMonsterAction();
            // Progress made while standing in the queue is discarded. Then the entry is removed
            // and the gauge starts again to fill its place.
            h->moveGauge.x = 0.f;
            PopQueueHead();
            StartGauge();
            // After an ability the next turn starts from here; after a plain action this routine
            // starts none.
            if (usedAbility) StartTurn();
            co_return;
        }
    }
    // A death by recurring effects leads here. The fallen fighter may be queued more than once,
    // and its entries must go before the next turn reads the head.
    RemoveDeadFromQueue();
    CheckIfAllAlive();
    if (!battleOver) StartTurn();
}

// Works on a copy of the effects, as the fighter's own list may change during the waits. An effect
// that is shown takes half a second, so three of them hold the turn for 1.5 seconds.
Routine BattleWindow::ShowRecurAbilitiesActive(std::shared_ptr<Actor> currActor) {
    const auto effects = currActor->recurAbilities;  // the display follows the countdown made before it
    for (const auto& effect : effects) {
        if (!effect || !effect->everyTurnOrOnce) continue;
        const size_t slot = static_cast<size_t>(std::max(currActor->battleIndex, 0));
        if (ba) ba->PlaySkillImage(static_cast<int>(slot) + (currActor->isHero ? 0 : BattleAbilities::monsterSlotOffset), *effect);
        DamageText* text = currActor->isHero ? At(heroDmgTexts, slot) : At(enemyDmgTexts, slot);
        if (text) StartRoutine(text->SummonDamageText(DamageText::NumberText(effect->recurAmount), false, DamageText::magicCyan));
        co_await Wait::Seconds(0.5f);
        if (battleOver) co_return;
    }
}

void BattleWindow::PopQueueHead() {
    if (battleQueue.empty()) return;
    battleQueue.erase(battleQueue.begin());
    RefreshQueue();
}

// --- Deaths and the end ---

void BattleWindow::CheckIfCurrentDied(bool isPlayerHit, int currIndex) {
    if (!isPlayerHit || currIndex < 0 || currIndex >= static_cast<int>(heroList.size())) return;
    const auto& hero = heroList[static_cast<size_t>(currIndex)];
    if (!hero || hero->health >= 1) return;
    if (PlayerBW* view = At(playerScripts, static_cast<size_t>(currIndex))) view->StartRoutine(view->DeathAnimation(this));
    RemoveDeadFromQueue();
}

void BattleWindow::RemoveDeadFromQueue() {
    if (sl && sl->dqm) sl->dqm->AddToQuest(0);
    for (auto entry = battleQueue.begin(); entry != battleQueue.end();) {
        if (Down(*entry)) {
            // erase returns the entry after the removed one; stepping forward here as well would
            // skip a fighter.
            entry = battleQueue.erase(entry);
            RefreshQueue();
        } else {
            ++entry;
        }
    }
}

bool BattleWindow::CheckIfAllHeroesDead() const { return std::all_of(heroList.begin(), heroList.end(), Down); }

void BattleWindow::CheckIfAllAlive() {
    if (battleOver) return;
    // The heroes are tested first, so if both sides have fallen the battle counts as lost.
    // battleOver is set before the routine starts, which keeps a second call from ending the
    // battle twice. An empty party counts as fallen too.
    if (CheckIfAllHeroesDead()) {
        battleOver = true;
        didWinBattle = false;
        StartRoutine(OnBattleOver(false));
    } else if (std::all_of(enemyList.begin(), enemyList.end(), Down)) {
        battleOver = true;
        didWinBattle = true;
        StartRoutine(OnBattleOver(true));
    }
}

Routine BattleWindow::OnBattleOver(bool playerWins) {
    // The gauge and turn routines are stopped before the pause, so that no fighter is queued or
    // acts during it.
    for (const RoutineHandle& gauge : gaugeRoutines) StopRoutine(gauge);
    gaugeRoutines.clear();
    StopRoutine(turnRoutine);
    battleInProgress = false;
    currPlayer = nullptr;
    if (nextTurnAnim) nextTurnAnim->SetShown(false);
    if (actionsGroup) actionsGroup->SetShown(false);
    co_await Wait::Seconds(1.f);
    if (queueMenu) queueMenu->object().SetShown(false);
    if (playerWins) {
        StartRoutine(PopulateBattleOverScreen(heroList, enemyList, true));
        PlayOtherSound(4);
    } else if (diedOnce) {
        // A defeat after a revive closes the battle straight away; the offer below is made once
        // per battle.
        PlayOtherSound(5);
        CloseBattleOverScreen(false);
    } else {
        if (reviveScreen) reviveScreen->SetShown(true);
        RefreshReviveMenu();
    }
}

// The lists are taken by value because the routine outlives the call, and inside it they hide the
// members of the same name. The result appears about 1.8 seconds after the win: 1 second in
// OnBattleOver and 0.8 here.
Routine BattleWindow::PopulateBattleOverScreen(ActorList heroList, ActorList enemyList, bool _winLose) {
    co_await Wait::Seconds(0.8f);
    // The result screen pays out and closes the battle with whether a hero levelled up.
    if (battleOverMenu) battleOverMenu->SetShown(true);
    if (bom) bom->SetBattleOverScreen(heroList, enemyList, _winLose);
}

void BattleWindow::CloseBattleOverScreen(bool didLevelUp) {
    if (battleOverMenu) battleOverMenu->SetShown(false);
    if (reviveScreen) reviveScreen->SetShown(false);
    if (battleOverCallback.HasHandlers()) {
        // Routines and damage texts end before the handlers run, so nothing of this battle goes on
        // behind whatever they open.
        StopAllRoutines();
        gaugeRoutines.clear();
        StopAllDamageTexts();
        battleOverCallback.Invoke(didWinBattle, didLevelUp, false);
    }
    if (sl) sl->isInBattle = false;
}

void BattleWindow::OnDeclineRevive() { CloseBattleOverScreen(false); }

// --- Running away and the revive ---

Routine BattleWindow::OnRun() {
    if (actionsGroup) actionsGroup->SetShown(false);
    RefreshQueue();
    float r = Random::Shared().Value();
    if (sl && sl->currentQuest == 0) r = 100.f;  // the first quest's battles cannot be run from
    // The draw must lie strictly below the odds: with odds of 0.5 a draw of 0.49 escapes and 0.5
    // fails. A failed attempt leads on to the next turn.
    if (!(runOdds > r)) {
        DisplayMessage(CurrentText(Language::unableToRun));
        StartTurn();
        co_return;
    }
    DisplayMessage(CurrentText(Language::escaped));
    co_await Wait::Seconds(1.f);
    if (!battleOverCallback.HasHandlers()) co_return;
    if (sl) sl->isInBattle = false;
    // The first value just says whether the current hero is alive, so a handler has to look at ran
    // before it takes playerWin for a victory.
    battleOverCallback.Invoke(currPlayer && currPlayer->alive(), false, true);
}

void BattleWindow::DisplayMessage(const std::string& text) {
    if (!manager) return;
    GenericWindow* window = manager->Open(WindowIndex(Windows::MessageWindow), false);
    if (auto* message = dynamic_cast<MessageWindow*>(window)) message->SetText(text);
}

// The item is offered before gems. Two items give 1 / 2; no item and five gems give 1 / 5 with the
// gem's picture; with neither the text is 1 / 0 in red.
void BattleWindow::RefreshReviveMenu() {
    Helpers* helper = Helpers::staticHelper.get();
    const Item* item = sl && reviveItem < static_cast<int>(sl->inventory.size()) ? sl->inventory[reviveItem].get() : nullptr;
    const int items = item ? item->itemQuantity : 0;
    const int gems = sl ? sl->gemStorage : 0;
    if (reviveImage) {
        if (items >= 1 && item) reviveImage->sprite = SpriteOf(item->itemImage);
        else if (helper && gemPicture < static_cast<int>(helper->currencyImages.size()))
            reviveImage->sprite = SpriteOf(helper->currencyImages[gemPicture]);
    }
    if (!reviveText) return;
    reviveText->color = Color::White();
    reviveText->text = "1 / " + std::to_string(items > 0 ? items : gems);
    if (items == 0 && gems <= 0) reviveText->color = helper ? helper->redColor : Helpers::red;
}

void BattleWindow::OnReviveButton() {
    Item* item = sl && reviveItem < static_cast<int>(sl->inventory.size()) ? sl->inventory[reviveItem].get() : nullptr;
    // Payment comes first, in the same order as the menu shows it. With nothing to pay, the method
    // returns with the battle still over and the offer still open.
    if (item && item->itemQuantity >= 1) item->UseItem(1);
    else if (sl && sl->gemStorage >= 1) sl->gemStorage -= 1;
    else return;
    // battleOver must be false before StartGauge, or the new routine would return at once.
    // battleInProgress must be false too, or the routine would fill the queue but start no turn.
    battleOver = false;
    diedOnce = true;
    battleInProgress = false;
    if (reviveAnim) {
        reviveAnim->SetShown(true);
        if (Image* flash = reviveAnim->GetComponent<Image>()) {
            flash->SetAlpha(reviveFlash);
            StartRoutine(Helpers::FadeOutObject(Ref<UiGraphic>(flash), 0.02f, true));
        }
    }
    if (reviveScreen) reviveScreen->SetShown(false);
    if (queueMenu) queueMenu->object().SetShown(true);
    battleQueue.clear();
    RefreshQueue();
    for (size_t k = 0; k < heroList.size(); ++k) {
        if (!heroList[k]) continue;
        // The party returns with a quarter of its full health, 25 of 100, while the monsters keep
        // the damage they took.
        heroList[k]->health = heroList[k]->maxHealth / 4;
        if (PlayerBW* view = At(playerScripts, k)) {
            // The view is halted before its pictures are restored, since a routine still running
            // on it could change them again.
            view->StopAllCo();
            for (Image* picture : {view->avatar.get(), view->weapon.get()}) {
                if (!picture) continue;
                picture->color = Color::White();
                picture->object().SetShown(true);
            }
        }
        if (Image* weapon = At(weaponImages, k)) {
            weapon->color = Color::White();
            weapon->object().SetShown(true);
        }
    }
    StartGauge();
    UpdatePlayerStatBars();
}

Routine BattleWindow::OnPlayerDeath(int battleId) {
    Image* weapon = battleId >= 0 ? At(weaponImages, static_cast<size_t>(battleId)) : nullptr;
    if (!weapon) co_return;
    // A fully visible weapon loses 0.2 every 0.1 seconds and is gone in about half a second. The
    // reference is tested again after each wait, in case the image has been destroyed meanwhile.
    Ref<Image> picture = weapon;
    while (picture && picture->alpha() > 0.f) {
        picture->SetAlpha(picture->alpha() - 0.2f);
        co_await Wait::Seconds(0.1f);
    }
    if (picture) picture->object().SetShown(false);
}

// --- Damage numbers ---

void BattleWindow::SummonDamageText(const Actor& target, int damageAmount, bool phyOrMag, bool didMiss,
                                    bool isCritical) {
    const size_t slot = static_cast<size_t>(std::max(target.battleIndex, 0));
    DamageText* text = target.isHero ? At(heroDmgTexts, slot) : At(enemyDmgTexts, slot);
    if (!text) return;
    // A miss shows its word whatever the amount; otherwise the colour tells physical damage from
    // magic.
    if (didMiss) StartRoutine(text->SummonDamageText(CurrentText(Language::miss), false, DamageText::missWhite));
    else
        StartRoutine(text->SummonDamageText(std::to_string(damageAmount), isCritical,
                                            phyOrMag ? DamageText::physicalRed : DamageText::magicCyan));
}

void BattleWindow::StopAllDamageTexts() {
    for (const auto* texts : {&heroDmgTexts, &enemyDmgTexts}) {
        for (size_t k = 0; k < slots; ++k) {
            if (DamageText* text = At(*texts, k)) text->StopAll();
        }
    }
}

// --- Queries ---

BattleWindow::ActorList BattleWindow::GetAllHeroActors() const {
    // The result is a new list, so a caller may change it without touching the party, but its
    // pointers still lead to the same fighters.
    ActorList living;
    std::copy_if(heroList.begin(), heroList.end(), std::back_inserter(living), [](const auto& a) { return !Down(a); });
    return living;
}

BattleWindow::ActorList BattleWindow::GetAllEnemyActors() const {
    ActorList living;
    std::copy_if(enemyList.begin(), enemyList.end(), std::back_inserter(living), [](const auto& a) { return !Down(a); });
    return living;
}

std::shared_ptr<Actor> BattleWindow::GetCurrentSelectedHeroActor() const {
    // Only the range is tested here, so the result may be a fallen hero or null.
    if (tempUnitSelected < 0 || tempUnitSelected >= static_cast<int>(heroList.size())) return nullptr;
    return heroList[static_cast<size_t>(tempUnitSelected)];
}

// Picks a random hero from the living and leaves currPlayer as it was when there is none.
void BattleWindow::GetCurrentPlayer() {
    const ActorList living = GetAllHeroActors();
    if (!living.empty()) currPlayer = living[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(living.size())))];
}

void BattleWindow::GetCurrentEnemy() {
    const ActorList living = GetAllEnemyActors();
    if (!living.empty()) currMonster = living[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(living.size())))];
}

EnemyBW* BattleWindow::EnemyView(const Actor& monster) const {
    // A monster with a negative index has no slot and so no view; callers test for null.
    return monster.battleIndex >= 0 ? At(enemyScripts, static_cast<size_t>(monster.battleIndex)) : nullptr;
}

PlayerBW* BattleWindow::PlayerView(const Actor& hero) const {
    return hero.battleIndex >= 0 ? At(playerScripts, static_cast<size_t>(hero.battleIndex)) : nullptr;
}
