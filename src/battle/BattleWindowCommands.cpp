// The battle window's hero commands: the command panel, the choice of targets, the attack and the run, and the
// battle's sounds.
#include "battle/BattleQueue.h"
#include "battle/BattleWindow.h"
#include "battle/EnemyBW.h"
#include "battle/SkillButton.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"

namespace {
constexpr size_t heroSlots = 3;

void ShowSubPanel(const std::vector<Ref<SceneObject>>& panels, size_t k, bool shown) {
    if (k < panels.size() && panels[k]) panels[k]->SetShown(shown);
}

// Plays an entry of a sound list when the player has sound on.
void PlayFrom(const std::vector<std::string>& sounds, size_t entry) {
    if (!PreferenceStore::HasShared() || PreferenceStore::Shared().GetInt("Sound") != 1) return;
    if (entry < sounds.size()) Audio::PlayEffect(sounds[entry]);
}
}  // namespace

void BattleWindow::TurnOnActionsGroup() {
    if (!currPlayer) return;
    if (attackButtonImage && attackTypes.size() > 1)
        attackButtonImage->sprite = SpriteOf(attackTypes[currPlayer->physOrMag ? 0 : 1]);
    ShowSubPanel(actionSubGroups, 0, true);
    // The skills come with their own commands; until then the skill buttons stay hidden.
    for (size_t i = 1; i < 3 && i < actionButtons.size(); ++i) {
        if (actionButtons[i]) actionButtons[i]->SetShown(false);
    }
    if (leftButton) leftButton->SetShown(false);
    if (actionsGroup) actionsGroup->SetShown(true);
}

void BattleWindow::TurnOffAttackChoiceImages() {
    for (size_t k = 0; k < attackChoices.size(); ++k) {
        if (attackChoices[k]) attackChoices[k]->SetShown(false);
        if (k < selectUnitButtons.size() && selectUnitButtons[k]) selectUnitButtons[k]->interactable = false;
    }
}

void BattleWindow::SetAttackChoiceImages(bool heroOrEnemy, bool allowDeath) {
    for (const auto& button : selectUnitButtons) {
        if (button) button->interactable = false;
    }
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

void BattleWindow::OnPlayerButtonChoice(int buttonID) {
    tempAction = buttonID;
    if (buttonID == 3) {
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

void BattleWindow::OnActionChoiceSelectedEnemy(int selectedUnit) {
    if (!isHeroTurn || selectedUnit < 0 || selectedUnit >= static_cast<int>(enemyList.size())) return;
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

void BattleWindow::OnPlayerAction(int id) {
    // Only the hero whose turn it is commands: its entry heads the queue.
    if (!currPlayer || !isHeroTurn) return;
    isHeroTurn = false;
    selectUnitOn = false;
    if (nextTurnAnim) nextTurnAnim->SetShown(false);
    if (nextAttackAnim) nextAttackAnim->SetShown(false);
    PopQueueHead();
    for (const auto& button : skillButtons) {
        if (button) button->object().SetShown(false);
    }
    currPlayer->moveGauge.x = 0.f;
    if (id == 0) {
        PlayAttackSound(true);
        OnBasicAttackAction();
    } else if (id == 3) {
        StartRoutine(OnRun());
    }
    if (currMonster && currMonster->health <= 0) MonsterDown(*currMonster);
    CheckIfAllAlive();
    UpdatePlayerStatBars();
    StartGauge();
}

void BattleWindow::MonsterDown(const Actor& monster) {
    if (EnemyBW* view = EnemyView(monster)) StartRoutine(view->DeathAnimation(this));
    if (sl) sl->BadgeAddToGoal(0, 1);
    RemoveDeadFromQueue();
}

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
}

void BattleWindow::PlayAttackSound(bool isPlayer) {
    Helpers* helper = Helpers::staticHelper.get();
    const std::shared_ptr<Actor>& actor = isPlayer ? currPlayer : currMonster;
    if (!helper || !actor) return;
    size_t entry = 2;
    switch (actor->classType) {
        case Actor::ClassType::Melee:
        case Actor::ClassType::Mixed: entry = 0; break;
        case Actor::ClassType::Ranged: entry = isPlayer && actor->id == 11 ? 3 : 1; break;
        default: break;
    }
    PlayFrom(helper->battleSounds, entry);
}

void BattleWindow::PlayOtherSound(int type) {
    if (Helpers* helper = Helpers::staticHelper.get(); helper && type >= 0) PlayFrom(helper->sounds, static_cast<size_t>(type));
}
