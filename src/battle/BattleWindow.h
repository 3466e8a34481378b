#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleAbilities.h"
#include "battle/BattleBackGrounds.h"
#include "battle/BattleQueue.h"
#include "battle/DamageText.h"
#include "battle/EnemyBW.h"
#include "battle/PlayerBW.h"
#include "battle/SkillButton.h"
#include "core/GenericWindow.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec.h"

class Ability;
class Actor;
class CampBattleOverMenu;
class GenericBattleAction;

// The turn-based battle, laid over the map that opened it: up to three heroes against up to three monsters. A turn
// gauge fills by agility and queues the fighters; the turn loop takes the queue's head, a hero by its commands and a
// monster by its ability or attack, until one side is down. The outcome goes back through battleOverCallback.
class BattleWindow : public GenericWindow {
public:
    using ActorList = std::vector<std::shared_ptr<Actor>>;
    // The result callback: handlers of (playerWin, didLevel, ran), called in the order they were added.
    class BattleOver {
    public:
        using Handler = std::function<void(bool playerWin, bool didLevel, bool ran)>;
        // Adds a handler; the number it answers removes it again.
        int Add(Handler handler);
        void Remove(int id);
        bool HasHandlers() const { return !handlers.empty(); }
        // Calls every handler in the order added (a handler may remove itself meanwhile).
        void Invoke(bool playerWin, bool didLevel, bool ran) const;

    private:
        std::vector<std::pair<int, Handler>> handlers;
        int nextId = 1;
    };

    Ref<SaveLoad> sl;
    Ref<BattleAbilities> ba;
    Ref<BattleBackGrounds> bb;
    Ref<SceneObject> actionsGroup;
    std::vector<Ref<SceneObject>> actionButtons;  // entries 1 and 2 hold the two skill buttons
    float runOdds = 0.3f;
    std::vector<Ref<Image>> weaponImages;  // per hero slot: the weapon that stands for the hero
    std::vector<Ref<Image>> legendImages;  // per hero slot: the glow of a fully evolved weapon
    BattleOver battleOverCallback;
    std::vector<Ref<Image>> enemyImage;  // per monster slot
    Ref<ShakeManager> shakeManager;
    Random rand;  // the ambush roll
    Ref<SceneObject> skillContainer;  // parent of the attack effects
    // The attack effects of fighters whose records name none: a slash on the target, an arrow, a spell.
    Ref<SceneObject> meleeEffect, missileEffect, spellEffect;
    std::vector<Ref<SceneObject>> uniquesActiveObjs;
    ActorList battleQueue;  // the head acts next; a fighter may stand in it several times
    ActorList heroList;
    ActorList enemyList;
    Ref<BattleQueue> queueMenu;
    std::vector<Ref<EnemyBW>> enemyScripts;
    std::vector<Ref<PlayerBW>> playerScripts;
    std::shared_ptr<Actor> currPlayer;   // the hero acting, or the hero a monster attacks
    std::shared_ptr<Actor> currMonster;  // the monster acting, or the monster a hero targets
    bool settingUpLevel = true;
    bool battleOver = false;
    bool didWinBattle = false;
    bool battleInProgress = false;
    bool isHeroTurn = false;
    Ref<SceneObject> battleOverMenu;
    Ref<CampBattleOverMenu> bom;  // the result screen's pay-out, on battleOverMenu
    Ref<SceneObject> nextTurnAnim;
    Ref<SceneObject> nextAttackAnim;
    std::vector<Vec3> nextTurnPos;  // per hero slot
    std::vector<Ref<SceneObject>> attackChoices;  // target markers: 0 to 2 hero slots, 3 to 5 monster slots
    std::vector<Ref<Button>> selectUnitButtons;
    std::vector<Ref<SceneObject>> actionSubGroups;  // 0 main commands, 1 skills, 2 the run command
    std::vector<Ref<SkillButton>> skillButtons;
    Ref<SceneObject> leftButton;
    Ref<Image> attackButtonImage;
    std::vector<std::string> attackTypes;  // pictures: 0 physical, 1 magical attack
    std::vector<Ref<SceneObject>> statBars;
    std::vector<Ref<SceneObject>> healthBars, magicBars;
    std::vector<Ref<DamageText>> heroDmgTexts, enemyDmgTexts;
    int tempAction = 0;
    int tempUnitSelected = 0;
    bool selectUnitOn = false;
    int lastDamage = 0;
    Ref<SceneObject> reviveScreen;
    Ref<Image> reviveImage;
    Ref<Text> reviveText;
    Ref<SceneObject> reviveAnim;
    bool diedOnce = false;
    bool isGestureReady = false;
    Ref<SceneObject> passiveActive;  // the mark of the leader's passive on the skills panel

