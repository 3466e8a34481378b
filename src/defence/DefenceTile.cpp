/*
 * Runs one hero slot of the defence map: a tap opens a menu, and a drag aims and casts the hero's
 * selected skill. OnBeginDrag checks that the hero may cast and sets up the map's aim box, OnDrag
 * turns or moves it, and OnEndDrag casts through InitSkillType unless the finger is in the cancel
 * zone. The skill's def_SkillType decides the path: 0 is a shot, 1 an area ahead of the hero, 2 an
 * area at the finger, 3 the whole map. The aim box and its frame belong to the map, so each aim
 * resets them at its start.
 */
#include "defence/DefenceTile.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleAbilities.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/PlayAnim_SpriteRend.h"
#include "core/RecordAssets.h"
#include "defence/Aoe_DefSkill.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "defence/Shoot_DefSkill.h"
#include "defence/SkillCircle.h"
#include "defence/SkillCollide.h"
#include "map/Player.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Device.h"
#include "platform/Image.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace {
constexpr float degreesPerRadian = 57.29578f;
constexpr float shotMarkAbove = 20.f;  // the shot's mark sits this far above the finger
constexpr float shotRayLength = 100.f;
// Red while letting go would cast, yellow once the finger is far enough up to cancel.
const Color stopperIdle{1.f, 0.f, 0.f, 1.f}, stopperArmed{1.f, 0.92f, 0.016f, 1.f};

void SetArea(SceneObject& figure, float side) {
    if (auto* area = figure.GetComponent<BoxCollider2D>()) area->size = {side, side};
}

// A skill's effect pictures, once per cast.
std::vector<Sprite> FramesOf(const Ability& skill) {
    std::vector<Sprite> frames;
    for (const Picture& picture : skill.aSprite) frames.push_back(SpriteOf(picture));
    return frames;
}

// Starts an effect's frame animation from its first picture (a skill without pictures shows none).
void PlayFrames(SceneObject& effect, const std::vector<Sprite>& frames) {
    auto* anim = effect.GetComponent<PlayAnim_SpriteRend>();
    if (!anim || frames.empty()) return;
    effect.SetShown(false);
    anim->Initialize(frames);
    anim->SetEnabled(true);
}

// A cast area reaches exactly as far as its aim showed, so the marked bodies are the ones it meets.
void FitToAim(SceneObject& area, const CircleCollider2D* aim) {
    auto* circle = area.GetComponent<CircleCollider2D>();
    const Vec3 scale = area.lossyScale();
    // The collider's radius is local, so the aim's world radius is divided by the larger scale: 12
    // at scale 1.5 gives 8. A zero scale leaves the radius as it is.
    const float grow = std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (circle && aim && grow > 0.f) circle->radius = aim->WorldRadius() / grow;
}

// The effect once and, for an over-time skill, a copy that keeps working for the amount it had.
void AlterWithRecurring(BattleAbilities& ba, Actor& target, Actor& caster, const std::shared_ptr<Ability>& skill) {
    const float amount = ba.DetermineAlterAmount(target, &caster, skill);
    if (!skill->isRecurring) return;
    // The amount goes on a clone, so the hero's own ability, used again by later casts, keeps its
    // recurAmount.
    std::shared_ptr<Ability> recurring = skill->CloneAbility();
    recurring->recurAmount = amount;
    target.AddRecurringAbility(std::move(recurring));
}
}  // namespace

DefenceTile::DefenceTile() = default;
DefenceTile::DefenceTile(const DefenceTile& other) = default;
DefenceTile::~DefenceTile() = default;

void DefenceTile::SetUpTile(DefenceMap* map, int tile) {
    dm = map;
    tileID = tile;
    tileOccupied = false;
    skillStopOn = false;
    const float height = static_cast<float>(Device::screenHeight());
    // Despite its name this is a height in screen units, 88% of the screen: a height of 1000 puts
    // the cancel limit at 880.
    skillStopPercent = height + height * -0.12f;
}

