// The battle window's hero commands: the command panel, the choice of targets, the attack and the run, and the
// battle's sounds.
#include "battle/BattleQueue.h"
#include "battle/BattleWindow.h"
#include "battle/EnemyBW.h"
#include "battle/SkillButton.h"
#include "castle/DailyQuestMenu.h"
#include "core/A_AlterAttribute.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/DisplayWindow.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "text/Language.h"

#include <algorithm>

namespace {
// Hero slots come first in the marker and button lists, so a monster's entry is 3 plus its battle
// index; the monster with index 1 sits at entry 4.
constexpr size_t heroSlots = 3;

void ShowSubPanel(const std::vector<Ref<SceneObject>>& panels, size_t k, bool shown) {
    if (k < panels.size() && panels[k]) panels[k]->SetShown(shown);
}
}  // namespace

// Sets the panel up afresh for currPlayer. A skill that OfferedSkill turns down has its button
// hidden, and one that is offered but too costly stays visible and is refused later by
// ChooseSkill, which compares magic with the cost in the same way.
void BattleWindow::TurnOnActionsGroup() {
    if (!currPlayer) return;
    if (attackButtonImage && attackTypes.size() > 1)
        attackButtonImage->sprite = SpriteOf(attackTypes[currPlayer->physOrMag ? 0 : 1]);
    ShowSubPanel(actionSubGroups, 0, true);
    bool anyOffered = false;
    for (size_t i = 0; i < 2; ++i) {
        const Ability* skill = OfferedSkill(*currPlayer, i);
        // Entry 0 of actionButtons is not a skill's, so skill i has its button at i + 1, while
        // skillButtons counts from 0.
        SceneObject* button = i + 1 < actionButtons.size() ? actionButtons[i + 1].get() : nullptr;
        if (button) button->SetShown(skill != nullptr);
        if (!skill) continue;
        anyOffered = true;
        if (SkillButton* shown = i < skillButtons.size() ? skillButtons[i].get() : nullptr) {
            shown->SetSkillButton(*skill);
            // Dimmed while the hero lacks the magic for it.
            if (shown->skillImage) shown->skillImage->color.a = currPlayer->magic < skill->GetManaCost() ? 0.2f : 1.f;
        }
    }
    // This button opens the skill sub-panel through OnLeftButtonPressed, so it goes away when
    // there is no skill to show there.
    if (leftButton) leftButton->SetShown(anyOffered);
    if (actionsGroup) actionsGroup->SetShown(true);
}

// Returns null for a missing ability and for a locked one alike. The pointer is not an owner: it
// is good only while the hero keeps the ability.
const Ability* BattleWindow::OfferedSkill(const Actor& hero, size_t i) {
    // The skill tree's node that unlocks each of the two skills.
    static constexpr size_t unlockNodes[2] = {4, 14};
    if (i >= 2 || i >= hero.abilities.size() || !hero.abilities[i]) return nullptr;
    const auto& nodes = hero.skillTree.nodePoints;
    // The node's x must be exactly 1; a node list too short to hold the node counts as locked.
    if (unlockNodes[i] >= nodes.size() || nodes[unlockNodes[i]].x != 1.f) return nullptr;
    return hero.abilities[i].get();
}

void BattleWindow::TurnOffAttackChoiceImages() {
    for (size_t k = 0; k < attackChoices.size(); ++k) {
        if (attackChoices[k]) attackChoices[k]->SetShown(false);
        if (k < selectUnitButtons.size() && selectUnitButtons[k]) selectUnitButtons[k]->interactable = false;
    }
}

// Offers the units that may be picked: heroes when heroOrEnemy is true, otherwise monsters.
// allowDeath does not widen the choice of heroes but turns it round, offering only the fallen
// ones; for monsters it has no effect.
void BattleWindow::SetAttackChoiceImages(bool heroOrEnemy, bool allowDeath) {
    // All buttons go off first, so that only the units offered below can be picked.
    for (const auto& button : selectUnitButtons) {
        if (button) button->interactable = false;
    }
    // A null tint leaves the marker's colour as it is, which is how heroes are offered.
    const auto offer = [this](size_t k, const Color* tint) {
        if (k < attackChoices.size() && attackChoices[k]) {
            attackChoices[k]->SetShown(true);
            if (Image* marker = tint ? attackChoices[k]->GetComponent<Image>() : nullptr) marker->color = *tint;
        }
        if (k < selectUnitButtons.size() && selectUnitButtons[k]) selectUnitButtons[k]->interactable = true;
    };
    if (heroOrEnemy) {
        for (const auto& hero : heroList) {
            if (hero && (allowDeath ? hero->health <= 0 : hero->health >= 1))
                offer(static_cast<size_t>(hero->battleIndex), nullptr);
        }
        return;
    }
    static constexpr Color physical{1.f, 0.f, 0.f, 1.f}, magical{0.f, 0.f, 1.f, 1.f};
    for (const auto& monster : GetAllEnemyActors())
        offer(heroSlots + static_cast<size_t>(monster->battleIndex), monster->physOrMag ? &physical : &magical);
}

