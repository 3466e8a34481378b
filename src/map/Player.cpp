/*
 * Drives the hero figure on the maps and passes contacts on to the tower side in a defence match.
 * Keys and pending flags become one walker step per frame, and the walker calls back when a step
 * begins and ends, which sets the animation. Touching something on a map releases the held
 * buttons, acts on the object's tag and then queues a step in the opposite direction. That step
 * back goes through the same flags as the buttons and swipes, so it needs the frame update to
 * carry it out.
 */
#include "map/Player.h"

#include "castle/CastleWindow.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "map/MapEnemy.h"
#include "map/MapItem.h"
#include "map/MapItemMenu.h"
#include "map/MapMovementController.h"
#include "map/MoveInput.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace {

bool OnAMap() { return SaveLoad::currGameMode == GameMode::Dungeon || SaveLoad::currGameMode == GameMode::Story; }

// The player's "Graphics" setting 1 turns the figures' animations off.
bool AnimationsOff() {
    return PreferenceStore::HasShared() && PreferenceStore::Shared().GetInt("Graphics") == 1;
}

void Hide(const Ref<SceneObject>& object) {
    if (SceneObject* o = object.get()) o->SetShown(false);
}

// Every move input of the scene (the story map's and the dungeon's), shown or not.
const std::vector<MoveInput*>& MoveInputs() { return MoveInput::InScene(); }

}  // namespace

// The walker is looked up before the callbacks are added, and a figure without one gets none. The
// game mode is read once here to choose the set-up.
void Player::OnStart() {
    moveController = GetComponent<MapMovementController>();
    if (MapMovementController* walker = moveController.get()) {
        walker->moveActionCallBack.Add(this, &Player::OnMove);
        walker->tileActionCallBack.Add(this, &Player::OnTile);
    }
    animator = GetComponent<Animator>();
    for (const Ref<SceneObject>* effect : {&dizzyAnim, &poisonAnim, &takeDmgAnim, &magicReadyAnim}) Hide(*effect);
    poisonTime = 0;
    if (OnAMap()) SetUpForMap();
    else if (SaveLoad::currGameMode == GameMode::Defence) SetUpForDefence();
}

void Player::SetUpForMap() {
    // Each link is tested in turn, since a missing helper, save or castle window leaves the map
    // reference unset; the contact handlers then skip what needs it.
    if (Helpers* helper = Helpers::staticHelper.get(); helper && helper->sl && helper->sl->cw) {
        CastleWindow& castle = *helper->sl->cw;
        if (SaveLoad::currGameMode == GameMode::Story) sm = castle.storyMap;
        else rmt = castle.rmt;
    }
    if (Animator* anim = animator.get()) {
        // Speed 0 freezes the figure on its current frame.
        if (AnimationsOff()) anim->speed = 0.f;
        else anim->SetTrigger("Idle");
    }
    Hide(weaponObj);
    // The bar sits inside a holder, so hiding the parent takes the whole group away.
    if (SceneObject* bar = defHealthBar.get(); bar && bar->parent()) bar->parent()->SetShown(false);
    if (Animator* anim = animator.get()) anim->SetTrigger("Walk");
}

void Player::SetUpForDefence() {
    if (Animator* anim = animator.get()) anim->SetTrigger("Idle");
    if (SceneObject* weapon = weaponObj.get()) weapon->SetShown(true);
    if (SceneObject* bar = defHealthBar.get()) {
        if (bar->parent()) bar->parent()->SetShown(true);
        if (auto* renderer = bar->GetComponent<SpriteRenderer>()) renderer->color = {0.f, 1.f, 0.f, 1.f};
    }
    if (Animator* anim = animator.get()) anim->speed = 1.f;
}

void Player::OnFrame() {
    if (!OnAMap()) return;
    Vec2 direction;
    // The order of the tests is a priority: up, down, left, right. Only the flag of the chosen
    // branch is cleared, so with up and left both pending, up is taken now and left stays for a
    // later frame.
    if (Input::GetKeyDown(Key::Up) || up) {
        up = false;
        lastDir = 0;
        direction = {0.f, -1.49f};
    } else if (Input::GetKeyDown(Key::Down) || down) {
        down = false;
        lastDir = 1;
        direction = {0.f, 1.49f};
    } else if (Input::GetKeyDown(Key::Left) || left) {
        left = false;
        lastDir = 2;
        direction = {-1.49f, 0.f};
    } else if (Input::GetKeyDown(Key::Right) || right) {
        right = false;
        lastDir = 3;
        direction = {1.49f, 0.f};
    } else {
        return;
    }
    // The flag is already cleared by now, so without a walker the step is dropped and not kept.
    if (MapMovementController* walker = moveController.get()) walker->MoveInDirection(direction);
}