// Needs SetUpTile to have run, as it reads the map at once. Each branch closes the other menu
// before opening its own.
void DefenceTile::TileClicked() {
    DefenceMap& map = *dm;
    if (map.matchIsOver) return;
    if (!tileOccupied) {
        map.CloseUpgradeHeroMenu();
        map.currSelectedTile = tileID;
        map.OpenHeroChoiceMenu();
    } else if (tileActor && tileActor->defPlayerObject) {
        map.CloseHeroChoiceMenu();
        map.OpenUpgradeMenu(tileActor->id, tileID);
    }
}

// Gives null for a slot without an actor, an actor without a figure and a figure already
// destroyed, so callers need one test for all three.
Player* DefenceTile::Figure() const {
    SceneObject* figure = tileActor ? tileActor->defPlayerObject.get() : nullptr;
    return figure && !figure->IsDestroyed() ? figure->GetComponent<Player>() : nullptr;
}

// The result is an index into the actor's abilities: 0 for the main skill, 1 for the second.
// Without a figure it falls back to 0.
int DefenceTile::GetSkillNum() const {
    const Player* figure = Figure();
    return !figure || figure->isMainSkillSelected ? 0 : 1;
}

// Looked up afresh at each step of an aim, so a skill switched halfway is the one that gets cast.
// Null when the hero has no ability at that index.
std::shared_ptr<Ability> DefenceTile::SelectedSkill() const {
    const size_t index = static_cast<size_t>(GetSkillNum());
    return tileActor && index < tileActor->abilities.size() ? tileActor->abilities[index] : nullptr;
}

void DefenceTile::OnBeginDrag(const PointerEvent&) {
    if (isCasting || !tileOccupied || !tileActor || !dm || dm->matchIsOver) return;
    // The points are checked when the aim starts, and a hero at 0 health cannot start one.
    if (tileActor->def_skillPoints < dm->skillPointsNeeded || tileActor->def_health <= 0) return;
    const std::shared_ptr<Ability> skill = SelectedSkill();
    // A hero whose figure has not appeared yet has nothing to aim from.
    if (!skill || !Figure()) return;
    // Growth left over from an earlier aim would go on scaling the box next to the new routine.
    StopGrowth();
    isCasting = true;
    DefenceMap& map = *dm;
    map.currSelectedTile = tileID;
    // Cleared before ShowAimFrame, which colours the cancel bar by this flag.
    skillStopOn = false;
    if (SceneObject* box = map.skillBox.get()) {
        box->SetShown(true);
        // The last aim may have left the box moved, turned or grown, perhaps at another tile, so
        // position, rotation and scale are all set anew.
        box->SetPosition(map.GetTileLocation(tileID));
        box->SetLocalRotation(0.f);
        box->SetLocalScale({1.f, 1.f, 1.f});
        if (SkillCircle* circle = box->GetComponent<SkillCircle>()) circle->InitSkillCircle(skill, this);
    }
    ShowAimFrame(true);
    SetSkillChangeImages(Figure()->isMainSkillSelected);
    SetAllHeroCollForSkill();
    if (skill->def_SkillType == 3) allSkillExpandCo = StartRoutine(AllSkillExpandCircle());
}

void DefenceTile::CheckSkillStopper(Vec3 screenPos) {
    const bool inZone = screenPos.y > skillStopPercent;
    // Nothing happens until the finger crosses the limit, so the bar is recoloured once per
    // crossing and not on each drag event.
    if (inZone == skillStopOn) return;
    skillStopOn = inZone;
    TintStopper();
}