// The command waits in tempAction until a target is picked, and ChooseSkill may still change its
// code. Running needs no target and is carried out at once.
void BattleWindow::OnPlayerButtonChoice(int buttonID) {
    tempAction = buttonID;
    if ((buttonID == 1 || buttonID == 2) && currPlayer) {
        // On success ChooseSkill has already closed the panels. After a refusal control goes on to
        // the last line, which closes only the skill sub-panel and leaves the commands up for
        // another choice.
        if (ChooseSkill(*currPlayer, static_cast<size_t>(buttonID - 1))) return;
    } else if (buttonID == 3) {
        OnPlayerAction(3);
        if (actionsGroup) actionsGroup->SetShown(false);
        ShowSubPanel(actionSubGroups, 2, false);
    } else if (buttonID == 0) {
        selectUnitOn = true;
        SetAttackChoiceImages(false, false);
        if (actionsGroup) actionsGroup->SetShown(false);
    }
    ShowSubPanel(actionSubGroups, 1, false);
}

// Returns true once the player is aiming. The refusals come before any change to tempAction or the
// quest count, so a refused press leaves no trace but its message.
bool BattleWindow::ChooseSkill(const Actor& hero, size_t i) {
    const Ability* a = i < hero.abilities.size() ? hero.abilities[i].get() : nullptr;
    if (!a) return false;
    if (hero.magic < a->GetManaCost()) {
        DisplayMessage(CurrentText(Language::notEnoughMana));
        TurnOnActionsGroup();
        return false;
    }
    // The skill is ready when x has reached y: at 2 of 3 it is refused, at 3 of 3 it goes ahead.
    if (a->CoolDown.x < a->CoolDown.y) {
        DisplayMessage(CurrentText(Language::skillNotReady));
        TurnOnActionsGroup();
        return false;
    }
    // Aiming counts for the daily quest even when it is then cancelled.
    if (sl && sl->dqm) sl->dqm->AddToQuest(1);
    selectUnitOn = true;
    // The type is folded into the command code: button 1 becomes 4 for type 1 and 6 for type 2,
    // button 2 becomes 5 and 7. Other types keep 1 or 2. CommandSkill and UseSkill read these same
    // codes, so all three must change together.
    if (a->abilityType == 1) tempAction += 3;
    else if (a->abilityType == 2) tempAction += 5;
    // A skill that ends in an attack needs a monster to attack, whatever side its stat change is on.
    const bool ownSide = a->abilityType != 1 && a->aTeamOrEnemy;
    // For a skill on the own side, hero 3 is offered only fallen heroes and the other heroes only
    // standing ones.
    SetAttackChoiceImages(ownSide, hero.id == 3);
    if (actionsGroup) actionsGroup->SetShown(false);
    ShowSubPanel(actionSubGroups, 1, false);
    return true;
}

// selectedUnit is an index into enemyList, without the offset of 3 that the marker list uses.
void BattleWindow::OnActionChoiceSelectedEnemy(int selectedUnit) {
    if (!isHeroTurn || selectedUnit < 0 || selectedUnit >= static_cast<int>(enemyList.size())) return;
    // The target must be set before OnPlayerAction, because the check for a fallen monster there
    // reads currMonster.
    currMonster = enemyList[static_cast<size_t>(selectedUnit)];
    OnPlayerAction(tempAction);
    TurnOffAttackChoiceImages();
}

void BattleWindow::OnActionChoiceSelectedHero(int selectedUnit) {
    if (!isHeroTurn) return;
    tempUnitSelected = selectedUnit;
    OnPlayerAction(tempAction);
    TurnOffAttackChoiceImages();
}