void Player::OnMove() {
    Animator* anim = animator.get();
    if (!anim) return;
    if (!AnimationsOff()) anim->SetTrigger("Walk");
    // Undoes the 0 that OnTile sets while animations are off; otherwise the figure would stay
    // frozen through its next step.
    anim->speed = 1.f;
}

void Player::OnTile(int /*type*/) {
    Animator* anim = animator.get();
    if (!anim) return;
    if (AnimationsOff()) {
        anim->speed = 0.f;  // the figure stands still between steps
        return;
    }
    // In the dungeon the figure keeps walking between steps.
    if (SaveLoad::currGameMode == GameMode::Dungeon || HeldByMoveButton()) return;
    anim->speed = 1.f;
    anim->SetTrigger("Idle");
}

bool Player::HeldByMoveButton() const {
    // The inputs of both maps are looked through, so the figure is compared too: a button held for
    // another figure does not count.
    for (MoveInput* input : MoveInputs())
        if (input->isHeldDown && input->currPlayer.get() == this) return true;
    return false;
}

int Player::GetCurrTile() const {
    const MapMovementController* walker = moveController.get();
    // Without a walker the answer is 0, which callers cannot tell from standing on tile 0.
    return walker ? walker->currentTile : 0;
}

void Player::OnContactEnter(SceneObject& other) {
    if (SaveLoad::currGameMode == GameMode::Defence) {
        OnDefContactEnter(other);
        return;
    }
    // The figure stops walking on.
    for (MoveInput* input : MoveInputs()) input->isHeldDown = false;
    if (!OnAMap()) return;
    if (SaveLoad::currGameMode == GameMode::Story) TouchOnStoryMap(other);
    else TouchInDungeon(other);
    // A contact handler may have taken the figure down (a story-map reset): nothing more runs on it then.
    if (IsActive()) StartRoutine(WaitForPlayerToMove());
}

void Player::TouchOnStoryMap(SceneObject& other) {
    StoryMap* map = sm.get();
    if (!map) return;
    if (other.tag == "Enemy") {
        if (MapEnemy* monster = other.GetComponent<MapEnemy>()) {
            // The monster's own flag chooses which clones of its actors are fought: the levelled
            // ones or the default ones. The monster is passed along with them, and its object is
            // hidden once the battle call returns.
            map->StartPreDeterminedBattle(monster->useLevelAlgo ? monster->GetPreLeveledActorClones()
                                                                : monster->GetDefaultActorClones(),
                                          2, monster);
            other.SetShown(false);
        }
    } else if (other.tag == "NPC") {
        if (MapEnemy* townsperson = other.GetComponent<MapEnemy>()) townsperson->NPCChoices(*map);
    } else if (other.tag == "MapItem") {
        TouchMapItem(other, map->mapItemMenu.get());
    }
}

void Player::TouchInDungeon(SceneObject& other) {
    if (other.tag == "NPC") {
        if (RandomMapTest* dungeon = rmt.get()) dungeon->OnWispFound();
        other.SetShown(false);
    } else if (other.tag == "MapItem") {
        const Helpers* helper = Helpers::staticHelper.get();
        // The dungeon borrows the story map's item menu, reached through the save. If a link is
        // missing the menu is null, and items that need it do nothing.
        StoryMap* story = helper && helper->sl ? helper->sl->sm.get() : nullptr;
        TouchMapItem(other, story ? story->mapItemMenu.get() : nullptr);
    }
}

void Player::TouchMapItem(SceneObject& other, MapItemMenu* menu) {
    MapItem* item = other.GetComponent<MapItem>();
    const Helpers* helper = Helpers::staticHelper.get();
    if (!item || !helper || !helper->sl) return;
    // Type 1 is picked up at once, type 0 opens the menu if there is one, and other types are
    // ignored.
    if (item->mapItemType == 1) item->PickUp(*helper->sl);
    else if (item->mapItemType == 0 && menu) menu->OpenMapItemMenu(other);
}

void Player::OnContactExit(SceneObject& other) {
    if (SaveLoad::currGameMode == GameMode::Defence) OnDefContactExit(other);
}

// Waits out the step under way, then sets the flag opposite to lastDir. After a step left, lastDir
// is 2, so right is set; the next frame update moves the figure by +1.49 in x and makes lastDir 3.
// This numbering differs from the one MoveInput uses, where 0 is left.
Routine Player::WaitForPlayerToMove() {
    while (moveController && moveController->moving) co_await Wait::NextFrame();
    switch (lastDir) {
        case 0: down = true; break;
        case 1: up = true; break;
        case 2: right = true; break;
        default: left = true; break;
    }
}

void Player::OnDestroy() {
    // The callbacks hold this figure's address, so they must be taken off before it goes, or a
    // walker that is still alive would call into a destroyed object.
    if (MapMovementController* walker = moveController.get()) {
        walker->moveActionCallBack.Remove(this, &Player::OnMove);
        walker->tileActionCallBack.Remove(this, &Player::OnTile);
    }
}