void DefenceTile::OnDrag(const PointerEvent& e) {
    if (!tileOccupied || !isCasting || !dm) return;
    DefenceMap& map = *dm;
    const Vec3 finger{e.position.x, e.position.y, 1.f};
    CheckSkillStopper(finger);
    const Vec3 tileScreen = map.mainCam ? map.mainCam->WorldToScreenPoint(map.GetTileLocation(tileID))
                                        : map.GetTileLocation(tileID);
    lastFingerPos = map.mainCam ? map.mainCam->ScreenToWorldPoint(finger) : finger;
    // Tile and finger are compared in screen units, so this vector is as long as the drag and not
    // normalised.
    skillDir = {finger.x - tileScreen.x, finger.y - tileScreen.y, 0.f - tileScreen.z};
    const std::shared_ptr<Ability> skill = SelectedSkill();
    SceneObject* box = map.skillBox.get();
    if (!skill || !box) return;
    // Rotation 0 points up while atan2 gives 90 for up, hence the 270: a drag straight up gives
    // 360, a full turn, and one to the right gives 270, a quarter turn clockwise.
    const float angle = std::atan2(skillDir.y, skillDir.x) * degreesPerRadian + 270.f;
    // Kinds 0 and 1 turn around the tile and kind 2 follows the finger; kind 3 stays on the tile
    // and grows by its own routine.
    if (skill->def_SkillType == 0 || skill->def_SkillType == 1) box->SetLocalRotation(angle);
    else if (skill->def_SkillType == 2) box->SetPosition({lastFingerPos.x, lastFingerPos.y, 1.f});
    if (skill->def_SkillType != 0) return;
    if (const SkillCircle* circle = box->GetComponent<SkillCircle>(); circle && circle->shootSprite) {
        circle->shootSprite->SetRotation(angle);
        circle->shootSprite->SetPosition({lastFingerPos.x, lastFingerPos.y + shotMarkAbove, 1.f});
    }
    // The enemy the shot would meet first is marked.
    RaycastSkill(finger);
}

void DefenceTile::OnEndDrag(const PointerEvent&) {
    if (!dm || dm->matchIsOver || !tileOccupied || !isCasting) return;
    isCasting = false;
    // The cast reads the box's rotation and the aim's circles, so it comes before the aim is taken
    // down. A cancelled aim skips it but still goes through the whole clean-up below.
    if (!skillStopOn) InitSkillType();
    StopGrowth();
    DefenceMap& map = *dm;
    ReleaseMarks();
    if (SceneObject* box = map.skillBox.get()) box->SetShown(false);
    ShowAimFrame(false);
    // The match's pause belongs to the pause menu and the dialogues: ending an aim leaves it alone.
    SetOfffHeroCollForSkill();
}

// Marks the skill as used, plays its sound and creates the object for its kind. The map's
// skillTypes holds the templates by kind: 0 the shot, 1 and 2 the areas; slot 3 is the effect that
// ShowEffects copies.
void DefenceTile::InitSkillType() {
    Player* figure = Figure();
    const std::shared_ptr<Ability> skill = SelectedSkill();
    if (!figure || !skill || !dm) return;
    figure->SkillUsed();
    if (Helpers* helper = Helpers::staticHelper.get()) Helpers::PlaySound(helper->magicSounds, skill->soundType);
    DefenceMap& map = *dm;
    // A negative kind turns into a huge number here and so matches no branch.
    const size_t kind = static_cast<size_t>(skill->def_SkillType);
    if (kind == 0 && !map.skillTypes.empty() && map.skillTypes[0]) {
        SceneObject* shot = Instantiate(*map.skillTypes[0], map.skillParent.get(), map.GetTileLocation(tileID));
        // Shots of this attack type are turned towards their flight; the others keep the rotation
        // they were created with.
        if (tileActor->attackType == 1)
            shot->SetLocalRotation(static_cast<float>(Player::GetRotationDirection(shot->position(), shot->position() + skillDir)));
        shot->GetComponent<Shoot_DefSkill>()->InitDefSkill(skillDir, skill, tileActor, &map);
    } else if ((kind == 1 || kind == 2) && kind < map.skillTypes.size() && map.skillTypes[kind]) {
        SceneObject* area = Instantiate(*map.skillTypes[kind], map.skillParent.get(), map.GetTileLocation(tileID));
        const SkillCircle* aim = map.skillBox ? map.skillBox->GetComponent<SkillCircle>() : nullptr;
        if (kind == 1) {
            // In front of the hero, turned the way the aim points.
            const float angle = map.skillBox ? map.skillBox->localRotation() : 0.f;
            const float radians = angle / degreesPerRadian;
            area->SetLocalRotation(angle);
            // Eight units ahead of the tile: angle 0 gives an offset of (0, 8), angle 90 gives
            // (-8, 0). This position stands when the aim has no shape; otherwise the shape's own
            // position replaces it.
            area->SetPosition(area->position() + Vec3{-std::sin(radians) * 8.f, std::cos(radians) * 8.f, 0.f});
            if (SceneObject* shape = aim ? aim->shapeSprite.get() : nullptr) {
                area->SetPosition(shape->position());
                FitToAim(*area, shape->GetComponent<CircleCollider2D>());
            }
        } else {
            const float scale = Helpers::GetDeviceType() == 1 ? 1.f : 1.5f;
            // The scale must be set before FitToAim, which divides by it; that way the reach
            // matches the aim at either scale.
            area->SetLocalScale({scale, scale, 1.f});
            area->SetPosition({lastFingerPos.x, lastFingerPos.y, 0.f});
            if (aim) FitToAim(*area, aim->circleArea.get());
        }
        PlayFrames(*area, FramesOf(*skill));
        area->GetComponent<Aoe_DefSkill>()->InitDefSkill(skill, tileActor, &map);
    } else if (kind == 3) {
        if (SceneObject* box = map.skillBox.get()) box->SetLocalScale(box->localScale() + Vec3{0.05f, 0.05f, 0.f});
        AllSkillType();
    }
}