// Carries out one command: 0 attacks, 3 runs, and 1, 2 and 4 to 7 use a skill. Whatever the
// command, it costs the hero its place in the queue and its full gauge, and the deaths, bars and
// gauge are dealt with afterwards in that order.
void BattleWindow::OnPlayerAction(int id) {
    // Only the hero whose turn it is commands: its entry heads the queue.
    if (!currPlayer || !isHeroTurn) return;
    // Cleared before anything else happens, so a second tap in the same turn stops at the check
    // above and in the two target handlers.
    isHeroTurn = false;
    selectUnitOn = false;
    if (nextTurnAnim) nextTurnAnim->SetShown(false);
    if (nextAttackAnim) nextAttackAnim->SetShown(false);
    // Popped while the head is still this hero's entry; a monster falling further down changes the
    // queue again through RemoveDeadFromQueue.
    PopQueueHead();
    for (const auto& button : skillButtons) {
        if (button) button->object().SetShown(false);
    }
    currPlayer->moveGauge.x = 0.f;
    // Set when UseSkill has already dealt with the fallen monsters; without it currMonster could
    // go through MonsterDown twice, with two death animations and two badge counts.
    bool monstersResolved = false;
    if (id == 0) {
        PlayAttackSound(true);
        OnBasicAttackAction();
    } else if (id == 3) {
        StartRoutine(OnRun());
    } else if (const std::shared_ptr<Ability> a = CommandSkill(id)) {
        monstersResolved = UseSkill(id, a);
    }
    if (!monstersResolved && currMonster && currMonster->health <= 0) MonsterDown(*currMonster);
    CheckIfAllAlive();
    UpdatePlayerStatBars();
    StartGauge();
    // A skill without an attack passes the turn itself; an attack or a failed escape starts it.
    if ((id == 1 || id == 2 || id == 6 || id == 7) && !battleOver) StartTurn();
}

std::shared_ptr<Ability> BattleWindow::CommandSkill(int id) const {
    // Codes 1, 4 and 6 use the hero's first ability; 2, 5 and 7 its second.
    const size_t i = (id == 2 || id == 5 || id == 7) ? 1 : 0;
    if (id == 0 || id == 3 || id < 0 || id > 7 || !currPlayer || i >= currPlayer->abilities.size()) return nullptr;
    return currPlayer->abilities[i];
}

// Returns true only if it has already called MonsterDown for the monsters that fell; on false the
// caller checks currMonster alone.
bool BattleWindow::UseSkill(int id, const std::shared_ptr<Ability>& a) {
    Actor& hero = *currPlayer;
    // Read before the ability runs, so the hero pays the price that held before the effect.
    const int cost = a->GetManaCost();
    if (id == 4 || id == 5) {  // a stat change, then the attack
        a->Initialize(object(), a);
        hero.DecreaseMagic(cost);
        OnBasicAttackAction();
        PlayAttackSound(true);
        if (sl) sl->BadgeAddToGoal(13, 1);
        return false;
    }
    if (id == 6 || id == 7) {  // a unique effect
        if (sl) sl->BadgeAddToGoal(13, 1);
        a->Initialize(object(), a);
        hero.DecreaseMagic(cost);
        PlayMagicSound(*a);
        return false;
    }
    // A stat change; one on a whole side may bring several monsters down at once.
    std::vector<std::shared_ptr<Actor>> livingBefore = GetAllEnemyActors();
    a->Initialize(object(), a);
    if (sl) sl->BadgeAddToGoal(13, 1);
    hero.DecreaseMagic(cost);
    PlayMagicSound(*a);
    const auto* change = dynamic_cast<const A_AlterAttribute*>(a.get());
    // Only a stat change with aOneOrMany false goes on to the whole enemy list; everything else is
    // left to the caller's single check.
    if (!change || change->aOneOrMany) return false;
    for (const auto& monster : enemyList) {
        if (!monster) continue;
        const bool wasLiving = std::find(livingBefore.begin(), livingBefore.end(), monster) != livingBefore.end();
        if (EnemyBW* view = EnemyView(*monster)) view->NewUpdateHealth();
        // If healths go from 0, 12 and 5 to 0, 4 and -3, only the third monster is handled: the
        // first was down before and the second still stands.
        if (wasLiving && monster->health <= 0) MonsterDown(*monster);
    }
    return true;
}

// Has to run once per fallen monster, because each call starts a death animation and adds 1 to the
// badge.
void BattleWindow::MonsterDown(const Actor& monster) {
    if (EnemyBW* view = EnemyView(monster)) StartRoutine(view->DeathAnimation(this));
    if (sl) sl->BadgeAddToGoal(0, 1);
    RemoveDeadFromQueue();
}