    // --- Window ---

    // Shows the window without the command panel.
    void Open() override;
    // Keeps the window's shake manager, then starts hidden like every window.
    void OnCreate() override;
    // A shown window is setting up a battle that is not over.
    void OnShow() override;

    // --- The flow ---

    // Starts a battle of the party against the monsters on a ground type with scenery types; a preDetermined
    // (scripted) battle has no ambush. The caller has opened the window and added its result handler.
    void StartBattle(ActorList target1, ActorList target2, int landType, std::vector<int> decoTypes,
                     bool preDetermined);
    // Puts the fighters in their slots, empties the queue and releases the gauge.
    void SetUpLevel();
    // The heroes' health and magic bars and their effect icons.
    void UpdatePlayerStatBars();
    // The turn gauge: ticks every living fighter by its agility until the queue holds six entries, then starts
    // the turn loop when none runs.
    Routine RunActorQueue();
    // One turn of the queue's head.
    Routine NextAction();
    // Shows the over-time effects of a fighter that act every turn, half a second each.
    Routine ShowRecurAbilitiesActive(std::shared_ptr<Actor> currActor);
    // The end test: ends the battle when every hero, or else every monster, is down.
    void CheckIfAllAlive();
    // Whether every hero is down (also for an empty party).
    bool CheckIfAllHeroesDead() const;
    // A hero at a list position who has just fallen fades out and leaves the queue; monsters are their callers'.
    void CheckIfCurrentDied(bool isPlayerHit, int currIndex);
    // Counts the daily quest and takes every fallen fighter out of the queue.
    void RemoveDeadFromQueue();
    // The end: stops the gauges and any waiting turn, then the result screen, the final defeat or the revive offer.
    Routine OnBattleOver(bool playerWins);
    // Shows the result screen after a short pause.
    Routine PopulateBattleOverScreen(ActorList heroList, ActorList enemyList, bool _winLose);
    // Ends the battle: stops every routine and hands the outcome to the callback.
    void CloseBattleOverScreen(bool didLevelUp);
    // The escape attempt.
    Routine OnRun();
    // Opens the message window over the battle with a text.
    void DisplayMessage(const std::string& text);
    // Fills the revive offer with its price: a revive item, or else a gem.
    void RefreshReviveMenu();
    // Pays the revive and brings every hero back with a quarter of its health.
    void OnReviveButton();
    // The decline control of the revive offer: the battle is lost.
    void OnDeclineRevive();
    // Fades a hero's weapon picture out (kept for scenes that use it).
    Routine OnPlayerDeath(int battleId);

    // --- Damage numbers ---

    // Pops up a hit, a critical or "MISS" over a fighter.
    void SummonDamageText(const Actor& target, int damageAmount, bool phyOrMag, bool didMiss, bool isCritical);
    // Stops and hides every slot's text.
    void StopAllDamageTexts();

    // --- Queries ---

    ActorList GetAllHeroActors() const;
    ActorList GetAllEnemyActors() const;
    std::shared_ptr<Actor> GetCurrentSelectedHeroActor() const;
    std::shared_ptr<Actor> GetCurrentSelectedEnemyActor() const { return currMonster; }
    // Picks a living hero at random as currPlayer (unchanged when none lives).
    void GetCurrentPlayer();
    // Picks a living monster at random as currMonster (unchanged when none lives).
    void GetCurrentEnemy();

    // --- Attacks and monster turns ---