// The effect is applied first, and the figures it reached come back as the places to play the
// pictures.
void DefenceTile::AllSkillType() {
    const std::shared_ptr<Ability> skill = SelectedSkill();
    if (!skill || !dm || !dm->ba) return;
    ShowEffects(skill->aTeamOrEnemy ? AllSkillOnTeam(skill) : AllSkillOnEnemies(skill), FramesOf(*skill));
}

std::vector<Ref<SceneObject>> DefenceTile::AllSkillOnEnemies(const std::shared_ptr<Ability>& skill) {
    std::vector<Ref<SceneObject>> reached;
    // The enemies on the map at the moment of the cast; a copy, as the effect may end some of them.
    const std::vector<Ref<SceneObject>> enemies = dm->summonedEnemies;
    for (const Ref<SceneObject>& entry : enemies) {
        DefenceEnemy* enemy = entry ? entry->GetComponent<DefenceEnemy>() : nullptr;
        if (!enemy || enemy->IsGone() || !enemy->enemyActor) continue;
        reached.push_back(entry);
        // With another sub-kind the enemies still count as reached and get the pictures, but this
        // loop alters nothing on them.
        if (skill->def_subSkillType == 0) AlterWithRecurring(*dm->ba, *enemy->enemyActor, *tileActor, skill);
    }
    return reached;
}

// Sub-kind 0 alters each hero, 2 picks one fallen hero, and 1 and 3 use one of the caster's unique
// abilities. The returned figures get the effect pictures.
std::vector<Ref<SceneObject>> DefenceTile::AllSkillOnTeam(const std::shared_ptr<Ability>& skill) {
    DefenceMap& map = *dm;
    BattleAbilities& ba = *map.ba;
    Actor& caster = *tileActor;
    std::vector<Player*> heroes;
    for (const Ref<SceneObject>& entry : map.summonedHeroes)
        if (Player* hero = entry ? entry->GetComponent<Player>() : nullptr; hero && hero->currDefActor) heroes.push_back(hero);
    if (skill->def_subSkillType == 2) {
        std::vector<Player*> fallen;
        for (Player* hero : heroes)
            if (hero->currDefActor->def_health <= 0) fallen.push_back(hero);
        // With nobody fallen the points are spent for nothing.
        if (fallen.empty()) return {};
        Player* revived = fallen[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(fallen.size())))];
        // Applied directly and not through AlterWithRecurring, so no recurring copy is added to
        // the revived hero.
        ba.DetermineAlterAmount(*revived->currDefActor, &caster, skill);
        if (SceneObject* dizzy = revived->dizzyAnim.get()) dizzy->SetShown(false);
        revived->UpdateDefHealth();
        return {&revived->object()};
    }
    if (skill->def_subSkillType == 1 || skill->def_subSkillType == 3) {
        // Sub-kind 1 stands for ability 0 and sub-kind 3 for ability 1; the same index picks the
        // map object to show.
        const size_t which = skill->def_subSkillType == 1 ? 0 : 1;
        if (which < caster.abilities.size() && caster.abilities[which]) ba.UniqueAbilities(*caster.abilities[which], true);
        if (which < map.uniquesActiveObjs.size() && map.uniquesActiveObjs[which]) map.uniquesActiveObjs[which]->SetShown(true);
    }
    std::vector<Ref<SceneObject>> reached;
    for (Player* hero : heroes) {
        reached.push_back(&hero->object());
        if (skill->def_subSkillType == 0) AlterWithRecurring(ba, *hero->currDefActor, caster, skill);
    }
    return reached;
}