// Works as a switch on selectUnitOn. The first press opens sub-panel 2; a press while that flag is
// set, also by aiming or by the skill sub-panel, cancels and returns to the command panel.
void BattleWindow::OnBattleQueuePressed() {
    if (!selectUnitOn) {
        ShowSubPanel(actionSubGroups, 2, true);
        selectUnitOn = true;
        return;
    }
    TurnOffAttackChoiceImages();
    ShowSubPanel(actionSubGroups, 0, true);
    ShowSubPanel(actionSubGroups, 1, false);
    ShowSubPanel(actionSubGroups, 2, false);
    TurnOnActionsGroup();
    selectUnitOn = false;
    if (isGestureReady && bb) {
        // Takes back the zoom of SetUpGesture, from scale 1.35 and offset -36.4 to 1 and 0.
        StartRoutine(Helpers::ShrinkObject(&bb->object(), Vec3{1.f, 1.f, 1.f}, zoomSpeed));
        StartRoutine(Helpers::MoveObjectLocalCo(&bb->object(), Vec3{0.f, 0.f, 0.f}, zoomSpeed));
    }
}

void BattleWindow::OnLeftButtonPressed() {
    // Set although no target is being chosen, so that the next press in OnBattleQueuePressed leads
    // back to the commands.
    selectUnitOn = true;
    ShowSubPanel(actionSubGroups, 0, false);
    ShowSubPanel(actionSubGroups, 1, true);
    if (passiveActive && sl)
        passiveActive->SetShown(sl->GetLastLeaderPassive(SaveLoad::currGameMode == GameMode::Story, 2));
}

void BattleWindow::ShowSettingsDuringLine(int line) { StartRoutine(ShowSettingsDuringLineCo(line)); }

Routine BattleWindow::ShowSettingsDuringLineCo(int line) {
    DisplayWindow* talk = sl ? sl->displayWindow.get() : nullptr;
    SceneObject* settings = actionSubGroups.size() > 2 ? actionSubGroups[2].get() : nullptr;
    if (!talk || !settings || !actionsGroup) co_return;
    const auto talking = [talk] { return talk->object().shownSelf(); };
    // The test is "at least" so that a dialogue jumping past the line ends the wait too: waiting
    // for 4 and going from 3 to 5 stops here, and the next check then leaves without showing
    // anything.
    co_await Wait::Until([&] { return !talking() || talk->GetArrayPos() >= line; });
    if (!talking() || talk->GetArrayPos() != line) co_return;
    // Remembered so that the end of the line can put the panel back as it was.
    const bool commandsShown = actionsGroup->shownSelf();
    settings->SetShown(true);
    actionsGroup->SetShown(true);
    talk->KeepClearOf(*actionsGroup);
    co_await Wait::Until([&] { return !talking() || talk->GetArrayPos() != line; });
    // A hero's turn that began meanwhile keeps its commands; nothing was tapped on them under the dialogue.
    settings->SetShown(false);
    actionsGroup->SetShown(commandsShown || isHeroTurn);
}

void BattleWindow::SetUpGesture() {
    isGestureReady = true;
    if (!bb) return;
    StartRoutine(Helpers::GrowObject(&bb->object(), Vec3{1.35f, 1.35f, 1.f}, zoomSpeed));
    StartRoutine(Helpers::MoveObjectLocalCo(&bb->object(), Vec3{0.f, -36.4f, 0.f}, zoomSpeed));
}

// The sound follows the attacker: currPlayer for a hero, currMonster for a monster. Nothing plays
// while that actor or the helper is missing.
void BattleWindow::PlayAttackSound(bool isPlayer) {
    Helpers* helper = Helpers::staticHelper.get();
    const std::shared_ptr<Actor>& actor = isPlayer ? currPlayer : currMonster;
    if (!helper || !actor) return;
    Helpers::PlaySound(helper->battleSounds, Helpers::AttackSoundEntry(*actor, isPlayer));
}

void BattleWindow::PlayMagicSound(const Ability& abi) {
    // A negative sound type means a silent ability.
    if (Helpers* helper = Helpers::staticHelper.get(); helper && abi.soundType >= 0)
        Helpers::PlaySound(helper->magicSounds, abi.soundType);
}

void BattleWindow::PlayOtherSound(int type) {
    if (Helpers* helper = Helpers::staticHelper.get(); helper && type >= 0) Helpers::PlaySound(helper->sounds, type);
}