    // Applies an attack of target1 on target2 and resolves it; starts the next turn.
    void OnAction(std::shared_ptr<GenericBattleAction> action, std::shared_ptr<Actor> target1,
                  std::shared_ptr<Actor> target2);
    // The acting hero's basic attack on the chosen monster.
    void OnBasicAttackAction();
    // The hero's attack effect on screen by its attack type.
    void BasicAttack();
    // A wobble of the acting hero's weapon.
    void SwingWeapon();
    // A monster's first ability, when it is a unique or a ready stat change; true when it was used.
    bool OnMonsterAbility();
    // The acting monster attacks a living hero.
    void OnMonsterAction();

    // --- Hero commands ---

    // Opens the acting hero's command panel.
    void TurnOnActionsGroup();
    // Hides every target marker and makes its button not interactable.
    void TurnOffAttackChoiceImages();
    // Offers the living (or, with allowDeath, the fallen) fighters of a side as targets.
    void SetAttackChoiceImages(bool heroOrEnemy, bool allowDeath);
    // A command button: 0 attack, 1 and 2 the skills, 3 run.
    void OnPlayerButtonChoice(int buttonID);
    // A monster slot chosen as target.
    void OnActionChoiceSelectedEnemy(int selectedUnit);
    // A hero slot chosen as target.
    void OnActionChoiceSelectedHero(int selectedUnit);
    // Carries out the hero's command and passes the turn on.
    void OnPlayerAction(int id);
    // The queue strip as a button: cancels a target choice, or offers the run command.
    void OnBattleQueuePressed();
    // The skills panel (the leader's passive marked when the party has it).
    void OnLeftButtonPressed();
    // While the dialogue shows line `line` of its conversation, the settings list (with Run) shows on its side,
    // clear of the dialogue: for the battle lesson's line that speaks of it.
    void ShowSettingsDuringLine(int line);
    // Zooms the backdrop in.
    void SetUpGesture();
    // The sound of a skill.
    void PlayMagicSound(const Ability& abi);
    // The sound of an attack of the acting hero (true) or monster (false).
    void PlayAttackSound(bool isPlayer);
    // A battle sound of the shared list: 4 victory, 5 final defeat, 0 to 3 the fallen fighter's voice.
    void PlayOtherSound(int type);

    // Game seconds the turn routine waits before each turn.
    static constexpr float turnWait = 1.f;
    // Speed of the backdrop's zoom and its way back.
    static constexpr float zoomSpeed = 0.07f;

private:
    Routine ShowSettingsDuringLineCo(int line);
    // Starts a gauge routine, or the turn routine, owned by kind so that the end can stop them.
    void StartGauge();
    void StartTurn();
    // The hero and monster slots of one slot number at set-up.
    void SetUpHeroSlot(size_t k);
    void SetUpMonsterSlot(size_t k);
    // An attack effect copied below skillContainer at a position, or null without a template.
    SceneObject* MakeEffect(const Ref<SceneObject>& own, const Ref<SceneObject>& fallback, Vec3 at);
    // A missile flies to its target and vanishes there; a slash shows its frames and vanishes.
    Routine FlyToTarget(Ref<SceneObject> missile, Ref<SceneObject> target, float speed);
    Routine PlaySlash(Ref<SceneObject> slash);
    // Removes the queue's head, when there is one, and refreshes the strip.
    void PopQueueHead();
    void RefreshQueue();
    // The monster view of a fighter's slot (null for an empty or missing slot).
    EnemyBW* EnemyView(const Actor& monster) const;
    PlayerBW* PlayerView(const Actor& hero) const;
    // A skill of the hero (0 or 1) when it has it and its skill-tree node is taken.
    static const Ability* OfferedSkill(const Actor& hero, size_t i);
    // Checks the mana and cooldown of a chosen skill; true when it was accepted and targets are offered.
    bool ChooseSkill(const Actor& hero, size_t i);
    // The ability a skill command (1, 2, 4 to 7) uses.
    std::shared_ptr<Ability> CommandSkill(int id) const;
    // Uses a skill; true when it resolved the fallen monsters itself.
    bool UseSkill(int id, const std::shared_ptr<Ability>& a);
    // A monster that a hero's command brought down fades out, counts and leaves the queue.
    void MonsterDown(const Actor& monster);

    std::vector<RoutineHandle> gaugeRoutines;
    RoutineHandle turnRoutine;
};