// Each copy is placed where its figure stands at the cast and does not follow it afterwards.
void DefenceTile::ShowEffects(const std::vector<Ref<SceneObject>>& figures, std::vector<Sprite> frames) {
    DefenceMap& map = *dm;
    if (frames.empty() || map.skillTypes.size() < 4 || !map.skillTypes[3]) return;
    std::vector<Ref<SceneObject>> copies;
    copies.reserve(figures.size());
    for (const Ref<SceneObject>& figure : figures) {
        if (!figure) continue;
        SceneObject* copy = Instantiate(*map.skillTypes[3], map.skillParent.get(), figure->position());
        copy->SetShown(true);
        copies.push_back(copy);
    }
    // One routine plays the pictures on every copy of the cast, then ends them.
    StartRoutine(PlayEffectsCo(std::move(copies), std::move(frames)));
}

// Both lists are taken by value because the routine outlives the call that started it; references
// would dangle after the first wait.
Routine DefenceTile::PlayEffectsCo(std::vector<Ref<SceneObject>> copies, std::vector<Sprite> frames) {
    for (const Sprite& frame : frames) {
        for (const Ref<SceneObject>& copy : copies)
            if (SpriteRenderer* look = copy ? copy->GetComponent<SpriteRenderer>() : nullptr) look->sprite = frame;
        co_await Wait::Seconds(effectFrameSeconds);
    }
    for (const Ref<SceneObject>& copy : copies)
        if (copy) Destroy(copy.get());
}

// Grows the box on physics steps, so the speed does not hang on the frame rate. At full size it
// keeps waiting without growing; it ends when the box is gone or StopGrowth stops it.
Routine DefenceTile::AllSkillExpandCircle() {
    while (true) {
        co_await Wait::PhysicsStep();
        SceneObject* box = dm ? dm->skillBox.get() : nullptr;
        if (!box) co_return;
        const Vec3 scale = box->localScale();
        if (scale.x < wholeMapScale) box->SetLocalScale({scale.x + wholeMapGrowth, scale.y + wholeMapGrowth, scale.z});
    }
}

void DefenceTile::StopGrowth() {
    StopRoutine(allSkillExpandCo);
    // Emptying the handle keeps a later call from stopping a routine that has already been dealt
    // with.
    allSkillExpandCo = {};
}

// Call it after the switch, since it reads the newly selected skill. Stopping first keeps two
// growth routines from running together.
void DefenceTile::ResetOnSkillChange() {
    StopGrowth();
    const std::shared_ptr<Ability> skill = SelectedSkill();
    if (skill && skill->def_SkillType == 3) allSkillExpandCo = StartRoutine(AllSkillExpandCircle());
}

void DefenceTile::SetAllHeroCollForSkill() {
    const std::shared_ptr<Ability> skill = SelectedSkill();
    if (!skill || !skill->aTeamOrEnemy || !dm) return;
    // During a team skill's aim each hero's square is 16 by 16 whatever its range;
    // SetOfffHeroCollForSkill ends that.
    for (const Ref<SceneObject>& figure : dm->summonedHeroes)
        if (figure) SetArea(*figure, 16.f);
}

void DefenceTile::SetOfffHeroCollForSkill() {
    if (!dm) return;
    for (const Ref<SceneObject>& figure : dm->summonedHeroes) {
        const Player* hero = figure ? figure->GetComponent<Player>() : nullptr;
        // The side is worked out again from the hero's level, not from a saved value, so a level
        // gained during the aim counts. After an enemy skill this sets the range in the same way.
        if (hero && hero->currDefActor) SetArea(*figure, static_cast<float>(hero->currDefActor->GetDefenceDistanceOnLevel()));
    }
}

// --- The aim's pictures, marks and cancel bar ---

void DefenceTile::ShowAimFrame(bool shown) {
    DefenceMap& map = *dm;
    if (SceneObject* fader = map.skillFader.get()) fader->SetShown(shown);
    if (SceneObject* stopper = map.skillStopper.get()) stopper->SetShown(shown);
    if (shown) TintStopper();
}

void DefenceTile::TintStopper() {
    SceneObject* stopper = dm ? dm->skillStopper.get() : nullptr;
    // The colour goes on the stopper's first child, so the order of its children matters.
    SceneObject* bar = stopper && stopper->childCount() > 0 ? stopper->Children().front() : nullptr;
    if (Image* tint = bar ? bar->GetComponent<Image>() : nullptr) tint->color = skillStopOn ? stopperArmed : stopperIdle;
}

// An aim can leave marks in two places: those the circle keeps itself and the one enemy found by
// the ray.
void DefenceTile::ReleaseMarks() {
    if (SceneObject* box = dm ? dm->skillBox.get() : nullptr)
        if (SkillCircle* circle = box->GetComponent<SkillCircle>()) circle->ReleaseMarks();
    ReleaseRaycastMark();
}

void DefenceTile::ReleaseRaycastMark() {
    if (SceneObject* marked = raycastEnemy.get())
        if (SpriteRenderer* picture = SkillCollide::BodyPicture(*marked)) picture->sortingLayer = SkillCollide::bottomLayer;
    // Cleared even when the enemy is gone or has no picture, so the next ray starts with nothing
    // marked.
    raycastEnemy = nullptr;
}

bool DefenceTile::ShowSkillPicture(Image* image, size_t node, size_t ability) {
    const std::vector<Vec3>* nodes = tileActor ? &tileActor->skillTree.nodePoints : nullptr;
    // A node counts as learnt when its x is exactly 1; a missing actor or a node past the end
    // counts as not learnt. The answer is returned even when there is no image to show it on.
    const bool learnt = nodes && node < nodes->size() && (*nodes)[node].x == 1.f;
    if (!image) return learnt;
    image->object().SetShown(learnt);
    if (learnt && ability < tileActor->abilities.size() && tileActor->abilities[ability])
        image->sprite = SpriteOf(tileActor->abilities[ability]->GetMainSprite());
    return learnt;
}

// The first picture shows the skill in use and the second the other one: abilities 0 and 1 when
// isMain is true, 1 and 0 when it is false.
void DefenceTile::SetSkillChangeImages(bool isMain) {
    SetCheckSkill1(isMain);
    SetCheckSkill2(isMain);
}

bool DefenceTile::SetCheckSkill1(bool isMain) {
    return ShowSkillPicture(dm ? dm->currSkillTypeImage.get() : nullptr, 4, isMain ? 0 : 1);
}

bool DefenceTile::SetCheckSkill2(bool isMain) {
    return ShowSkillPicture(dm ? dm->secondSkillTypeImage.get() : nullptr, 14, isMain ? 1 : 0);
}

void DefenceTile::RaycastSkill(Vec3 screenPos) {
    if (!dm) return;
    DefenceMap& map = *dm;
    const Vec3 from = map.GetTileLocation(tileID);
    const Vec3 to = map.mainCam ? map.mainCam->ScreenToWorldPoint(screenPos) : screenPos;
    const Vec2 way{to.x - from.x, to.y - from.y};
    const float length = std::hypot(way.x, way.y);
    // Stays null when the finger is right on the tile, which gives no direction and would divide
    // by zero. Otherwise the way is cut to length 1: (3, 4) becomes (0.6, 0.8).
    SceneObject* hit = nullptr;
    // Only enemies stop the line: the heroes' range squares around the slot would stop it at once.
    if (length > 0.f)
        if (auto found = Physics2D::Raycast({from.x, from.y}, {way.x / length, way.y / length}, shotRayLength, "Enemy"))
            hit = found->object;
    // While the ray meets the same enemy its mark is left alone; a new enemy or none releases the
    // old mark first.
    if (hit == raycastEnemy.get()) return;
    ReleaseRaycastMark();
    if (SpriteRenderer* picture = hit ? SkillCollide::BodyPicture(*hit) : nullptr) {
        picture->sortingLayer = SkillCollide::topLayer;
        // Remembered only once its picture has been raised, so ReleaseRaycastMark has a layer to
        // put back.
        raycastEnemy = hit;
    }
}
